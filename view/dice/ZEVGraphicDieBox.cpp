#include "view/dice/ZEVGraphicDieBox.h"

using platform::GameObject;
using platform::Image;

Image* ZEVGraphicDieBox::FaceImage() const {
    GameObject* art = currentContainedDice.Get();
    if (!art || art->childCount() == 0) return nullptr;
    GameObject* face = art->GetChild(0)->FindChild("Face");
    return face ? face->GetComponent<Image>() : nullptr;
}

void ZEVGraphicDieBox::SetState(int state) {
    if (auto* animator = animmyAnimator.Get()) animator->SetInteger("State", state);
}

void ZEVGraphicDieBox::SetBool(std::string_view name, bool value) {
    if (auto* animator = animmyAnimator.Get()) animator->SetBool(name, value);
}

void ZEVGraphicDieBox::SetTrigger(std::string_view name) {
    if (auto* animator = animmyAnimator.Get()) animator->SetTrigger(name);
}

void ZEVGraphicDieBox::Play(std::string_view state) {
    if (auto* animator = animmyAnimator.Get()) animator->Play(state);
}

void ZEVGraphicDieBox::HideSelections() {
    for (auto* mark : {&selectedUniversity, &selectedFactory, &selectedVillage, &selectedResearch})
        if (GameObject* node = mark->Get()) node->SetActive(false);
}

void ZEVGraphicDieBox::ShowBackground(bool shown) {
    if (GameObject* bg = bgGameobject.Get()) bg->SetActive(shown);
}

void ZEVGraphicDieBox::SetOpacity(float alpha) {
    if (auto* group = canvasGroup.Get()) group->alpha = alpha;
}

void ZEVGraphicDieBox::TintKeepingAlpha(GameObject* node, platform::Color color) {
    Image* image = node ? node->GetComponent<Image>() : nullptr;
    if (!image) return;
    image->color = platform::Color{color.r, color.g, color.b, image->color.a};
}
