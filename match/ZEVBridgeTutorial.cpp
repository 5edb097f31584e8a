// The controller's tutorial branch: the tutorial's match is built from the tutorial asset's game
// configuration and handed to the tutorial driver.
#include "app/AudioManager.h"
#include "app/DataManager.h"
#include "match/TutorialManager.h"
#include "match/ZEVBridge.h"
#include "match/ZEVInteractionManager.h"
#include "platform/Debug.h"
#include "rules/assets/RulesConfigFromAsset.h"

using ZEV::CauseManagement::ConsequenceId;
using ZEV::CauseManagement::GeneralConsequence;
using ZEV::CauseManagement::InvalidType;

// Starts the match of the current tutorial step and hands it to the tutorial manager.
// StartTutorial turns the step's asset into a rules configuration, stores the game as CurrentGame
// and calls LoadTutorial, which sets the game up, gives the rulebook a rotation source and queues
// one reload consequence. The manager is initialised after the view, and the last two methods pass
// display events on to it.
void ZEVBridge::StartTutorial() {
    DataManager& data = DataManager::Instance();
    TutorialManager* manager = tutorialManager.Get();
    const TutorialConfiguration* config = manager ? manager->Config() : nullptr;
    // A missing manager, configuration, tutorial or asset ends as a null asset, so the one test
    // below covers the whole chain. Past that test the manager must exist, which is why
    // manager->Init has no test of its own.
    const Tutorial* tutorial =
        config ? config->GetTutorial(static_cast<Tutorials>(data.tutorialStep)) : nullptr;
    const auto asset = tutorial ? assets->LoadGameConfig(tutorial->tutorialGameConfig) : nullptr;
    if (!asset) {
        platform::Debug::LogError("#TUTORIAL# the tutorial's game could not be built; back to the menu");
        Quit();
        return;
    }
    GameInstance game;
    game.type = MatchType::CustomGame;
    game.isOnline = false;
    game.playerInstanceList.emplace_back("Me", PlayerType::Human, 0, 0);
    game.config = ZEV::Rules::MakeRulesConfig(*asset, ZEV::Rules::GameType::Adventure);
    data.CurrentGame = std::move(game);
    LoadTutorial();
    InitView();
    if (interactions) manager->Init(*interactions, graphic.Get(), *this);
    AudioManager::PlayGamePlayMusic();
}

void ZEVBridge::LoadTutorial() {
    isReloading = true;
    SetupGame(false);
    isReloading = false;
    applyGraphic = true;
    // Only live placements take the step's orientation; the input side's dry runs keep the best one.
    platform::Ref<TutorialManager> manager = tutorialManager;
    // The lambda looks up the current step at each call, so the rotation follows the tutorial's
    // progress without a new source being set. With no manager or no step it returns a default
    // TutorialRotation.
    rulebook->SetTutorialRotationSource([manager] {
        const TutorialStep* step = manager ? manager->GetCurrentStep() : nullptr;
        if (!step) return ZEV::Rules::TutorialRotation{};
        return ZEV::Rules::TutorialRotation{step->needCustomRotation, step->finalRotation};
    });
    // Entries from an earlier load are dropped first, so the loop below queues a single
    // GameReloaded with a fresh snapshot.
    startGameConsequences.clear();
    startGameConsequences.push_back(
        std::make_shared<GeneralConsequence>(0, ConsequenceId::GameReloaded, std::vector<int32_t>{0},
                                             rulebook->CreateSnapshot(), InvalidType::None));
    for (const auto& consequence : startGameConsequences) EnqueueConsequence(consequence);
}

void ZEVBridge::TutorialDestroyBox() {
    if (TutorialManager* manager = tutorialManager.Get()) manager->DestroyBox();
}

void ZEVBridge::TutorialCheckProgress(const ConsequencePtr& consequence) {
    TutorialManager* manager = tutorialManager.Get();
    if (manager && consequence) manager->CheckProgressConsequence(*consequence);
}
