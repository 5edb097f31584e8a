#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/diagnostics/ReportPlan.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"

namespace platform {
struct WebResponse;
}  // namespace platform

// The bug-report button. A press hides it, takes a screenshot with the build label on it, writes the save
// text and a gzip of the recent device log, uploads the three files one after another to the backend
// server, then opens the report form, prefilled and linking the stored files, in the browser. A failed step
// ends the report: its files are deleted, a popup says so and the button comes back. With the built-in
// backend there is nowhere to send a report, and the button stays hidden.
class Report : public platform::Component {
public:
    static inline std::string BuildVersion;

    bool showBuildNumber = false;
    std::string uploadPath;  // where the server publishes the stored files, ending in "/"
    std::string screenName;
    std::string saveFileName;
    std::string logFileName;
    platform::Ref<platform::GameObject> wrapper;  // holds the button; hidden while a report runs
    platform::Ref<platform::Button> confirmButton;
    bool inCooldown = false;
    bool uploading = false;
    int32_t filesUploaded = 0;

    template <class V>
    void VisitFields(V& v) {
        v("showBuildNumber", showBuildNumber);
        v("wrapper", wrapper);
        v("confirmButton", confirmButton);
    }

    // The local time the file names carry; tests fix it.
    std::function<std::chrono::system_clock::time_point()> now = [] {
        return std::chrono::system_clock::now();
    };

    // Where reports go; none with the built-in backend.
    const std::optional<ReportPlan::Addresses>& addresses() const { return addresses_; }
    // The button's action; ignored while a report runs or cools down.
    void StartReport();

    static constexpr const char* kFailedKey = "REPORT_FAILED";
    static constexpr float kLabelFontSize = 24;
    static constexpr float kLabelMargin = 24;

    // Utilities kept with the report.
    static std::string Md5Sum(std::string_view text);
    static std::string Base64Encode(std::string_view text);
    static std::string Base64Decode(std::string_view text, std::string& error);
    static std::string ConvertEncodedState(std::string_view text);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::Routine RunReport();
    platform::Routine Cooldown();
    bool TakeScreenshot();
    void WriteSaveText();
    void WriteLogFile();
    void Upload(int index);
    void OnUploaded(int index, const platform::WebResponse& response);
    void Fail(const std::string& why);
    void Abandon();
    void DeleteFiles();
    void ShowWrapper(bool shown);
    void SyncBuildLabel();

    std::optional<ReportPlan::Addresses> addresses_;
    std::array<std::string, ReportPlan::kFileCount> storedNames_;
    bool failed_ = false;
    uint32_t run_ = 0;  // which report an upload's answer belongs to
    platform::Ref<platform::GameObject> buildLabel_;
};
