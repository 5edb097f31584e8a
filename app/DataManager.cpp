/*
 * Turns the current game and its accepted causes into text and keeps that text in files under the
 * SaveFiles folder. Offline games sit in one folder per match type and are found by full path;
 * online snapshots sit under Challenges, in a folder per signed-in player, and are found by game
 * id. savePath carries either form, so the isChallenge and isOnline arguments must agree with what
 * it holds. GetChallengeSnapshot creates a snapshot, Save and SetChallengeSnapshot update it, and
 * ChallengeAcknowledged or DeleteGame removes it.
 */
#include "app/DataManager.h"

#include <ctime>
#include <utility>

#include "app/AppLog.h"
#include "app/LoginState.h"
#include "app/PlatformBindings.h"

namespace {

constexpr const char* kSaveFiles = "SaveFiles";
constexpr const char* kChallenges = "Challenges";
constexpr const char* kExtension = ".dcs";
constexpr size_t kMaxIdLength = 128;

std::string FileName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "Save" may stand anywhere in the name, but only the last extension counts: "Save_1.dcs" passes,
// "Save.dcs.tmp" does not.
bool IsSaveFileName(const std::string& path) {
    std::string name = FileName(path);
    size_t dot = name.find_last_of('.');
    return name.find("Save") != std::string::npos && dot != std::string::npos &&
           name.substr(dot) == kExtension;
}

std::string LocalStamp(std::chrono::system_clock::time_point time) {
    std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

}  // namespace

DataManager& DataManager::Instance() {
    static DataManager instance(std::make_shared<PlatformDataFolder>());
    return instance;
}

DataManager::DataManager(std::shared_ptr<IDataFolder> folder) : folder_(std::move(folder)) {}

// Without '/' and '.' an id stays one plain name inside its folder: "ab-1" passes, "a/b" and ".."
// fail. The empty id fails too, and 128 characters is the longest accepted.
bool DataManager::IsSafeId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string DataManager::SaveFilesFolder() const {
    return folder_->Root() + "/" + kSaveFiles;
}

std::string DataManager::ModeFolder(MatchType type) const {
    return SaveFilesFolder() + "/" + ZEV::Rules::EnumName(type);
}

std::optional<std::string> DataManager::ChallengeFolder() const {
    const auto& player = LoginState::PlayerId();
    if (!player || !IsSafeId(*player)) return std::nullopt;
    return SaveFilesFolder() + "/" + kChallenges + "/" + *player;
}

std::optional<std::string> DataManager::ChallengePath(const std::string& gameId) const {
    auto folder = ChallengeFolder();
    if (!folder || !IsSafeId(gameId)) return std::nullopt;
    return *folder + "/" + gameId + kExtension;
}

std::string DataManager::ConfigAsString(const GameInstance& game) const {
    // The record count comes from saveList, whichever game is passed in.
    return GameText::ConfigAsString(game, GameText::RecordCount(saveList));
}

std::string DataManager::CausesToString() const {
    return GameText::CausesToString(saveList);
}

std::string DataManager::GetSaveString() const {
    if (!CurrentGame) return {};
    return GameText::GetSaveString(*CurrentGame, saveList);
}

GameText::ConfigRead DataManager::StringToConfig(std::string_view load, GameInstance& game) const {
    return GameText::StringToConfig(load, game);
}

GameText::CausesRead DataManager::StringToCauses(std::string_view load) {
    if (!CurrentGame) {
        // Without the game the text belongs to there is no seed to check against.
        auto read = GameText::StringToCauses(load, 0);
        // The comparison used seed 0, so its result is dropped rather than reported as a match or
        // a mismatch.
        read.checkMatches.reset();
        return read;
    }
    auto read = GameText::StringToCauses(load, CurrentGame->config.randomSeed);
    if (!read) AppLog::Error("Unreadable game text: " + read.error);
    // Text without a check value leaves isCheated as it was. The causes are only returned;
    // saveList does not change here.
    if (read.checkMatches) CurrentGame->isCheated = !*read.checkMatches;
    return read;
}

// Requires CurrentGame to be set: it is dereferenced unchecked, so callers test it first.
std::string DataManager::ComposeSaveText() {
    return GameText::GetSaveString(*CurrentGame, saveList);
}

bool DataManager::WriteGameText(const std::string& path, const std::string& text) {
    if (!folder_->WriteAllText(path, text)) {
        AppLog::Error("Could not write the save file " + path);
        return false;
    }
    // Comes after the write, which would itself change the file's time. Using now_ keeps the
    // listed date on the clock given to SetClock.
    folder_->SetLastWriteTimeUtc(path, now_());  // a failure here only costs the listing's date
    return true;
}

std::string DataManager::NewCustomGamePath(const std::string& folder) const {
    // Two games started in the same second must not share a file.
    std::string stem = folder + "/Save" + LocalStamp(now_());
    std::string path = stem + kExtension;
    // With Save<stamp>.dcs and Save<stamp>_1.dcs present, the loop ends at Save<stamp>_2.dcs.
    // Nothing is reserved: the name is free until the caller writes the file.
    for (int n = 1; folder_->FileExists(path); ++n) path = stem + "_" + std::to_string(n) + kExtension;
    return path;
}

bool DataManager::Save(int32_t /*activePlayer*/, bool /*isAutosave*/, bool isChallenge) {
    if (!CurrentGame) {
        AppLog::Error("Save called without a current game");
        return false;
    }
    folder_->CreateDirectory(SaveFilesFolder());
    // For a challenge savePath is the game id, so it must not reach the code below, which uses it
    // as a file path.
    if (isChallenge) return SetChallengeSnapshot(CurrentGame->savePath);

    std::string modeFolder = ModeFolder(CurrentGame->type);
    folder_->CreateDirectory(modeFolder);
    std::string path = CurrentGame->savePath;
    if (path.empty()) {
        switch (CurrentGame->type) {
            case MatchType::ScoreAttack:
            case MatchType::Adventure:
                // One fixed name per mode means one slot: a new game of this type overwrites the
                // previous save.
                path = modeFolder + "/Save" + kExtension;
                break;
            case MatchType::CustomGame:
                path = NewCustomGamePath(modeFolder);
                break;
            default:
                AppLog::Error("No save file is defined for a " + ZEV::Rules::EnumName(CurrentGame->type) +
                              " game");
                return false;
        }
        // Remembered before the write, so later saves, or a retry after a failed write, go to the
        // same file instead of a newly stamped one.
        CurrentGame->savePath = path;
    }
    return WriteGameText(path, ComposeSaveText());
}

bool DataManager::SetChallengeSnapshot(const std::string& savepath) {
    auto folder = ChallengeFolder();
    auto path = ChallengePath(savepath);
    if (!folder || !path) {
        AppLog::Error("No snapshot path for game id \"" + savepath + "\"");
        return false;
    }
    folder_->CreateDirectory(*folder);
    // Only an existing snapshot is updated. ChallengeStarted takes the file's existence as its
    // answer, so a save arriving after ChallengeAcknowledged must not bring the file back.
    if (!folder_->FileExists(*path)) return false;
    if (!CurrentGame) return false;
    return WriteGameText(*path, ComposeSaveText());
}

// Returns the stored text when it can be read, otherwise the current game's text, or an empty
// string when there is no current game either.
std::string DataManager::GetChallengeSnapshot(const std::string& savepath) {
    auto folder = ChallengeFolder();
    auto path = ChallengePath(savepath);
    bool mayWrite = false;
    if (folder && path) {
        folder_->CreateDirectory(*folder);
        if (folder_->FileExists(*path)) {
            if (auto text = folder_->ReadAllText(*path)) return *text;
            AppLog::Error("Could not read the snapshot " + *path);  // kept as it is, never overwritten
        } else {
            mayWrite = true;
        }
    } else {
        AppLog::Error("No snapshot path for game id \"" + savepath + "\"");
    }
    // The whole text, so the caller reads it the same way whether the file existed or not.
    if (!CurrentGame) return {};
    std::string text = ComposeSaveText();
    // mayWrite is true only when the path exists as a value and no file was found there, which
    // also makes dereferencing path valid.
    if (mayWrite) WriteGameText(*path, text);
    return text;
}

bool DataManager::ChallengeStarted(const AsynchGame& onlineGame) const {
    auto path = ChallengePath(onlineGame.Id);
    return path && folder_->FileExists(*path);
}

void DataManager::ChallengeAcknowledged(const AsynchGame& onlineGame) {
    if (auto path = ChallengePath(onlineGame.Id); path && folder_->FileExists(*path))
        folder_->DeleteFile(*path);
}

std::vector<GameInstance> DataManager::GetGameList(MatchType type) {
    folder_->CreateDirectory(SaveFilesFolder());
    std::string modeFolder = ModeFolder(type);
    folder_->CreateDirectory(modeFolder);

    std::vector<GameInstance> games;
    for (const std::string& path : folder_->ListFiles(modeFolder)) {
        if (!IsSaveFileName(path)) continue;
        auto text = folder_->ReadAllText(path);
        GameInstance game;
        GameText::ConfigRead read =
            text ? GameText::StringToConfig(*text, game) : GameText::ConfigRead{"unreadable"};
        if (!read) {
            // One broken file must not hide the others.
            AppLog::Warning("Skipped the save file " + path + ": " + read.error);
            continue;
        }
        // These fields follow from where the file was found, not from its text: the folder decides
        // the type, and games listed here are offline, so online data is cleared.
        game.savePath = path;
        game.isOnline = false;
        game.isRanked = false;
        game.onlineCauses.clear();
        game.onlineConfig.clear();
        game.type = type;
        game.lastModDate = folder_->GetLastWriteTimeUtc(path);
        games.push_back(std::move(game));
    }
    return games;
}

void DataManager::DeleteGame(const std::string& gamePath, bool isOnline) {
    // A game that never had a save (the daily challenge) has nothing to delete.
    if (gamePath.empty()) return;
    // An online game is given by id and needs its snapshot path built; an offline one is already a
    // full path.
    std::optional<std::string> path =
        isOnline ? ChallengePath(gamePath) : std::optional<std::string>(gamePath);
    if (!path) return;
    AppLog::Error("Game Deleted");
    if (folder_->FileExists(*path)) folder_->DeleteFile(*path);
}

void DataManager::DeleteOldGames() {
    folder_->CreateDirectory(SaveFilesFolder());
    std::string modeFolder = ModeFolder(MatchType::CustomGame);
    folder_->CreateDirectory(modeFolder);
    // Clears leftovers (stray files, interrupted writes, records this version cannot read);
    // the player's readable custom games and the game being played stay.
    for (const std::string& path : folder_->ListFiles(modeFolder)) {
        // Tested before reading, so the game being played stays even if its file is unreadable.
        // The comparison is of exact strings, so savePath must have the form ListFiles returns.
        if (CurrentGame && CurrentGame->savePath == path) continue;
        if (IsSaveFileName(path)) {
            GameInstance probe;
            auto text = folder_->ReadAllText(path);
            // A file stays only if its name matches and its text parses; a failed read counts as
            // not parsing.
            if (text && GameText::StringToConfig(*text, probe)) continue;
        }
        AppLog::Warning("Deleted the old file " + path);
        folder_->DeleteFile(path);
    }
}
