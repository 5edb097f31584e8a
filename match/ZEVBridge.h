#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/AsynchGame.h"
#include "app/GameInstance.h"
#include "app/GameText.h"
#include "app/PelkorError.h"
#include "app/startup/AppConfig.h"
#include "corelib/ElementQueue.h"
#include "engine/ConsequenceList.h"
#include "engine/GeneralCause.h"
#include "engine/ZEVRules.h"
#include "match/IMatchController.h"
#include "match/IMatchDisplay.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "rules/RulebookConsole.h"
#include "rules/assets/IAssetSource.h"

class TutorialManager;
class ZEVInteractionManager;

// The controller of the gameplay scene. At scene start it turns the current game into a running match
// (fresh, or replayed from its stored causes) and sets up the display and the input side. During play every
// player action goes cause queue → rules → consequence queue → display, one consequence at a time; accepted
// passes are saved, and after the last consequence of an action the controls are rebound from its snapshot.
class ZEVBridge : public platform::Component, public IMatchController {
public:
    using CausePtr = std::shared_ptr<const ZEV::CauseManagement::GeneralCause>;
    using ConsequencePtr = ZEV::CauseManagement::ConsequencePtr;
    using ConsequenceList = ZEV::CauseManagement::ConsequenceList;
    using CauseQueue = StudioBrisvane::Nexo::ElementQueue<CausePtr>;
    using ConsequenceQueue = StudioBrisvane::Nexo::ElementQueue<ConsequencePtr>;
    using Clock = std::chrono::system_clock;

    // Scene settings and references.
    ZEV::Rules::LoggingInterface loggingInterface = ZEV::Rules::LoggingInterface::TextFiles;
    platform::Ref<IMatchDisplay> graphic;
    platform::Ref<ZEVInteractionManager> interactions;
    bool bySnapShot = false;  // draw every consequence straight from its snapshot, without animation
    std::shared_ptr<const DebugConfig> configToPick;  // the game built when the scene opens with none
    platform::Ref<TutorialManager> tutorialManager;

    // Shared by every rulebook built here; they outlive the scene.
    static inline std::shared_ptr<ZEV::Rules::IRulebookConsole> logger;
    static inline std::shared_ptr<ZEV::Rules::IRulebookConsole> simulatorLogger;
    // Where a seed of -1 is drawn from; tests pass their own.
    static inline std::function<Clock::time_point()> clock = [] { return Clock::now(); };

    int32_t exponentialTimer = 0;  // retry exponent of the score submissions
    bool resending = false;
    std::unique_ptr<ZEV::Rules::ZEVRules> rulebook;
    std::unique_ptr<CauseQueue> causeBuffer;
    std::unique_ptr<ConsequenceQueue> consequenceBuffer;
    bool isReloading = false;  // stored causes are being replayed: they are neither stored nor saved
    bool applyGraphic = true;  // false while replaying: consequences are neither queued nor sent
    ConsequenceList startGameConsequences;
    std::shared_ptr<AsynchGame> currentGame;
    bool triggeredStart = false;
    platform::Ref<platform::GameObject> popupRef;
    // The rules' configuration assets; the game's resources unless set before the scene starts.
    std::shared_ptr<ZEV::Rules::IAssetSource> assets;

    template <class V>
    void VisitFields(V& v) {
        v("loggingInterface", loggingInterface);
        v("graphic", graphic);
        v("interactions", interactions);
        v("bySnapShot", bySnapShot);
        v("configToPick", configToPick);
        v("tutorialManager", tutorialManager);
    }

    // The input side hands over a cause its dry run accepted; it is processed before this returns.
    void EnqueueCause(CausePtr cause);
    // Opens the start gate once: the start consequences go to the display together.
    void TriggerGameStart();
    void GiveConsequenceClearance();
    bool HasConsequenceInBuffer() const;
    void EnqueueConsequence(ConsequencePtr consequence);
    static bool IsLandscape();

    // Empties the move list, makes both queues anew and builds the rulebook; the rules' start consequences.
    ConsequenceList SetupGame(bool unused = false);
    void InitRulebookWithGameInstance();
    void StartMatch();
    // Replays the causes on the rules alone, then queues the start consequences. A cause the rules refuse
    // ends the replay: the match goes on from the causes before it.
    void Load(GameInstance& game, GameText::CauseList causes);
    void LoadOnlineGame(std::shared_ptr<AsynchGame> game);
    // The tutorial's match from the rules' set-up alone: one reload consequence, waiting for the start gate.
    void LoadTutorial();
    void ProcessCause(const CausePtr& cause);
    void ProcessConsequence(const ConsequencePtr& consequence);
    platform::Routine DispatchConsequence(ConsequencePtr consequence, bool isLast);

    // Back to the menu, leaving no game behind.
    void Quit() override;
    // The error popup, whose buttons quit. One at a time; during the count-up it waits for its end.
    void OpenErrorPopup(PelkorError error) override;

    // What leaves the match (ZEVBridgeSubmission.cpp). The score of a snapshot counts its error score.
    using MatchSnapshot = ZEV::CauseManagement::MatchSnapshot;
    // Best scores on the device; then, with a player signed in, the expansion's leaderboard.
    void SendScoreAttack(MatchSnapshot snapshot);
    void SendDailyChallengeScore(MatchSnapshot snapshot);
    // A custom game's final board and score.
    void SendScore(MatchSnapshot snapshot);
    // Straight back to the start scene.
    void ResetScene();
    void OpenModifiersInfoPopup(bool isDaily) override;
    void ClosePopup();
    void OpenRulebook();
    void OnAddressableFailure();
    platform::Routine OnAddressableLongWait();
    static int32_t ScoreOf(const ZEV::Rules::ZEVMatchState& matchState);
    // A template drawn in the menus' units (twice the match screen's), made from its template over the whole
    // of parent at the match's scale.
    static platform::GameObject* InstantiateMenuTemplate(const platform::GameObject& menuTemplate,
                                                         platform::GameObject& parent);

    // What the display asks of the controller.
    ZEV::Rules::ZEVRules* Rulebook() override { return rulebook.get(); }
    IMatchControls* Controls() override;
    void TutorialDestroyBox() override;
    void TutorialCheckProgress(const ConsequencePtr& consequence) override;

    // A seed of -1 in the current game becomes one drawn from the clock.
    static void ReplaceRandomSeed(GameInstance& game);
    // The low 32 bits of the local time in 100 ns ticks since 0001-01-01, as a signed number.
    static int32_t SeedFromClock(Clock::time_point now);

protected:
    void Start() override;

    // Run for every consequence the match queues for display, and for the end a reload finds.
    // The score submissions and the game events of online games hook in here.
    virtual void RunConsequenceHooks(const ConsequencePtr& consequence);

private:
    void CreateLoggers();
    void CreateQueues();
    void InitView();
    // The match type of the current game; a custom game when there is none.
    MatchType CurrentType() const;
    // The stored causes of an offline game; none when it always starts afresh or its file holds none.
    GameText::CauseList StoredCauses(GameInstance& game);
    bool BuildDebugGame();
    // A stored game whose check value did not match: the save goes and the warning opens at once, the report
    // to the backend follows without being waited for.
    void OnCorruptedSave();
    // Submissions (ZEVBridgeSubmission.cpp).
    void CheckDailyIndex(MatchSnapshot snapshot);
    void SendGameEvent(const MatchSnapshot& snapshot);
    // A throttled submission is sent again after 2^exponentialTimer seconds.
    void Retry(std::function<void()> submission);
    platform::Routine ResendAfter(std::function<void()> submission);
    void SubmissionAccepted();
    void SubmissionFailed(PelkorError error, bool deleteSave);
    void ResendPendingSubmissions();
    platform::Routine OpenErrorPopupAfterCountUp(PelkorError error);
    bool CountUpRunning() const;
    platform::GameObject* PopupParent() const;
    bool errorPopupOpen_ = false;
    bool gameEndedQueued_ = false;  // the end is on its way to the display, its count-up still to come
    bool errorPopupWaiting_ = false;
    // A one-player match built from the tutorial's game configuration, driven by the tutorial.
    void StartTutorial();

    bool lastCauseAccepted_ = false;
};
