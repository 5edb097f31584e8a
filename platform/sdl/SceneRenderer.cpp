/*
 * Walks the draw list in its given order and turns each entry into painter calls, so later entries
 * cover earlier ones. Text and images take separate paths because their alpha is gathered
 * differently: text asks for the group effect here, while images get it with the list entry.
 */
#include "platform/sdl/SceneRenderer.h"

#include "platform/anim/Material.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

constexpr const char* kMaterialColor = "_Color";

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void DrawItemGraphic(SdlPainter& painter, const DrawItem& item) {
    const GameObject& node = item.graphic->gameObject();
    const Affine toScreen = rect::LocalToWorld(node);
    const Rect local = rect::LocalRect(node);
    if (const auto* label = dynamic_cast<const Text*>(item.graphic)) {
        // Glyph colours carry the label's colour already; the state tint and the groups' alpha go on top.
        Color tint = label->tint;
        // The tint is a local copy, so the fade does not accumulate on the label from frame to
        // frame.
        tint.a *= GroupEffectOn(node).alpha;
        painter.DrawText(toScreen, label->Parse(), label->Layout(), label->fontSize, tint);
        return;
    }
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
        Color shade{1, 1, 1, 1};
        if (!image->material.empty()) {
            if (auto material = Material::Load(image->material);
                material && material->HasProperty(kMaterialColor)) {
                const Vector4 c = material->GetVector(kMaterialColor);
                shade = Color{c.x, c.y, c.z, c.w};
            }
        }
        Color color = Times(image->drawColor(), shade);
        // Assigned rather than multiplied: the product from Times already holds drawColor()'s
        // alpha, which would otherwise count twice.
        color.a = item.alpha * shade.a;  // the groups' alpha and the image's own are in item.alpha
        painter.DrawImage(toScreen, local, image->sprite, color, image->fillAmount());
    }
}

}  // namespace

void DrawScene(SdlPainter& painter, Color background) {
    painter.Clear(background);
    for (const DrawItem& item : BuildDrawList()) {
        // Push and pop pair up within one entry, so no clip reaches the next.
        if (item.clipped) painter.PushClip(item.clip);
        DrawItemGraphic(painter, item);
        if (item.clipped) painter.PopClip();
    }
}

}  // namespace platform
