#pragma once

#include "platform/Math.h"
#include "platform/sdl/SdlPainter.h"

namespace platform {

// Draws every visible graphic of the live scenes, back to front (see BuildDrawList): images as tinted
// sprites with their fill and their material's "_Color", texts glyph by glyph, each under its canvas
// groups' alpha and inside the masks above it.
void DrawScene(SdlPainter& painter, Color background);

}  // namespace platform
