/*
 * Turns names, orientations and numbers into the artwork, animator triggers and digit sprites that
 * views show. The template getters build or pass on a resource path and let Resources find it. The
 * palette is the one thing held here: ColorMap fills the shared pointer and ResetColorMap empties
 * it. The number setters change only the images and minus object passed in, and leave them as they
 * were when the value is out of range.
 */
#include "app/ZEVGraphicHelper.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Resources.h"

using platform::GameObject;
using platform::Resources;

// The caller only borrows this pointer. colorMap_ holds the ownership, so fetch it again after
// ResetColorMap instead of keeping an old one.
const ::ColorMap* ZEVGraphicHelper::ColorMap() {
    if (!colorMap_) colorMap_ = Resources::Load<::ColorMap>(kColorMapPath);
    return colorMap_.get();
}

void ZEVGraphicHelper::ResetColorMap() {
    colorMap_.reset();
}

GameObject* ZEVGraphicHelper::GetDiceBox() {
    return Resources::LoadTemplate("DieBox");
}
GameObject* ZEVGraphicHelper::GetDiceBoxFactory() {
    return Resources::LoadTemplate("DieBox_factory");
}
GameObject* ZEVGraphicHelper::GetDiceBoxUniversity() {
    return Resources::LoadTemplate("DieBox_academy");
}
// The name is copied into a std::string because a string_view cannot be joined with +; "x" becomes
// "Dice/x_die".
GameObject* ZEVGraphicHelper::GetDice(std::string_view name) {
    return Resources::LoadTemplate("Dice/" + std::string(name) + "_die");
}
GameObject* ZEVGraphicHelper::GetBed(std::string_view name) {
    return Resources::LoadTemplate("Bed/" + std::string(name) + "_bed");
}
GameObject* ZEVGraphicHelper::GetStripe(std::string_view name) {
    return Resources::LoadTemplate("Stripe/" + std::string(name) + "_stripe");
}
GameObject* ZEVGraphicHelper::GetProp(std::string_view name) {
    return Resources::LoadTemplate("Props/" + std::string(name));
}
// From here on the getters take the whole resource path and add no folder or suffix.
GameObject* ZEVGraphicHelper::GetBoard(std::string_view path) {
    return Resources::LoadTemplate(path);
}
GameObject* ZEVGraphicHelper::GetBg(std::string_view path) {
    return Resources::LoadTemplate(path);
}
GameObject* ZEVGraphicHelper::GetBgTop(std::string_view path) {
    return Resources::LoadTemplate(path);
}
GameObject* ZEVGraphicHelper::GetBgPopupScore(std::string_view path) {
    return Resources::LoadTemplate(path);
}
GameObject* ZEVGraphicHelper::GetTrain(std::string_view path) {
    return Resources::LoadTemplate(path);
}
GameObject* ZEVGraphicHelper::GetBridge(std::string_view path) {
    return Resources::LoadTemplate(path);
}

// Values 0 to 3 count quarter turns and 4 to 7 count them for flipped art. Equal orientations and
// values outside 0 to 7 give no trigger.
std::optional<std::string> ZEVGraphicHelper::GetRotationString(Rotations from, Rotations to) {
    const int f = static_cast<int>(from), t = static_cast<int>(to);
    if (f < 0 || f > 7 || t < 0 || t > 7) return std::nullopt;
    const bool fromFlipped = f >= 4, toFlipped = t >= 4;
    // A change of side yields the flip alone, whatever the two quarter turns are.
    if (fromFlipped != toFlipped) return "FlipVertical";
    // From 3 to 0 the difference is -3; % leaves it negative, and adding 4 makes it 1, a single
    // clockwise step.
    const int d = ((t - f) % 4 + 4) % 4;  // never negative, whichever way round
    switch (d) {
        case 1:
            // Flipped art turns the other way: 4 to 5 is also one step, but counterclockwise.
            return fromFlipped ? "RotateCounterClockwise" : "RotateClockwise";
        case 2:
            return "Rotate180";
        case 3:
            return fromFlipped ? "RotateClockwise" : "RotateCounterClockwise";
        default:
            return std::nullopt;
    }
}

void ZEVGraphicHelper::SetNumberWithSprites(int value, const std::vector<std::string>& digits,
                                            platform::Image* image, GameObject* minus) {
    if (value < -9 || value > 9) return;
    // The sign is set before the image is checked, so it follows the value even without an image.
    if (minus) minus->SetActive(value < 0);
    if (!image) return;
    const size_t digit = static_cast<size_t>(std::abs(value));
    // A digit with no entry in the list leaves the old sprite in place.
    if (digit < digits.size()) image->sprite = digits[digit];
}

void ZEVGraphicHelper::SetNumberWithSprites(int value, const std::vector<std::string>& digits,
                                            const std::vector<platform::Image*>& images, GameObject* minus) {
    const size_t count = images.size();
    if (count != 2 && count != 3) return;
    // The lower limit stays at -99 even with three images, so -100 is refused while 100 is drawn.
    const int lowest = -99, highest = count == 2 ? 99 : 999;
    if (value < lowest || value > highest) return;
    if (minus) minus->SetActive(value < 0);
    // The sign is dropped because the minus object shows it. For -7 on two images, the text is
    // "7": the first image shows 7 and the second is hidden.
    const std::string text = std::to_string(std::abs(value));
    // The digits fill the images from the first; the ones a shorter number leaves over are hidden.
    for (size_t i = 0; i < count; ++i) {
        platform::Image* image = images[i];
        if (!image) continue;
        const bool used = i < text.size();
        image->gameObject().SetActive(used);
        if (!used) continue;
        const size_t digit = static_cast<size_t>(text[i] - '0');
        if (digit < digits.size()) image->sprite = digits[digit];
    }
}

std::string ZEVGraphicHelper::GetPlayerAvatar(int avatarIndex, bool isGuest) {
    if (isGuest) return "DIGITAL_AVATAR-00";
    char suffix[16];
    // Adding 1 keeps "00" for the guest: index 0 gives "01" and index 29 gives "30".
    std::snprintf(suffix, sizeof suffix, "%02d", avatarIndex + 1);
    return std::string("DIGITAL_AVATAR-") + suffix;
}
