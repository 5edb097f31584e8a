#pragma once

#include <functional>
#include <string>

#include "platform/Ref.h"
#include "platform/ui/Graphic.h"

// Loads a picture from the web into an image element, through the on-disk picture cache.
namespace PictureLoader {

struct Callbacks {
    std::function<void()> downloaded;               // fetched from the network (not from the cache)
    std::function<void()> ended;                    // after success or failure, last
    std::function<void(const std::string&)> error;  // with the reason, before ended
};

// The image shows the picture once it is in (when it still exists). Pictures appear at once: fadeTime is
// accepted for callers but there is no fade.
void Load(const std::string& address, platform::Ref<platform::Image> target, float fadeTime, bool useCache,
          Callbacks callbacks);

// Forgets the cached copy of the address.
void Clear(const std::string& address);

}  // namespace PictureLoader
