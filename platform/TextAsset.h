#pragma once

#include <string>

namespace platform {

// A text resource (localisation tables, the "version" text...).
struct TextAsset {
    std::string name;
    std::string text;
};

}  // namespace platform
