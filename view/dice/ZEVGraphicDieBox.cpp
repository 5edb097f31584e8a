#include "view/dice/ZEVGraphicDieBox.h"

#include "app/ZEVGraphicHelper.h"
#include "platform/Debug.h"
#include "view/art/DiceArt.h"

using platform::GameObject;
using platform::Image;

namespace {

// Anchors at the parent's corners with no size offset make the node cover its parent and follow
// its size.
GameObject* Filling(const char* name, GameObject* parent) {
    GameObject* node = GameObject::Create(name, parent);
    node->transform.anchorMin = {0, 0};
    node->transform.anchorMax = {1, 1};
    node->transform.sizeDelta = {0, 0};
    return node;
}

// A magenta plate whatever the tint, with a cross on its "Face".
GameObject& MissingArt(GameObject& parent) {
    GameObject* root = Filling("MissingDie", &parent);
    // Repeats the nesting FaceImage expects, a first child holding "Face", so recolouring the face
    // reaches the cross and not the plate.
    GameObject* face = Filling("Face", Filling("Art", root));
    auto* plate = root->AddComponent<Image>();
    plate->sprite = kMissingDieSprite;
    plate->raycastTarget = false;
    auto* cross = face->AddComponent<Image>();
    cross->sprite = kDieBoxConsumedSprite;
    cross->color = platform::Color{0, 0, 0, 1};
    cross->raycastTarget = false;
    return *root;
}

}  // namespace

// A template without a ZEVGraphicDieBox is treated like a missing one: its copy is removed at once
// and a plain box is built under the same parent.
ZEVGraphicDieBox& ZEVGraphicDieBox::Instantiate(GameObject* boxTemplate, const std::string& resource,
                                                GameObject& parent) {
    if (boxTemplate) {
        GameObject* node = platform::Object::Instantiate(*boxTemplate, &parent);
        if (auto* box = node->GetComponent<ZEVGraphicDieBox>()) return *box;
        platform::Object::DestroyImmediate(node);
    }
    platform::Debug::LogError("ZEVGraphicDieBox: no die box '" + resource + "'; drawn as missing");
    GameObject* root = Filling("MissingBox", &parent);
    auto* plate = root->AddComponent<Image>();
    plate->sprite = kMissingDieSprite;
    auto* box = root->AddComponent<ZEVGraphicDieBox>();
    // Gives ShowArt a place for the artwork; the other parts of this box are not set here.
    box->dieParent = root;
    return *box;
}

// Looks for "Face" under the first child of the current artwork. Null means there is no artwork,
// no such node or no image on it, so callers have to check.
Image* ZEVGraphicDieBox::FaceImage() const {
    GameObject* art = currentContainedDice.Get();
    if (!art || art->childCount() == 0) return nullptr;
    GameObject* face = art->GetChild(0)->FindChild("Face");
    return face ? face->GetComponent<Image>() : nullptr;
}

// Replaces the current artwork, so references to the old art or its face image must not be kept
// across this call. An empty name skips the lookup and gives the missing artwork.
GameObject& ZEVGraphicDieBox::ShowArt(const std::string& artName) {
    if (GameObject* old = currentContainedDice.Get()) platform::Object::DestroyImmediate(old);
    // Without a dieParent the artwork goes directly under the box itself.
    GameObject& parent = dieParent ? *dieParent.Get() : gameObject();
    GameObject* source = artName.empty() ? nullptr : ZEVGraphicHelper::GetDice(artName);
    GameObject* art = source ? platform::Object::Instantiate(*source, &parent) : nullptr;
    if (!art) {
        platform::Debug::LogError("ZEVGraphicDieBox: no artwork 'Dice/" + artName +
                                  "_die'; drawn as missing");
        art = &MissingArt(parent);
    }
    currentContainedDice = art;
    return *art;
}

void ZEVGraphicDieBox::SetState(int state) {
    // Without an animator the call has no effect, as in the three methods below.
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
    // A box need not have all four marks; unset ones are skipped.
    for (auto* mark : {&selectedUniversity, &selectedFactory, &selectedVillage, &selectedResearch})
        if (GameObject* node = mark->Get()) node->SetActive(false);
}

void ZEVGraphicDieBox::ShowBackground(bool shown) {
    if (GameObject* bg = bgGameobject.Get()) bg->SetActive(shown);
}

void ZEVGraphicDieBox::SetOpacity(float alpha) {
    // Acts through the canvas group, so the images keep their own alpha values.
    if (auto* group = canvasGroup.Get()) group->alpha = alpha;
}

void ZEVGraphicDieBox::TintKeepingAlpha(GameObject* node, platform::Color color) {
    Image* image = node ? node->GetComponent<Image>() : nullptr;
    if (!image) return;
    // Only red, green and blue are taken over: an image at alpha 0.5 stays at 0.5 even when the
    // given colour has alpha 1.
    image->color = platform::Color{color.r, color.g, color.b, image->color.a};
}
