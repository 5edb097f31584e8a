/*
 * Joins the rules, the view and the player's input for one match. Causes enter through
 * causeBuffer, the rules validate them, and the resulting consequences leave through
 * consequenceBuffer one at a time: taking one closes the gate, and it opens again once that one
 * has been shown or skipped. Start picks the kind of match and either begins it fresh or replays
 * stored causes along the same path, with isReloading and applyGraphic set so that nothing is
 * saved or drawn meanwhile. The opening consequences are queued before the view is set up and wait
 * for TriggerGameStart. The rulebook must exist before InitView, which draws from its snapshot.
 */
#include "match/ZEVBridge.h"

#include <ctime>
#include <exception>
#include <filesystem>
#include <map>
#include <utility>

#include "app/AudioManager.h"
#include "app/DataManager.h"
#include "app/DeviceInfo.h"
#include "app/startup/LoadingScreenManager.h"
#include "engine/ZEVCauseManager.h"
#include "match/ZEVInteractionManager.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "rules/assets/JsonAssetSource.h"
#include "rules/assets/RulesConfigFromAsset.h"
#include "view/board/ZEVGraphicBoardManager.h"
#include "view/board/ZEVGraphicBuildingProps.h"
#include "view/dice/ZEVGraphicDiceManager.h"

using ZEV::CauseManagement::CauseId;
using ZEV::CauseManagement::ConsequenceId;
using ZEV::CauseManagement::GeneralCause;
using ZEV::CauseManagement::GeneralConsequence;
using ZEV::CauseManagement::GeneralConsequenceWithIndexes;
using ZEV::CauseManagement::InvalidType;

namespace {

constexpr const char* kDebugConfigPath = "Config/DebugConfig";
// 0001-01-01 to 1970-01-01 in 100 ns ticks.
constexpr int64_t kUnixEpochTicks = 621355968000000000;

// One asset source per resource root, so every match of a run shares what was parsed.
std::shared_ptr<ZEV::Rules::IAssetSource> ResourceAssets() {
    static std::map<std::filesystem::path, std::shared_ptr<ZEV::Rules::IAssetSource>> sources;
    const std::filesystem::path root = platform::Resources::Root();
    auto& source = sources[root];
    if (!source) source = std::make_shared<ZEV::Rules::FileAssetSource>(root);
    return source;
}

// DeepCopy's result is released and wrapped again under the derived type, so ownership passes on
// without a second copy. The cast relies on a GeneralCause copying itself as a GeneralCause.
std::unique_ptr<GeneralCause> CopyCause(const GeneralCause& cause) {
    return std::unique_ptr<GeneralCause>(static_cast<GeneralCause*>(cause.DeepCopy().release()));
}

// A single invalid consequence refuses the whole cause; an empty list counts as accepted.
bool Accepted(const ZEV::CauseManagement::ConsequenceList& consequences) {
    for (const auto& consequence : consequences)
        if (consequence->invalidType != InvalidType::None) return false;
    return true;
}

}  // namespace

int32_t ZEVBridge::SeedFromClock(Clock::time_point now) {
    const std::time_t seconds = Clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t sinceEpoch =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(
            now.time_since_epoch())
            .count();
    // Local time in 100 ns ticks since year 1: an offset of one hour adds 3600 * 10000000 ticks.
    // Only the low 32 bits are kept, so the seed runs through its whole range, -1 included, about
    // every 429 seconds.
    const int64_t ticks = kUnixEpochTicks + sinceEpoch + static_cast<int64_t>(local.tm_gmtoff) * 10000000;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu));
}

void ZEVBridge::ReplaceRandomSeed(GameInstance& game) {
    // -1 asks for a drawn seed, so a drawn -1 would be drawn again at every start: draw until it differs.
    while (game.config.randomSeed == -1) game.config.randomSeed = SeedFromClock(clock());
}

bool ZEVBridge::IsLandscape() {
    return StudioBrisvane::Utils::DeviceInfo::ScreenRatioCategory() ==
           StudioBrisvane::Utils::DeviceInfo::RatioCategory::landscape;
}

// Without a game the answer is CustomGame, so callers can compare types without a null check. It
// does not prove that a game exists.
MatchType ZEVBridge::CurrentType() const {
    const auto& game = DataManager::Instance().CurrentGame;
    return game ? game->type : MatchType::CustomGame;
}

void ZEVBridge::CreateLoggers() {
    using ZEV::Rules::LoggingInterface;
    switch (loggingInterface) {
        case LoggingInterface::EngineConsole:
            logger = std::make_shared<ZEV::Rules::EngineConsoleLogger>();
            simulatorLogger = std::make_shared<ZEV::Rules::EngineConsoleLogger>();
            break;
        case LoggingInterface::TextFiles:
            logger = std::make_shared<ZEV::Rules::TextFileLogger>(std::string());
            simulatorLogger = std::make_shared<ZEV::Rules::TextFileLogger>(std::string());
            break;
        case LoggingInterface::Both:
            // Keeps the loggers of an earlier start; a first start still needs some.
            if (!logger) logger = std::make_shared<ZEV::Rules::EngineConsoleLogger>();
            if (!simulatorLogger) simulatorLogger = std::make_shared<ZEV::Rules::EngineConsoleLogger>();
            break;
    }
    // Comes after the switch because a case may just have replaced the logger. The simulator's
    // logger is left as it was created.
    logger->SetEnabled(false);
}

// Replacing the queues drops whatever still waited in the old ones. The cause queue must handle a
// cause within EnqueueElement, since Load reads the verdict right after it, while consequences are
// held until clearance is given.
void ZEVBridge::CreateQueues() {
    causeBuffer = std::make_unique<CauseQueue>([this](const CausePtr& cause) { ProcessCause(cause); }, true);
    consequenceBuffer = std::make_unique<ConsequenceQueue>(
        [this](const ConsequencePtr& consequence) { ProcessConsequence(consequence); }, false);
}

void ZEVBridge::Start() {
    if (!assets) assets = ResourceAssets();
    CreateLoggers();
    // SetupGame makes the queues again, but GiveConsequenceClearance uses its queue without a null
    // check, so they should exist from the beginning.
    CreateQueues();
    ResendPendingSubmissions();
    DataManager& data = DataManager::Instance();
    try {
        // The order decides: an online game goes before tutorial mode, and both go before stored
        // or debug games. LoadOnlineGame sets up the view and music itself, hence the early
        // return.
        if (data.CurrentGame && data.CurrentGame->isOnline) {
            LoadOnlineGame(data.CurrentOnlineGame);
            return;
        }
        if (data.isTutorialMode) {
            StartTutorial();
            return;
        }
        GameText::CauseList causes;
        if (data.CurrentGame && data.CurrentGame->type != MatchType::Inspect) {
            causes = StoredCauses(*data.CurrentGame);
        } else if (data.CurrentGame) {
            causes = std::move(data.StringToCauses(data.inspectLoad).causes);
        } else if (!BuildDebugGame()) {
            Quit();
            return;
        }
        // Stored causes are replayed. An empty list, as from a new game or the debug game, begins
        // a fresh match.
        if (data.CurrentGame && !causes.empty())
            Load(*data.CurrentGame, std::move(causes));
        else
            StartMatch();
        InitView();
        // An inspected board is only looked at: nobody is there to open the gate.
        if (CurrentType() == MatchType::Inspect) TriggerGameStart();
    } catch (const std::exception& error) {
        // A configuration the rules cannot build: nothing to play.
        platform::Debug::LogError(std::string("The match could not be built: ") + error.what());
        Quit();
        return;
    }
    AudioManager::PlayGamePlayMusic();
}

GameText::CauseList ZEVBridge::StoredCauses(GameInstance& game) {
    // These two types begin afresh each time, even when a save path is set. A missing or
    // unreadable save gives the same empty list.
    if (game.type == MatchType::DailyChallenge || game.type == MatchType::Adventure) return {};
    DataManager& data = DataManager::Instance();
    std::optional<std::string> text;
    if (!game.savePath.empty()) text = data.Folder().ReadAllText(game.savePath);
    if (!text) return {};
    GameText::CauseList causes = std::move(data.StringToCauses(*text).causes);
    // Tested after StringToCauses has gone through the text. The causes are returned whether or
    // not OnCorruptedSave was called.
    if (data.CurrentGame && data.CurrentGame->isCheated && !data.CurrentGame->isDebug) OnCorruptedSave();
    return causes;
}

bool ZEVBridge::BuildDebugGame() {
    if (!configToPick) configToPick = platform::Resources::Load<DebugConfig>(kDebugConfigPath);
    auto asset = configToPick ? assets->LoadGameConfig(configToPick->config) : nullptr;
    if (!asset) {
        platform::Debug::LogError(
            "The gameplay scene opened without a game and without its debug configuration");
        return false;
    }
    GameInstance game;
    game.type = MatchType::CustomGame;
    game.isOnline = false;
    for (const PlayerInstance& player : configToPick->players)
        game.playerInstanceList.emplace_back(player.playerName, player.playerType, player.avatarIndex,
                                             player.playerScore);
    game.config = ZEV::Rules::MakeRulesConfig(*asset, ZEV::Rules::GameType::Adventure);
    // Set last, so if building the rules configuration throws, CurrentGame stays empty and Start's
    // handler quits.
    DataManager::Instance().CurrentGame = std::move(game);
    return true;
}

void ZEVBridge::InitView() {
    // The board comes first because the interactions are initialised from it. Both references may
    // be unset, and the match then runs without them.
    if (graphic) graphic->Init(*this, rulebook->CreateSnapshot());
    if (interactions && graphic) interactions->Initialize(*graphic);
}

ZEVBridge::ConsequenceList ZEVBridge::SetupGame(bool /*unused*/) {
    // The save list must be empty before the first cause, since Load and ProcessCause only append
    // to it. The rulebook has to be in place before Prepare, whose result is the match's opening
    // consequences.
    DataManager::Instance().saveList.clear();
    CreateQueues();
    InitRulebookWithGameInstance();
    return rulebook->Prepare();
}

void ZEVBridge::InitRulebookWithGameInstance() {
    rulebook =
        std::make_unique<ZEV::Rules::ZEVRules>(DataManager::Instance().CurrentGame->config, logger, assets);
    rulebook->SetSimulatorLogger(simulatorLogger);
}

void ZEVBridge::StartMatch() {
    // The seed must be settled before SetupGame, because the rulebook is built from the game's
    // configuration.
    ReplaceRandomSeed(*DataManager::Instance().CurrentGame);
    startGameConsequences = SetupGame(false);
    for (const auto& consequence : startGameConsequences) EnqueueConsequence(consequence);
}

void ZEVBridge::Load(GameInstance& game, GameText::CauseList causes) {
    DataManager& data = DataManager::Instance();
    // Callers pass the current game itself, so its path is copied first and put back after the
    // replay, and the code from here on goes through data.CurrentGame.
    const std::string savePath = game.savePath;
    // Keeps ProcessCause from saving, blocking input or adding to saveList during the replay;
    // accepted causes are added below instead.
    isReloading = true;
    SetupGame(false);
    applyGraphic = false;
    size_t replayed = 0;
    for (auto& stored : causes) {
        // Copied before the original moves into the queue: the copy goes into the save list or
        // supplies the text of the error.
        std::unique_ptr<GeneralCause> kept = CopyCause(*stored);
        causeBuffer->EnqueueElement(CausePtr(std::move(stored)));
        if (!lastCauseAccepted_) {
            // The causes after a refused one were played on another board: they would be refused or
            // mean something else, and saving them would keep the damage.
            platform::Debug::LogError("Replay stopped at stored cause " + std::to_string(replayed + 1) +
                                      " of " + std::to_string(causes.size()) +
                                      ", refused: " + kept->ToString());
            break;
        }
        // Only accepted causes are kept. If the third of five is refused, replayed is 2, the log
        // names cause 3 of 5, and the save list holds two.
        data.saveList.push_back(std::move(kept));
        ++replayed;
    }
    isReloading = false;
    if (!data.CurrentGame) return;
    data.CurrentGame->savePath = savePath;
    applyGraphic = true;

    // The opening consequences from SetupGame are dropped. One consequence with a snapshot of the
    // replayed board stands for everything up to now.
    startGameConsequences.clear();
    startGameConsequences.push_back(std::make_shared<GeneralConsequence>(
        0, replayed > 0 ? ConsequenceId::GameReloaded : ConsequenceId::GameStarted, std::vector<int32_t>{0},
        rulebook->CreateSnapshot(), InvalidType::None));
    ConsequencePtr ended;
    if (rulebook->matchState.possibleCauses.empty()) {
        // A match that was stopped during its last pass ends now as it would have then. An inspected board
        // shows its end through its own reload.
        ZEV::CauseManagement::MatchSnapshot snapshot;
        if (data.CurrentGame->type != MatchType::Inspect) snapshot = rulebook->CreateSnapshot();
        ended = std::make_shared<GeneralConsequence>(0, ConsequenceId::GameEnded, std::vector<int32_t>{0},
                                                     std::move(snapshot), InvalidType::None);
        startGameConsequences.push_back(ended);
    }
    for (const auto& consequence : startGameConsequences) EnqueueConsequence(consequence);
    // EnqueueConsequence runs no hooks, unlike ProcessCause, so the end's hooks are run here. The
    // inspected board's end has no snapshot and is left out.
    if (ended && ended->linkedSnapshot) RunConsequenceHooks(ended);
}

void ZEVBridge::LoadOnlineGame(std::shared_ptr<AsynchGame> game) {
    DataManager& data = DataManager::Instance();
    if (!game) {
        platform::Debug::LogError("An online game started without its online record; back to the menu");
        Quit();
        return;
    }
    currentGame = std::move(game);
    GameInstance& current = *data.CurrentGame;
    std::string text = data.GetChallengeSnapshot(current.savePath);
    if (current.config.randomSeed == -1) {
        // This board's stored moves were played with the seed stored beside them.
        GameInstance stored;
        if (GameText::StringToConfig(text, stored)) current.config.randomSeed = stored.config.randomSeed;
        // Draws a seed only if the stored text supplied none; the rulebook is built later in both
        // branches.
        ReplaceRandomSeed(current);
    }
    current.onlineCauses = std::move(text);
    if (!current.onlineCauses.empty()) {
        GameText::CauseList causes = std::move(data.StringToCauses(current.onlineCauses).causes);
        // A fresh board's text holds no move to tamper with, and its check value was made before a seed of -1
        // was drawn: only stored moves are checked.
        if (current.isCheated && !current.isDebug && !causes.empty()) OnCorruptedSave();
        Load(current, std::move(causes));
        InitView();
        // No possible causes means the match is over, so the gate opens at once to show the end
        // queued by Load.
        if (data.CurrentGame && data.CurrentGame->isOnline && rulebook->matchState.possibleCauses.empty())
            TriggerGameStart();
    } else {
        // Same steps as StartMatch without the seed, which was settled above.
        startGameConsequences = SetupGame(false);
        for (const auto& consequence : startGameConsequences) EnqueueConsequence(consequence);
        InitView();
    }
    AudioManager::PlayGamePlayMusic();
}

void ZEVBridge::EnqueueCause(CausePtr cause) {
    causeBuffer->EnqueueElement(std::move(cause));
}

void ZEVBridge::TriggerGameStart() {
    // A second call would give clearances that no start consequence is waiting for, letting later
    // ones through before their turn.
    if (triggeredStart) return;
    triggeredStart = true;
    // Each start consequence closes the queue as it is taken, so one clearance hands over exactly one.
    for (size_t i = 0; i < startGameConsequences.size(); ++i) consequenceBuffer->GiveClearance();
}

void ZEVBridge::GiveConsequenceClearance() {
    consequenceBuffer->GiveClearance();
}

bool ZEVBridge::HasConsequenceInBuffer() const {
    // The null test allows the question before Start has made the queues.
    return consequenceBuffer && consequenceBuffer->HasNext();
}

void ZEVBridge::EnqueueConsequence(ConsequencePtr consequence) {
    consequenceBuffer->EnqueueElement(std::move(consequence));
}

void ZEVBridge::ProcessCause(const CausePtr& cause) {
    DataManager& data = DataManager::Instance();
    ConsequenceList consequences = rulebook->CauseManager().CauseValidator(*cause, true);
    lastCauseAccepted_ = Accepted(consequences);
    // Replayed and refused causes skip this block. For a live one, input is blocked until
    // DispatchConsequence has shown the last consequence.
    if (lastCauseAccepted_ && !isReloading) {
        if (interactions) interactions->BlockAllInteractions();
        logger->Return();
        logger->WL("Generated simple Cause -> {0}", cause->ToString());
        // The queue owns the cause and passes it as const, so the save list gets a copy of its
        // own.
        data.saveList.push_back(CopyCause(*cause));
        const MatchType type = CurrentType();
        // Saving happens here when a turn is passed, not after each move. Tutorial, daily
        // challenge and inspected matches are left out.
        if (!data.isTutorialMode && cause->causeId == CauseId::PassTurn &&
            type != MatchType::DailyChallenge && type != MatchType::Inspect && data.CurrentGame)
            data.Save(0, true, data.CurrentGame->isOnline);
    }
    if (!applyGraphic) return;
    // Refused causes come through here too, so the view also receives their invalid consequences.
    for (const auto& consequence : consequences) {
        consequenceBuffer->EnqueueElement(consequence);
        RunConsequenceHooks(consequence);
    }
}

void ZEVBridge::ProcessConsequence(const ConsequencePtr& consequence) {
    // Closing the gate first keeps the next consequence back while this one is shown. isLast is
    // also read now, since the queue may have grown by the time the animation ends.
    consequenceBuffer->RevokeClearance();
    const bool isLast = !consequenceBuffer->HasNext();
    StartCoroutine(DispatchConsequence(consequence, isLast));
}

// Takes the pointer by value because the coroutine outlives the call that started it. Once past
// the first check, each way out gives clearance exactly once; a path without it would stall the
// queue.
platform::Routine ZEVBridge::DispatchConsequence(ConsequencePtr consequence, bool isLast) {
    platform::Debug::Log("#CONSEQUENCE# PROCESS CONSEQUENCE " + consequence->ToString());
    if (!applyGraphic || !consequence->linkedSnapshot) co_return;
    if (bySnapShot) {
        if (graphic) graphic->UpdateGraphic(consequence);
        GiveConsequenceClearance();
        co_return;
    }
    const ConsequenceId id = consequence->consequenceId;
    // A removal with exactly one parameter is shown like any other consequence. With another count
    // it belongs to a move and is passed over here.
    if (consequence->parameters.size() != 1) {
        switch (id) {
            case ConsequenceId::TileRemoved:
            case ConsequenceId::SpecialTileRemoved:
            case ConsequenceId::ExpansionTileRemoved:
            case ConsequenceId::UniversityRemoved:
                // The first half of a move: the placement that follows shows it.
                GiveConsequenceClearance();
                co_return;
            case ConsequenceId::FactoryRemoved: {
                // Only the indexed kind carries cells, hence the cast. The first cell is left with
                // the tray; if tray or cells are lacking, just that note is skipped and the gate
                // still opens.
                auto* withCells = dynamic_cast<const GeneralConsequenceWithIndexes*>(consequence.get());
                ZEVGraphicDiceManager* tray = graphic ? graphic->CurrentDiceManager() : nullptr;
                if (tray && withCells && !withCells->cellIndexes.empty())
                    tray->factorySwitch = withCells->cellIndexes.front();
                GiveConsequenceClearance();
                co_return;
            }
            default:
                break;
        }
    }
    // Waits until the view has finished, so the clearance below cannot start the next consequence
    // over a running animation.
    if (graphic) co_await graphic->ApplyConsequence(consequence);
    GiveConsequenceClearance();
    // An inspected board takes no input.
    if (isLast && id != ConsequenceId::PointEarned && CurrentType() != MatchType::Inspect && interactions) {
        // Input returns only after the last consequence of the batch, using the snapshot that came
        // with it, so the controls match the board on show.
        interactions->UpdateInteractions(consequence->linkedSnapshot);
        interactions->ManagePossibleCausesInteractions(consequence->linkedSnapshot, true);
    }
}

IMatchControls* ZEVBridge::Controls() {
    return interactions.Get();
}

void ZEVBridge::Quit() {
    // Start also comes here after a failed setup, when the view may be unset, so each link is
    // checked.
    if (ZEVGraphicBoardManager* board = graphic ? graphic->BoardManager() : nullptr)
        for (const auto& row : board->buildingPropsMatrix)
            for (const auto& props : row)
                if (props) props->ResetAll();
    DataManager& data = DataManager::Instance();
    data.tutorialStep = 0;  // MAIN
    data.isTutorialMode = false;
    // Destroys the game, so references to it, such as those held in Load and LoadOnlineGame, must
    // not be used afterwards. Clearing this state also keeps the next Start from picking up the
    // old match or tutorial mode.
    data.CurrentGame.reset();
    data.saveList.clear();
    LoadingScreenManager::Instance()->BackToMenu();
}
