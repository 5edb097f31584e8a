#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/ui/Graphic.h"
#include "rules/Enums.h"

// An expansion's own background (and logo) under this node: in the menu it follows the menu's theme, in
// the match it takes the current game's expansion once.
class ExpansionBGComponent : public platform::Component {
public:
    enum class BackgroundType : int32_t {
        Home = 0,
        Lobby = 1,
        Pattern = 2,
        None = 3,
        PopupScore = 4,
        Loading = 5
    };

    BackgroundType backgroundType = BackgroundType::Home;
    bool autoInstantiate = true;
    bool changeLogo = false;
    platform::Ref<platform::Image> logoImage;

    template <class V>
    void VisitFields(V& v) {
        v("backgroundType", backgroundType);
        v("autoInstantiate", autoInstantiate);
        v("changeLogo", changeLogo);
        v("logoImage", logoImage);
    }

    // The background's template path for an expansion; none for BackgroundType::None.
    static std::optional<std::string> BackgroundPath(BackgroundType type, ZEV::Rules::Expansion expansion);
    // "Logos/Logo" + the expansion's name.
    static std::string LogoSprite(ZEV::Rules::Expansion expansion);

    // Removes every child of this node, then places the expansion's background (unless the type is None).
    void InstantiateBg(ZEV::Rules::Expansion expansion);
    void ChangeLogo(ZEV::Rules::Expansion expansion);
    // The same for the menu's current theme.
    void UpdateBg();
    void UpdateLogo();

protected:
    void Start() override;
    void OnDestroy() override;
};
