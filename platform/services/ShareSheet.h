#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// The native share sheet, answered locally: a desktop has no sheet, so the picture's folder is shown in the
// file manager (when the window offers one) and the share counts as completed. Every request goes to the
// service log "share-sheet.log" as one JSON line {"file", "subject", "text", "result", "app"}. The answer
// comes on the main loop, never inside Share.
class ShareSheet {
public:
    static constexpr const char* kLogFile = "share-sheet.log";
    static constexpr const char* kCompleted = "Completed";
    static constexpr const char* kFailed = "Failed";
    static constexpr const char* kFileManager = "File manager";
    static constexpr const char* kNoApp = "None";

    // result: kCompleted or kFailed; app: what took the file (kFileManager, or kNoApp when nothing did).
    using Callback = std::function<void(const std::string& result, const std::string& app)>;

    static void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
                      Callback done);
};

}  // namespace platform
