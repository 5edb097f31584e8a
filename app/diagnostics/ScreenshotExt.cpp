/*
 * Scales a picture by mapping the filter mode to a platform filter and replacing the caller's
 * picture with the result.
 */
#include "app/diagnostics/ScreenshotExt.h"

#include "platform/sdl/PictureScale.h"

void ScreenshotExt::Scale(platform::Picture& texture, int width, int height, FilterMode mode) {
    const platform::ScaleFilter filter =
        mode == FilterMode::Point ? platform::ScaleFilter::Nearest : platform::ScaleFilter::Bilinear;
    texture = platform::ScalePicture(texture, width, height, filter);
}
