#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AspectRatioLayout.h"
#include "app/DeviceInfo.h"
#include "platform/Component.h"
#include "platform/Ref.h"

// A layout shared by some ratio categories; equal when the names are.
struct SceneProfile {
    std::string name;
    std::vector<int> aspectRatioList;      // RatioCategory numbers
    std::shared_ptr<AspectRatioSO> soRef;  // the manager's own copy: repairs and saves write to it

    bool Covers(StudioBrisvane::Utils::DeviceInfo::RatioCategory category) const;
    bool operator==(const SceneProfile& other) const { return name == other.name; }
};

// Places a scene's linked elements by the layout of the screen's ratio category, once when it is created
// and again on ChangeCurrentAspectRatio.
class AspectRatioManager : public platform::Component {
public:
    // The scene paths setups are keyed by; the scenes are registered under them.
    static constexpr const char* kMenuScenePath = "Scenes/MainMenuScene";
    static constexpr const char* kGameplayScenePath = "Scenes/Gameplay";

    platform::Ref<platform::GameObject> canvas;  // for an editor
    platform::Ref<AspectRatioLinkRepo> linkRepo;
    std::optional<SceneProfile> manualProfile;  // the applied one
    std::vector<SceneProfile> profileList;
    std::shared_ptr<const AspectRatioManagerSO> setupSO;
    bool isSaveUpdated = false;  // for an editor

    template <class V>
    void VisitFields(V& v) {
        v("canvas", canvas);
        v("setupSO", setupSO);
        v("isSaveUpdated", isSaveUpdated);
    }

    void ChangeCurrentAspectRatio(const SceneProfile& profile);
    void LoadComponentsValues(SceneProfile& profile);
    void SaveComponentsValues(SceneProfile& profile);
    bool CheckSaveCoherence() const;
    void GetComponents() {}

    // The setup key of a scene: the menu's path for the start scene (build index 0 or a path holding
    // "InitScene"), the gameplay scene's for a path holding "Gameplay", else the path itself.
    static std::string SceneKey(std::string_view activePath, int activeBuildIndex);
    // One profile per layout name, in category order, for the scene key.
    static std::vector<SceneProfile> BuildProfiles(const AspectRatioManagerSO* setup, const std::string& key);

protected:
    void Awake() override;
};

// Makes the three components known to templates under their type names.
void RegisterAspectRatioComponents();
