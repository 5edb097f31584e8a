#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ColorMap.h"
#include "app/MenuExpansion.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "rules/Enums.h"

// The palette, the artwork paths, the rotation trigger table and the avatars every view uses; the menu's
// theme expansion (menuExpansion) comes with MenuExpansionState.
class ZEVGraphicHelper : public MenuExpansionState {
public:
    // Loaded from "ScriptableObjects/ColorMap" on first use and kept for the run; none when the asset is
    // missing or broken (asked again next time).
    static const ::ColorMap* ColorMap();
    static constexpr const char* kColorMapPath = "ScriptableObjects/ColorMap";

    // Templates by resource path; none when missing.
    static platform::GameObject* GetDiceBox();
    static platform::GameObject* GetDiceBoxFactory();
    static platform::GameObject* GetDiceBoxUniversity();
    static platform::GameObject* GetDice(std::string_view name);
    static platform::GameObject* GetBed(std::string_view name);
    static platform::GameObject* GetStripe(std::string_view name);
    static platform::GameObject* GetProp(std::string_view name);
    static platform::GameObject* GetBoard(std::string_view path);
    static platform::GameObject* GetBg(std::string_view path);
    static platform::GameObject* GetBgTop(std::string_view path);
    static platform::GameObject* GetBgPopupScore(std::string_view path);
    static platform::GameObject* GetTrain(std::string_view path);
    static platform::GameObject* GetBridge(std::string_view path);

    // The animator trigger that turns a die's art from one orientation to another, or none.
    static std::optional<std::string> GetRotationString(Rotations from, Rotations to);

    // A number drawn with digit sprites (indexed by digit); values the images cannot show draw nothing.
    static void SetNumberWithSprites(int value, const std::vector<std::string>& digits,
                                     platform::Image* image, platform::GameObject* minus);
    static void SetNumberWithSprites(int value, const std::vector<std::string>& digits,
                                     const std::vector<platform::Image*>& images,
                                     platform::GameObject* minus);

    // The avatar sprite's name: "DIGITAL_AVATAR-00" for a guest, else the index + 1 in two digits.
    static std::string GetPlayerAvatar(int avatarIndex, bool isGuest);

    // Forgets the palette, so the next access loads it again (tests switching resource roots).
    static void ResetColorMap();

private:
    static inline std::shared_ptr<const ::ColorMap> colorMap_;
};
