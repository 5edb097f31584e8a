#include "view/board/BoardArtSupport.h"

#include "platform/Debug.h"
#include "view/board/BoardCellComponents.h"
#include "view/dice/ZEVGraphicDieBox.h"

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

namespace {

GameObject* Filling(const char* name, GameObject* parent) {
    GameObject* node = GameObject::Create(name, parent);
    node->transform.anchorMin = {0, 0};
    node->transform.anchorMax = {1, 1};
    node->transform.sizeDelta = {0, 0};
    return node;
}

}  // namespace

GameObject* InstantiateOrMissing(GameObject* original, GameObject& parent, const std::string& resource,
                                 ArtKind kind) {
    if (original) return platform::Object::Instantiate(*original, &parent);
    platform::Debug::LogError("Board view: no artwork '" + resource + "'; drawn as missing");
    GameObject* root = Filling("Missing", &parent);
    GameObject* art = kind == ArtKind::Die ? Filling("Face", Filling("Art", root)) : root;
    art->AddComponent<platform::Image>()->sprite = kMissingSprite;
    switch (kind) {
        case ArtKind::Tile:
            root->AddComponent<ZEVGraphicStripe>();
            break;
        case ArtKind::Bed:
            root->AddComponent<ZEVGraphicBed>();
            break;
        case ArtKind::Box:
            root->AddComponent<ZEVGraphicDieBox>()->dieParent = root;
            break;
        case ArtKind::Die:
            break;
    }
    return root;
}

platform::Image* FaceOf(GameObject* art) {
    if (!art || art->childCount() == 0) return nullptr;
    GameObject* face = art->GetChild(0)->FindChild("Face");
    return face ? face->GetComponent<platform::Image>() : nullptr;
}

}  // namespace BoardArt
