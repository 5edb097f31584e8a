/*
 * Builds node trees from JSON and copies existing ones, in both cases creating all nodes and
 * components before filling in any field, since a field may refer to a node elsewhere in the tree.
 * BuildTemplate queues the field blocks while it builds and reads them at the end. CloneTree
 * copies the structure, maps original ids to the new objects and then transfers the fields through
 * that map. Instantiate puts such a clone into a scene or under a parent.
 */
#include "platform/Template.h"

#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Lifecycle.h"
#include "platform/Resources.h"

namespace platform {

void to_json(nlohmann::json& j, const Vector2& v) {
    j = nlohmann::json::array({v.x, v.y});
}
void from_json(const nlohmann::json& j, Vector2& v) {
    v = Vector2{j.at(0).get<float>(), j.at(1).get<float>()};
}
void to_json(nlohmann::json& j, const Vector3& v) {
    j = nlohmann::json::array({v.x, v.y, v.z});
}
// The third number is optional: [1, 2] gives (1, 2, 0). Fewer than two numbers make at() throw.
void from_json(const nlohmann::json& j, Vector3& v) {
    v = Vector3{j.at(0).get<float>(), j.at(1).get<float>(), j.size() > 2 ? j.at(2).get<float>() : 0.0f};
}
void to_json(nlohmann::json& j, const Color& c) {
    j = nlohmann::json::array({c.r, c.g, c.b, c.a});
}
// Alpha defaults to 1, so [1, 0, 0] is an opaque red.
void from_json(const nlohmann::json& j, Color& c) {
    c = Color{j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(),
              j.size() > 3 ? j.at(3).get<float>() : 1.0f};
}

// A missing key leaves the present value alone, so a node based on another template can change
// just its position and keep the size it copied.
void from_json(const nlohmann::json& j, RectTransform& rect) {
    auto read = [&](const char* key, auto& value) {
        if (j.contains(key)) j.at(key).get_to(value);
    };
    read("anchorMin", rect.anchorMin);
    read("anchorMax", rect.anchorMax);
    read("pivot", rect.pivot);
    read("anchoredPosition", rect.anchoredPosition);
    read("sizeDelta", rect.sizeDelta);
    read("localPosition", rect.localPosition);
    read("localEulerAngles", rect.localEulerAngles);
    read("localScale", rect.localScale);
}

namespace {

// Field block put off until the tree is complete. Its pointers are borrowed from the tree and the
// JSON document, which must both outlive the pending list.
struct PendingFields {
    Component* component;
    const ComponentRegistry::Entry* entry;
    const nlohmann::json* fields;
    GameObject* node;
};

std::string NodePath(const GameObject& node) {
    return node.parent() ? NodePath(*node.parent()) + "/" + node.name() : node.name();
}

// Builds one node and its subtree depth first, leaving the fields in pending. Malformed input ends
// in an exception, and the unique_ptr then frees the part already built.
std::unique_ptr<GameObject> BuildNode(const nlohmann::json& json, const std::string& source,
                                      std::vector<PendingFields>& pending) {
    if (!json.is_object()) throw AssetError(source + ": a node must be an object");
    std::unique_ptr<GameObject> node;
    if (json.contains("template")) {
        // A copy of another template, which this node may rename, move and add to.
        const auto path = json.at("template").get<std::string>();
        GameObject* nested = Resources::LoadTemplate(path);
        if (!nested) throw AssetError(source + ": template '" + path + "' is missing");
        // Works on a clone, so the changes below never reach the loaded template itself.
        node = CloneTree(*nested);
        node->SetName(json.value("name", nested->name()));
    } else {
        node = std::make_unique<GameObject>(json.value("name", std::string("GameObject")));
    }
    try {
        // Without an "active" key the node keeps its state, which for a nested template is the one
        // copied from it.
        node->SetActive(json.value("active", node->activeSelf()));
        if (json.contains("rect")) json.at("rect").get_to(node->transform);
        if (json.contains("components")) {
            for (const auto& described : json.at("components")) {
                const std::string type = described.at("type").get<std::string>();
                const auto* entry = ComponentRegistry::Find(type);
                if (!entry) throw AssetError("unknown component type '" + type + "'");
                Component* component = node->AddComponent(entry->create());
                component->SetEnabled(described.value("enabled", true));
                if (described.contains("fields"))
                    pending.push_back({component, entry, &described.at("fields"), node.get()});
            }
        }
    } catch (const nlohmann::json::exception& error) {
        throw AssetError(source + ": node '" + node->name() + "': " + error.what());
    } catch (const AssetError& error) {
        // Adds the source and node name to the message. Children are built outside this try block,
        // so an error in a child isn't wrapped again by each of its ancestors.
        throw AssetError(source + ": node '" + node->name() + "': " + error.what());
    }
    if (json.contains("children")) {
        for (const auto& child : json.at("children")) {
            auto built = BuildNode(child, source, pending);
            Lifecycle::AdoptChild(*node, std::move(built));
        }
    }
    return node;
}

// Walks both trees in step and records which copy belongs to each original id. Children pair up by
// index, since CopyNodes copies each of them in order.
void MapTree(const GameObject& source, GameObject& copy, FieldApplier::Map& map) {
    map[source.id().Packed()] = &copy;
    const auto& from = source.components();
    const auto& to = copy.components();
    for (size_t i = 0, j = 0; i < from.size() && j < to.size(); ++i) {
        // A component left out of the copy advances only the source side: with A, B, C against A,
        // C, the B is passed over and C still meets C.
        if (typeid(*from[i]) != typeid(*to[j])) continue;  // skipped when it could not be copied
        map[from[i]->id().Packed()] = to[j].get();
        ++j;
    }
    for (int i = 0; i < source.childCount(); ++i) MapTree(*source.GetChild(i), *copy.GetChild(i), map);
}

// Copies nodes, transforms and components with their enabled state, but no component fields; those
// need the finished map. An unregistered component type is logged and left out, and the rest of
// the tree is still copied.
std::unique_ptr<GameObject> CopyNodes(const GameObject& source) {
    auto copy = std::make_unique<GameObject>(source.name());
    copy->SetActive(source.activeSelf());
    copy->transform = source.transform;
    for (const auto& component : source.components()) {
        const auto* entry = ComponentRegistry::Find(typeid(*component));
        if (!entry) {
            Debug::LogError("Instantiate: component type " + std::string(typeid(*component).name()) +
                            " on '" + source.name() + "' is not registered and is not copied");
            continue;
        }
        Component* added = copy->AddComponent(entry->create());
        added->SetEnabled(component->enabled());
    }
    for (int i = 0; i < source.childCount(); ++i) {
        Lifecycle::AdoptChild(*copy, CopyNodes(*source.GetChild(i)));
    }
    return copy;
}

void CopyFields(const GameObject& source, const FieldApplier::Map& map) {
    for (const auto& component : source.components()) {
        auto it = map.find(component->id().Packed());
        // A component that wasn't copied has no map entry; skipping it also avoids using a missing
        // registry entry below.
        if (it == map.end()) continue;
        const auto* entry = ComponentRegistry::Find(typeid(*component));
        FieldCollector collector;
        entry->collect(*component, collector);
        // The applier gets the map of the whole tree, not of this node alone, so fields may refer
        // to objects in other branches.
        FieldApplier applier(collector.addresses, map);
        entry->apply(static_cast<Component&>(*it->second), applier);
    }
    for (int i = 0; i < source.childCount(); ++i) CopyFields(*source.GetChild(i), map);
}

}  // namespace

std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& node, const std::string& source) {
    std::vector<PendingFields> pending;
    auto root = BuildNode(node, source, pending);
    // Fields come after the whole tree exists, so a reference may name any node of it.
    for (const auto& p : pending) {
        GameObject* from = p.node;
        // A string is looked up from the node that carries the component, not from the root; an
        // object with "asset" names another template, which is referenced and not copied.
        FieldReader reader(*p.fields, [from](const nlohmann::json& reference) -> Object* {
            if (reference.is_string()) return from->FindChild(reference.get<std::string>());
            if (reference.is_object() && reference.contains("asset")) {
                GameObject* asset = Resources::LoadTemplate(reference.at("asset").get<std::string>());
                if (!asset) throw AssetError("template " + reference.dump() + " is missing");
                return asset;
            }
            throw AssetError("a reference is a node path or {\"asset\": path}, not " + reference.dump());
        });
        try {
            p.entry->read(*p.component, reader);
        } catch (const AssetError& error) {
            // Gives the full path, such as Root/Panel/Title, which works here because the nodes
            // already have their parents.
            throw AssetError(source + ": node '" + NodePath(*p.node) + "', " + p.entry->name + ": " +
                             error.what());
        }
    }
    return root;
}

// The order is fixed: the map needs both trees complete, and the fields need the complete map.
std::unique_ptr<GameObject> CloneTree(const GameObject& original) {
    auto copy = CopyNodes(original);
    FieldApplier::Map map;
    MapTree(original, *copy, map);
    CopyFields(original, map);
    return copy;
}

GameObject* Object::Instantiate(const GameObject& original, GameObject* parent) {
    auto copy = CloneTree(original);
    copy->SetName(original.name() + "(Clone)");
    // Taken before the move, which leaves copy empty. The parent or scene owns the node, so the
    // returned pointer is only borrowed.
    GameObject* raw = copy.get();
    // The copy is complete before it joins the world, so Awake sees its fields filled.
    if (parent) {
        Lifecycle::AdoptChild(*parent, std::move(copy));
    } else {
        // Without a parent the copy becomes a root of the scene being built, if there is one, and
        // otherwise usually of the active scene.
        Lifecycle::AdoptRoot(*Engine::Current().scenes().CreationTarget(), std::move(copy));
    }
    return raw;
}

}  // namespace platform
