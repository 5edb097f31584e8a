#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The "more" page's own controls: the rulebook, achievements, the board game's shop page, the community,
// back to the main menu, and the version.
class More : public platform::Component {
public:
    platform::Ref<platform::Button> galleryButton;  // not bound by code
    platform::Ref<platform::Button> rulebookButton;
    platform::Ref<platform::Button> achievementsButton;
    platform::Ref<platform::Button> promoButton;
    platform::Ref<platform::Button> creditsButton;  // not bound by code
    platform::Ref<platform::Button> backButton;
    platform::Ref<platform::Button> discordButton;
    platform::Ref<platform::GameObject> portraitRulebook;   // not used by code
    platform::Ref<platform::GameObject> landscapeRulebook;  // not used by code
    platform::Ref<platform::GameObject> rulebookParent;
    platform::Ref<platform::Text> versionNumber;

    template <class V>
    void VisitFields(V& v) {
        v("galleryButton", galleryButton);
        v("rulebookButton", rulebookButton);
        v("achievementsButton", achievementsButton);
        v("promoButton", promoButton);
        v("creditsButton", creditsButton);
        v("backButton", backButton);
        v("discordButton", discordButton);
        v("portraitRulebook", portraitRulebook);
        v("landscapeRulebook", landscapeRulebook);
        v("rulebookParent", rulebookParent);
        v("versionNumber", versionNumber);
    }

protected:
    void Awake() override;

private:
    void OpenRulebook();
};
