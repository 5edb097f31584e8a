/*
 * Answers sign-in and achievement calls from local state. SignIn only queues its callback with the
 * current frame; Update later settles the request, sets the signed-in flag and calls back. Unlocks
 * and increments check that flag, then go through Report, which reads, merges and rewrites the
 * whole reports file on each call, so progress is held in the file and not in memory.
 */
#include "platform/services/GameServices.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Debug.h"
#include "platform/Time.h"
#include "platform/services/ServiceLog.h"

namespace platform {

bool GameServices::IsSignedIn() {
    return Instance()->signedIn_;
}

void GameServices::SignIn(std::function<void(bool)> done) {
    ServiceLog::Append(kLogFile, "SignIn");
    Instance()->pending_.push_back({Time::frameCount(), std::move(done)});
}

void GameServices::SignOut() {
    ServiceLog::Append(kLogFile, "SignOut");
    Instance()->signedIn_ = false;
}

std::string GameServices::PlayerName() {
    return IsSignedIn() ? kLocalPlayerName : "";
}

void GameServices::ShowAchievementsUI() {
    ServiceLog::Append(kLogFile, "ShowAchievementsUI");
    Instance()->achievementsRequested_.Invoke();
}

Event<>& GameServices::AchievementsScreenRequested() {
    return Instance()->achievementsRequested_;
}

void GameServices::SetSignInFails(bool fails) {
    Instance()->signInFails_ = fails;
}

namespace {

std::filesystem::path ReportsPath() {
    return ServiceLog::Folder() / GameServices::kReportsFile;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    if (in) text << in.rdbuf();
    return text.str();
}

// Parsing without exceptions turns bad text into a discarded value, which is no object. A missing,
// empty or broken file therefore counts as having no reports.
nlohmann::json ReadReports(const std::filesystem::path& path) {
    nlohmann::json json = nlohmann::json::parse(ReadText(path), nullptr, false);
    return json.is_object() ? json : nlohmann::json::object();
}

// Rewritten whole through a temporary file, so a reader never sees half a file.
void WriteReports(const std::filesystem::path& path, const nlohmann::json& reports) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const auto temporary = path.string() + ".tmp";
    {
        // The inner block closes the stream, flushing its buffer, before the file is renamed to
        // its final name.
        std::ofstream out(temporary, std::ios::trunc);
        out << reports.dump(2) << "\n";
        if (!out) {
            Debug::LogWarning("services: cannot write " + temporary);
            return;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) Debug::LogWarning("services: cannot replace " + path.string());
}

void Report(const std::string& id, bool unlock, int32_t steps) {
    const auto path = ReportsPath();
    nlohmann::json reports = ReadReports(path);
    nlohmann::json& entry = reports[id];
    // Indexing with a new id inserts null, which is replaced by a full default entry here.
    if (!entry.is_object()) entry = {{"unlocked", false}, {"steps", 0}};
    if (unlock) entry["unlocked"] = true;
    // With 40 stored, a report of 25 leaves 40 and one of 60 gives 60. An unlock passes 0 and so
    // leaves the steps alone.
    entry["steps"] = std::max(entry.value("steps", 0), steps);
    WriteReports(path, reports);
}

}  // namespace

void GameServices::UnlockAchievement(const std::string& id) {
    if (!IsSignedIn()) {
        ServiceLog::Append(kLogFile, "Unlock " + id + " refused: signed out");
        return;
    }
    ServiceLog::Append(kLogFile, "Unlock " + id);
    Report(id, true, 0);
}

void GameServices::IncrementAchievement(const std::string& id, int32_t steps) {
    if (!IsSignedIn()) {
        ServiceLog::Append(kLogFile, "Increment " + id + " refused: signed out");
        return;
    }
    ServiceLog::Append(kLogFile, "Increment " + id + " " + std::to_string(steps));
    Report(id, false, steps);
}

void GameServices::Update() {
    const int64_t frame = Time::frameCount();
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        // A request made in frame 10 stays queued during frame 10 and is answered by the first
        // Update with a higher frame count.
        if (p.frame >= frame) return false;
        due.push_back(std::move(p));
        return true;
    });
    // Callbacks run only after the filtering is done, since one that calls SignIn adds to
    // pending_. Such a request waits for a later frame.
    for (Pending& p : due) {
        const bool success = !signInFails_;
        if (success) signedIn_ = true;
        ServiceLog::Append(kLogFile, success ? "signed in" : "sign-in failed");
        if (p.done) p.done(success);
    }
}

std::string GameServices::ReportsText() {
    return ReadText(ReportsPath());
}

}  // namespace platform
