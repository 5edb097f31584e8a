/*
 * Writes names, avatar sprites and input text into slot rows, skipping each widget that is unset.
 */
#include "lobbies/PlayerSlot.h"

void PlayerSlot::Fill(const std::string& name, const std::string& avatarSprite) {
    if (plName) plName->SetText(name);
    if (playerAvatar) playerAvatar->sprite = avatarSprite;
}

void HumanSlot::SetInputFieldText(const std::string& text) {
    if (inputField) inputField->SetText(text);
}
