/*
 * Chooses a background template and a logo from an expansion and puts them on the node. Start
 * branches on whether a MenuLogic exists: with one it subscribes to MenuExpansionUpdated, so
 * UpdateBg and UpdateLogo run again on a change; without one it applies the game's expansion
 * directly. The update methods take no argument and read ZEVGraphicHelper::menuExpansion, so that
 * value must be set before the event is raised.
 */
#include "app/expansion/ExpansionBGComponent.h"

#include "app/AppLog.h"
#include "app/DataManager.h"
#include "app/ZEVGraphicHelper.h"
#include "app/menu/MenuLogic.h"
#include "platform/GameObject.h"
#include "rules/EnumNames.h"

using ZEV::Rules::Expansion;

std::optional<std::string> ExpansionBGComponent::BackgroundPath(BackgroundType type, Expansion expansion) {
    const std::string e(ZEV::Rules::EnumName(expansion));
    switch (type) {
        case BackgroundType::Home:
            return "Menu/" + e + "Bg_MenuHome";
        case BackgroundType::Lobby:
            return "Menu/" + e + "Bg_MenuLobby";
        case BackgroundType::Pattern:
            return "Menu/" + e + "Bg_PatternMain";
        case BackgroundType::None:
            return std::nullopt;
        case BackgroundType::PopupScore:
            return "BGs/" + e + "Bg_PopupScore";
        case BackgroundType::Loading:
            return "Loading" + e;
    }
    // Reached only for a number outside the enum, which gets no background, like None.
    return std::nullopt;
}

std::string ExpansionBGComponent::LogoSprite(Expansion expansion) {
    return "Logos/Logo" + std::string(ZEV::Rules::EnumName(expansion));
}

void ExpansionBGComponent::Start() {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) {
        // The match: its game's expansion, once. A run without a game shows the base game's.
        const auto& game = DataManager::Instance().CurrentGame;
        const Expansion expansion = game ? game->config.availableExpansion : Expansion::None;
        if (autoInstantiate) InstantiateBg(expansion);
        if (changeLogo) ChangeLogo(expansion);
        return;
    }
    if (autoInstantiate) {
        // A listener hears only later changes, so the present theme is applied by a direct call as
        // well.
        menu->MenuExpansionUpdated.AddListener(this, &ExpansionBGComponent::UpdateBg);
        UpdateBg();
    }
    if (changeLogo) {
        menu->MenuExpansionUpdated.AddListener(this, &ExpansionBGComponent::UpdateLogo);
        UpdateLogo();
    }
}

void ExpansionBGComponent::OnDestroy() {
    if (MenuLogic* menu = MenuLogic::Instance()) {
        menu->MenuExpansionUpdated.RemoveListener(this, &ExpansionBGComponent::UpdateBg);
        menu->MenuExpansionUpdated.RemoveListener(this, &ExpansionBGComponent::UpdateLogo);
    }
}

void ExpansionBGComponent::InstantiateBg(Expansion expansion) {
    platform::GameObject& node = gameObject();
    // The loop counts up, so it relies on Destroy leaving the child list as it is for now; if
    // children left at once, every second one would be skipped.
    for (int i = 0; i < node.childCount(); ++i) platform::Object::Destroy(node.GetChild(i));
    const auto path = BackgroundPath(backgroundType, expansion);
    // No path is a choice and stays silent, while a path without a template is logged; both leave
    // the node without a new background.
    if (!path) return;
    const platform::GameObject* background = ZEVGraphicHelper::GetBg(*path);
    if (!background) {
        AppLog::Warning("ExpansionBGComponent: no background '" + *path + "'");
        return;
    }
    platform::Object::Instantiate(*background, &node);
}

void ExpansionBGComponent::ChangeLogo(Expansion expansion) {
    if (platform::Image* logo = logoImage.Get()) logo->sprite = LogoSprite(expansion);
}

void ExpansionBGComponent::UpdateBg() {
    InstantiateBg(ZEVGraphicHelper::menuExpansion);
}

void ExpansionBGComponent::UpdateLogo() {
    ChangeLogo(ZEVGraphicHelper::menuExpansion);
}
