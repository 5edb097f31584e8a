/*
 * Chooses a scene's layout for the screen's ratio category and writes it onto the linked elements.
 * Awake finds the links beside the manager, builds the scene's profiles from the setup and applies
 * the first one that covers the current category. Links and layout items meet through their guids,
 * and repeated guids in a layout are changed before anything is placed. Profiles work on copies of
 * the setup's layouts, so repairs and saves leave the loaded assets untouched. Loading, saving and
 * checking do nothing useful until Awake has set linkRepo.
 */
#include "app/AspectRatioManager.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "platform/ComponentRegistry.h"
#include "platform/Debug.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"

using StudioBrisvane::Utils::DeviceInfo;

namespace {

// Draws random numbers until one is not a key of the map. Negative guids are possible, since the
// range starts at the lowest int32_t.
int32_t FreshGuid(const std::map<int32_t, AspectRatioItem*>& taken) {
    for (;;) {
        const auto guid = static_cast<int32_t>(platform::Random::Range(std::numeric_limits<int32_t>::min(),
                                                                       std::numeric_limits<int32_t>::max()));
        if (!taken.count(guid)) return guid;
    }
}

}  // namespace

bool SceneProfile::Covers(DeviceInfo::RatioCategory category) const {
    return std::find(aspectRatioList.begin(), aspectRatioList.end(), static_cast<int>(category)) !=
           aspectRatioList.end();
}

std::string AspectRatioManager::SceneKey(std::string_view activePath, int activeBuildIndex) {
    // Build index 0 overrides the path, whatever it holds. Otherwise a path such as
    // "Levels/Gameplay2" becomes "Scenes/Gameplay", and one that matches neither test below is
    // used as it is.
    const std::string key = activeBuildIndex == 0 ? kMenuScenePath : std::string(activePath);
    if (key.find("InitScene") != std::string::npos) return kMenuScenePath;
    if (key.find("Gameplay") != std::string::npos) return kGameplayScenePath;
    return key;
}

std::vector<SceneProfile> AspectRatioManager::BuildProfiles(const AspectRatioManagerSO* setup,
                                                            const std::string& key) {
    // No setup, or a setup without this scene, gives an empty list, and Awake then leaves the
    // elements where they are.
    std::vector<SceneProfile> profiles;
    if (!setup) return profiles;
    const auto scene = setup->setupDict.find(StringAsPath(key));
    if (scene == setup->setupDict.end()) return profiles;
    for (int value = 0; value < DeviceInfo::kRatioCategoryCount; ++value) {
        const auto entry = scene->second.find(static_cast<DeviceInfo::RatioCategory>(value));
        if (entry == scene->second.end() || !entry->second.layout) continue;
        // Categories whose layouts share a name share one profile. If categories 0 and 2 name
        // "Tall" and 1 names "Wide", the result is "Tall" with {0, 2} followed by "Wide" with {1}.
        auto same = std::find_if(profiles.begin(), profiles.end(),
                                 [&](const SceneProfile& p) { return p.name == entry->second.name; });
        if (same != profiles.end()) {
            same->aspectRatioList.push_back(value);
        } else {
            // The setup's layout is const and shared, so the profile gets a copy that it may write
            // to.
            profiles.push_back(SceneProfile{
                entry->second.name, {value}, std::make_shared<AspectRatioSO>(*entry->second.layout)});
        }
    }
    return profiles;
}

void AspectRatioManager::Awake() {
    // This has to come before a profile is applied, because LoadComponentsValues returns at once
    // without the links.
    linkRepo = GetComponent<AspectRatioLinkRepo>();
    const platform::Scene active = platform::SceneManager::GetActiveScene();
    profileList = BuildProfiles(setupSO.get(), SceneKey(active.path(), active.buildIndex()));
    const DeviceInfo::RatioCategory current = DeviceInfo::ScreenRatioCategory();
    for (const auto& profile : profileList) {
        if (profile.Covers(current)) {
            ChangeCurrentAspectRatio(profile);
            return;
        }
    }
}

void AspectRatioManager::ChangeCurrentAspectRatio(const SceneProfile& profile) {
    // The copy shares its layout with the profile passed in, so a later repair or save through
    // manualProfile also shows in the matching entry of profileList.
    manualProfile = profile;
    LoadComponentsValues(*manualProfile);
}

void AspectRatioManager::LoadComponentsValues(SceneProfile& profile) {
    AspectRatioLinkRepo* repo = linkRepo.Get();
    if (!repo || !profile.soRef) return;
    std::vector<AspectRatioLink>& links = repo->aspectRatioRepo;

    // The map keeps the first item with a given guid, and later ones go to the repeated list. The
    // pointers stay valid because valueArray is not resized in this method.
    std::map<int32_t, AspectRatioItem*> byGuid;
    std::vector<AspectRatioItem*> repeated;
    for (auto& item : profile.soRef->valueArray) {
        if (!byGuid.emplace(item.guid, &item).second) repeated.push_back(&item);
    }
    // A repeated guid moves to a fresh one, and with it the first element that still has it.
    for (AspectRatioItem* item : repeated) {
        const int32_t old = item->guid;
        const int32_t fresh = FreshGuid(byGuid);
        item->guid = fresh;
        auto link = std::find_if(links.begin(), links.end(),
                                 [&](const AspectRatioLink& l) { return l.refGuid == old; });
        if (link == links.end()) continue;
        link->refGuid = fresh;
        if (platform::GameObject* element = link->transformRef.Get()) {
            // The marker on the element carries the same guid, so it has to change together with
            // the item and the link.
            if (auto* marker = element->GetComponent<AspectRatioComponent>()) marker->guid = fresh;
        }
    }

    for (const auto& link : links) {
        platform::GameObject* element = link.transformRef.Get();
        if (!element) continue;
        const auto found = byGuid.find(link.refGuid);
        // An element the layout does not know keeps its present placement, and the loop goes on
        // with the other links.
        if (found == byGuid.end()) {
            platform::Debug::Log("Your current layout savefile doesn't include the item with guid = " +
                                 std::to_string(link.refGuid));
            continue;
        }
        const AspectRatioItem& item = *found->second;
        platform::RectTransform& t = element->transform;
        if (IsRectElement(*element)) {
            t.anchorMin = item.anchorMin;
            t.anchorMax = item.anchorMax;
            t.localScale = item.scale;
            t.anchoredPosition = item.anchoredPosition;
            t.sizeDelta = item.sizeDelta;
        } else {
            t.localScale = item.scale;
            // Layouts hold just x and y for a plain node, so its local z becomes 0.
            t.localPosition = {item.anchoredPosition.x, item.anchoredPosition.y, 0};
        }
        t.localEulerAngles = item.rotation.eulerAngles();
    }
}

void AspectRatioManager::SaveComponentsValues(SceneProfile& profile) {
    const AspectRatioLinkRepo* repo = linkRepo.Get();
    if (!repo) return;
    // A profile without a layout gets an empty one to save into. The leading :: in the call below
    // selects the free function; without it, name lookup would stop at this member.
    if (!profile.soRef) profile.soRef = std::make_shared<AspectRatioSO>();
    ::SaveComponentsValues(*repo, *profile.soRef);
}

bool AspectRatioManager::CheckSaveCoherence() const {
    const AspectRatioLinkRepo* repo = linkRepo.Get();
    // Before a profile has been applied there is nothing to compare with, which counts as not
    // coherent.
    if (!repo || !manualProfile) return false;
    return ::CheckSaveCoherence(*repo, manualProfile->soRef.get());
}

void RegisterAspectRatioComponents() {
    platform::ComponentRegistry::Register<AspectRatioComponent>("AspectRatioComponent");
    platform::ComponentRegistry::Register<AspectRatioLinkRepo>("AspectRatioLinkRepo");
    platform::ComponentRegistry::Register<AspectRatioManager>("AspectRatioManager");
}
