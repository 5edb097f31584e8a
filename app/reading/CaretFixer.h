#pragma once

#include "platform/Component.h"

// Brings an input field's caret, its first child, in front of the other children.
class CaretFixer : public platform::Component {
public:
    bool initialized = false;

    void Init();
};
