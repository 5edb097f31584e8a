/*
 * Declares the page that keeps one game record, newGameInstance, beside the carousel, counter
 * marks and buttons that stand for the choice of expansion. Start is the component's entry point;
 * the other handlers share that record and the widget references.
 */
#pragma once

#include <string>
#include <vector>

#include "app/DataManager.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"

#include "app/expansion/ExpansionButton.h"

// The adventure page: a one-player adventure record whose expansion the carousel chooses; play starts it.
class AdventureLobby : public platform::Component {
public:
    platform::Ref<platform::Text> statusText;
    std::string entryTemplate;  // resource path of one carousel entry
    platform::Ref<platform::ScrollSnap> expansionScrollSnap;
    std::vector<platform::Ref<platform::GameObject>> expansionCounter;
    platform::Ref<platform::Button> playButton;
    std::vector<platform::Ref<platform::Button>> expansionsButtons;
    std::vector<platform::Ref<ExpansionButton>> expansionsThumbs;
    DataManager::GameInstance newGameInstance;

    // The visitor gets the widget references and the entry path. The button list, the thumb list
    // and newGameInstance are not passed to it, so code that works through VisitFields does not
    // see them.
    template <class V>
    void VisitFields(V& v) {
        v("statusText", statusText);
        v("entryTemplate", entryTemplate);
        v("expansionScrollSnap", expansionScrollSnap);
        v("expansionCounter", expansionCounter);
        v("playButton", playButton);
    }

    void DebugText(const std::string& value);
    void InstantiateExpansionsButtons();
    void UpdateExpansionInfo(int slot, int newIndex);
    void ChooseExpansion(int index);
    void Play();

protected:
    void Start() override;
};
