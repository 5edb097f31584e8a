#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

// The menu scene's object that starts the remote configuration fetch. One survives scene changes; a
// later copy starts its fetch and then leaves.
class CursorChange : public platform::Component {
public:
    static constexpr const char* kEnvironment = "production";

    std::string cursorPressed;
    std::string cursor;
    platform::Vector2 hotspot;

    template <class V>
    void VisitFields(V& v) {
        v("cursorPressed", cursorPressed);
        v("cursor", cursor);
        v("hotspot", hotspot);
    }

protected:
    void Awake() override;
};
