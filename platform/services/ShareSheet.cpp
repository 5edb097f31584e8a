/*
 * Settles a share request at once, logs the outcome and posts the answer to the main queue, so the
 * callback runs after Share has returned.
 */
#include "platform/services/ShareSheet.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/MainThreadQueue.h"
#include "platform/services/ServiceLog.h"

namespace platform {

void ShareSheet::Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
                       Callback done) {
    std::string result = kCompleted;
    std::string app = kNoApp;
    std::error_code missing;
    // A path that is not a regular file fails before any folder is opened. Without an engine or a
    // folder opener, the share stays completed with kNoApp. The error_code overload keeps the file
    // check from throwing.
    if (!std::filesystem::is_regular_file(file, missing)) {
        result = kFailed;
    } else if (Engine* engine = Engine::TryCurrent(); engine && engine->device().openFolder) {
        std::string error;
        const std::string folder = std::filesystem::absolute(file, missing).parent_path().string();
        if (engine->device().openFolder(folder, error)) {
            app = kFileManager;
        } else {
            Debug::LogWarning("Share sheet: " + error);
            result = kFailed;
        }
    }
    nlohmann::json line = {
        {"file", file.string()}, {"subject", subject}, {"text", text}, {"result", result}, {"app", app}};
    ServiceLog::Append(kLogFile, line.dump());
    // The queued task owns the callback and copies of both strings, since the locals are gone when
    // it runs.
    MainThreadQueue::Main().Post([done = std::move(done), result, app] {
        if (done) done(result, app);
    });
}

}  // namespace platform
