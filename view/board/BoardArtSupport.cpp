#include "view/board/BoardArtSupport.h"

#include "platform/Debug.h"
#include "view/board/BoardCellComponents.h"

namespace BoardArt {

using platform::GameObject;

void Show(const platform::Ref<GameObject>& node, bool shown) {
    if (GameObject* n = node.Get()) n->SetActive(shown);
}

void Tint(platform::Image* image, platform::Color color) {
    if (!image) return;
    color.a = image->color.a;
    image->color = color;
}

GameObject* InstantiateTileOrMissing(GameObject* original, GameObject& parent, const std::string& resource) {
    if (original) return platform::Object::Instantiate(*original, &parent);
    platform::Debug::LogError("Board view: no artwork '" + resource + "'; drawn as missing");
    GameObject* root = GameObject::Create("Missing", &parent);
    // Anchors at opposite corners with a zero size delta stretch the node over its parent's whole
    // rectangle.
    root->transform.anchorMin = {0, 0};
    root->transform.anchorMax = {1, 1};
    root->transform.sizeDelta = {0, 0};
    root->AddComponent<platform::Image>()->sprite = kMissingSprite;
    // The stripe's lists start empty, so showing crosses or firing triggers on a missing tile does
    // nothing.
    root->AddComponent<ZEVGraphicStripe>();
    return root;
}

}  // namespace BoardArt
