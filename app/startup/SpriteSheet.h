#pragma once

#include <string>
#include <vector>

// The frames of one sprite sheet, in order, as sprite names ("Splash/Logo_00", ...).
struct SpriteSheet {
    static constexpr const char* kAssetType = "SpriteSheet";
    std::vector<std::string> sprites;

    template <class V>
    void VisitFields(V& v) {
        v("sprites", sprites);
    }
};
