/*
 * Runs a bug report as one coroutine, with uploads answered through callbacks. RunReport takes the
 * picture, writes the files, then calls Upload for one file at a time and waits frame by frame
 * until OnUploaded clears uploading. Fail and Abandon are the two early ends: Fail sets failed_,
 * which the waiting routine checks, while Abandon serves a routine that has already been stopped.
 * inCooldown stays true from the press until the button returns, so it both blocks a second press
 * and marks a report as live. TakeScreenshot must come first, because it chooses the names that
 * the later steps write, upload and delete.
 */
#include "app/diagnostics/Report.h"

#include <ctime>

#include "app/AppLog.h"
#include "app/DataManager.h"
#include "app/ShellHooks.h"
#include "app/diagnostics/MobileLogger.h"
#include "app/diagnostics/ScreenshotExt.h"
#include "app/menu/MenuLogic.h"
#include "app/popups/GenericPopup.h"
#include "app/startup/AppConfig.h"
#include "app/startup/LaunchOptions.h"
#include "app/startup/ZEVScenes.h"
#include "app/web/WebServices.h"
#include "corelib/StringExt.h"
#include "platform/Application.h"
#include "platform/Compression.h"
#include "platform/Crypto.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SystemInfo.h"
#include "platform/TextAsset.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace fs = std::filesystem;
using platform::GameObject;

namespace {

constexpr auto kPrivate = fs::perms::owner_read | fs::perms::owner_write;
// Above every screen of the game.
constexpr int kLabelSortingOrder = 32000;

// In a filesystem join a name starting with "/" would replace the folder, and an empty one gives
// the folder itself. The names come from FilesFor, whose base has its slashes replaced, and
// DeleteFiles skips empty ones.
fs::path InDataFolder(const std::string& name) {
    return platform::Application::persistentDataPath() / name;
}

// The server option decides whether there are addresses: without a config the paths fall back to
// the defaults of ReportPaths and are still appended to a valid server.
std::optional<ReportPlan::Addresses> ConfiguredAddresses() {
    const auto config = AppConfig::Instance();
    const AppConfig::ReportPaths paths = config ? config->Report : AppConfig::ReportPaths{};
    return ReportPlan::AddressesOn(LaunchOptions::server, paths.Upload, paths.Files, paths.Form);
}

}  // namespace

// --- start and the build label --------------------------------------------------------------------

void Report::Start() {
    auto version = platform::Resources::Load<platform::TextAsset>("version");
    BuildVersion =
        ReportPlan::BuildVersion(version ? std::optional<std::string>(version->text) : std::nullopt);
    MobileLogger::Listen();
    addresses_ = ConfiguredAddresses();
    if (addresses_) uploadPath = addresses_->files;
    ShowWrapper(addresses_.has_value());
    if (confirmButton) confirmButton->onClick.AddListener(*this, [this] { StartReport(); });
}

void Report::Update() {
    SyncBuildLabel();
}

// A hidden node stops the report's routines (a closed match panel): the report ends there, so the button
// is back when the node shows again.
void Report::OnDisable() {
    if (inCooldown) Abandon();
}

// The label is created without a parent, so it does not go away with this component's node and has
// to be removed here.
void Report::OnDestroy() {
    if (GameObject* label = buildLabel_.Get()) platform::Object::DestroyImmediate(label);
}

void Report::ShowWrapper(bool shown) {
    if (wrapper) wrapper->SetActive(shown);
}

// The label is its own screen-sized canvas above everything, so it sits in screen pixels whatever scales
// the report's own page.
void Report::SyncBuildLabel() {
    if (!showBuildNumber) {
        if (GameObject* label = buildLabel_.Get()) platform::Object::DestroyImmediate(label);
        return;
    }
    if (buildLabel_) return;
    GameObject* canvas = GameObject::Create("ReportBuildLabel");
    canvas->transform.anchorMin = {0, 0};
    canvas->transform.anchorMax = {1, 1};
    canvas->transform.sizeDelta = {0, 0};
    canvas->AddComponent<platform::Canvas>()->sortingOrder = kLabelSortingOrder;
    GameObject* box = GameObject::Create("Box", canvas);
    auto* back = box->AddComponent<platform::Image>();
    back->color = {0, 0, 0, 0.6f};
    back->raycastTarget = false;
    GameObject* caption = GameObject::Create("Label", box);
    caption->transform.anchorMin = {0, 0};
    caption->transform.anchorMax = {1, 1};
    caption->transform.sizeDelta = {0, 0};
    auto* text = caption->AddComponent<platform::Text>();
    text->SetText(BuildVersion);
    text->fontSize = kLabelFontSize;
    text->wordWrap = false;
    text->richText = false;
    text->raycastTarget = false;
    text->color = {1, 1, 1, 1};
    text->horizontalAlignment = platform::HorizontalAlignment::Center;
    text->verticalAlignment = platform::VerticalAlignment::Middle;
    // The natural size is read after the text and font size are set, since it depends on both. A
    // text of 200 by 30 gives a box of 240 by 36, and the stretched caption centres the words in
    // the extra space.
    const platform::Vector2 natural = text->preferredSize();
    box->transform.anchorMin = box->transform.anchorMax = {0, 1};
    box->transform.pivot = {0, 1};
    box->transform.anchoredPosition = {kLabelMargin, -kLabelMargin};
    box->transform.sizeDelta = {natural.x * 1.2f, natural.y * 1.2f};
    buildLabel_ = canvas;
}

// --- the report -----------------------------------------------------------------------------------

void Report::StartReport() {
    // inCooldown is true for the whole run and not just the wait after it. RunReport reads
    // addresses_ without a check of its own, so this test has to stay.
    if (inCooldown || !addresses_) return;
    StartCoroutine(RunReport());
}

platform::Routine Report::RunReport() {
    ++run_;
    inCooldown = true;
    showBuildNumber = true;
    ShowWrapper(false);
    filesUploaded = 0;
    failed_ = false;
    storedNames_ = {};
    SyncBuildLabel();
    // The label must be drawn and the button gone before the capture, so the picture is taken only
    // when this frame has ended.
    co_await platform::WaitForEndOfFrame{};

    const bool shot = TakeScreenshot();
    showBuildNumber = false;
    SyncBuildLabel();
    if (!shot) {
        Fail("the screen could not be captured");
        co_return;
    }
    // Neither write is checked here: a file that is missing afterwards is uploaded empty and does
    // not end the report.
    WriteSaveText();
    WriteLogFile();

    for (int index = 0; index < ReportPlan::kFileCount; ++index) {
        // Set before the call, so that an answer arriving during Upload is not overwritten and the
        // loop left waiting for good.
        uploading = true;
        Upload(index);
        while (uploading) co_await platform::NextFrame{};
        if (failed_) co_return;
    }

    platform::Debug::Log("Finished Uploading");
    ReportPlan::FormValues values;
    values.userName = ReportPlan::SafeUserName(platform::SystemInfo::deviceUserName());
    values.buildVersion = BuildVersion;
    values.screenshot = uploadPath + storedNames_[0];
    values.save = uploadPath + storedNames_[1];
    values.log = uploadPath + storedNames_[2];
    const auto& game = DataManager::Instance().CurrentGame;
    values.seed = game ? game->config.randomSeed : -1;
    const std::string form = ReportPlan::FormAddress(addresses_->form, values);
    platform::Debug::Log(form);
    platform::Application::OpenURL(form);
    co_await Cooldown();
}

platform::Routine Report::Cooldown() {
    // Real seconds: a paused match (time scale 0) must not keep the button away.
    co_await platform::WaitForSecondsRealtime(ReportPlan::kCooldownSeconds);
    inCooldown = false;
    ShowWrapper(true);
}

// Returns false when there is no capture hook, the picture is empty, or encoding or writing fails.
// The file names change only once the JPEG exists; before that they still hold the previous
// report's names.
bool Report::TakeScreenshot() {
    platform::Engine& engine = platform::Engine::Current();
    platform::Picture picture = engine.captureScreen ? engine.captureScreen() : platform::Picture{};
    if (picture.empty()) return false;
    const ReportPlan::Size size = ReportPlan::ScreenshotSize(picture.width, picture.height);
    if (size.width != picture.width || size.height != picture.height)
        ScreenshotExt::Scale(picture, size.width, size.height, ScreenshotExt::FilterMode::Trilinear);
    const auto jpeg = platform::EncodeJpeg(picture, ReportPlan::kJpegQuality);
    if (!jpeg) return false;

    // One clock reading names all three files, so they share a base such as
    // "player-18-12-2026-09-43-25" and can be told to belong together.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now());
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::string user = ReportPlan::SafeUserName(platform::SystemInfo::deviceUserName());
    const ReportPlan::FileNames names =
        ReportPlan::FilesFor(ReportPlan::BaseName(user, ReportPlan::DateText(local)));
    screenName = names.screen;
    saveFileName = names.save;
    logFileName = names.log;
    return platform::Files::WriteAtomic(InDataFolder(screenName), *jpeg, kPrivate);
}

// The save string is asked for only in the gameplay scene; elsewhere the file holds the word
// "unavailable", so three files are still sent.
void Report::WriteSaveText() {
    const bool inMatch =
        platform::SceneManager::GetActiveScene().buildIndex() == Scenes::Index(ZEVScenes::Gameplay);
    const std::string text = inMatch ? DataManager::Instance().GetSaveString() : "unavailable";
    platform::Files::WriteAtomic(InDataFolder(saveFileName), text, kPrivate);
}

// Each early return leaves no log file under logFileName, which Upload then turns into an empty
// upload.
void Report::WriteLogFile() {
    const fs::path source = MobileLogger::LogPath() / MobileLogger::kFileName;
    const fs::path copy = MobileLogger::LogPath() / "Player-copy.log";
    // SaveToFile has to run before the file is looked for and read, or the report would miss what
    // it writes.
    MobileLogger::SaveToFile();
    if (!platform::Files::Exists(source)) {
        platform::Debug::Log("Player log " + source.string() + " not found.");
        return;
    }
    // Read from a copy: the device log may be rewritten while the report reads it.
    if (auto original = platform::Files::ReadAllText(source))
        platform::Files::WriteAtomic(copy, *original, kPrivate);
    auto text = platform::Files::Exists(copy) ? platform::Files::ReadAllText(copy) : std::nullopt;
    if (!text) {
        platform::Debug::Log("Player log " + source.string() + " could not be copied to " + copy.string() +
                             ".");
        return;
    }
    // The cut comes before the compression, so the limit of 100,000 characters applies to the
    // plain text and not to the packed size.
    const auto gzip = platform::GzipCompress(StringExt::TruncateLeft(*text, ReportPlan::kLogCharacters),
                                             ReportPlan::kGzipLevel);
    if (!gzip || !platform::Files::WriteAtomic(InDataFolder(logFileName), *gzip, kPrivate)) return;
    platform::Debug::Log("Attaching logfile " + logFileName + " zipped to " + std::to_string(gzip->size()) +
                         " bytes ...");
}

void Report::Upload(int index) {
    const std::string& name = index == 0 ? screenName : index == 1 ? saveFileName : logFileName;
    // A log that could not be written goes as an empty file, so the report still arrives.
    const std::string bytes = platform::Files::ReadAllText(InDataFolder(name)).value_or("");
    // The shared client answers after this report may be gone: only a living report hears it.
    platform::Ref<Report> self(this);
    // The callback keeps the number of its own run. If run 4 is abandoned, run_ becomes 5 and the
    // late answer carrying 4 is dropped; the inCooldown test drops one that comes after Fail,
    // which leaves the number as it is.
    const uint32_t run = run_;
    WebServices::Client().PostForm(
        addresses_->upload, {}, {platform::FormFile{"file", name, ReportPlan::ContentTypeOf(index), bytes}},
        [self, run, index](const platform::WebResponse& response) {
            Report* report = self.Get();
            if (report && report->run_ == run && report->inCooldown) report->OnUploaded(index, response);
        });
}

// The local file is deleted on success and failure alike, and filesUploaded counts each answer
// heard.
void Report::OnUploaded(int index, const platform::WebResponse& response) {
    const std::string& name = index == 0 ? screenName : index == 1 ? saveFileName : logFileName;
    if (platform::Files::Exists(InDataFolder(name))) platform::Files::Delete(InDataFolder(name));
    ++filesUploaded;
    if (response.ok()) {
        platform::Debug::Log("uploaded " + std::to_string(filesUploaded) + "/" +
                             std::to_string(ReportPlan::kFileCount));
        storedNames_[static_cast<size_t>(index)] = ReportPlan::StoredName(response.body).value_or(name);
    } else {
        Fail("the upload of " + name + " failed: " + response.errorText);
    }
    // Cleared last, so the waiting routine finds failed_ or the stored name already set.
    uploading = false;
}

void Report::Fail(const std::string& why) {
    failed_ = true;
    AppLog::Warning("Report: " + why + "; the report is not sent");
    DeleteFiles();
    inCooldown = false;
    ShowWrapper(true);
    if (MenuLogic* menu = MenuLogic::Instance()) {
        menu->OpenInfoStringPopup(kFailedKey);
        return;
    }
    // Outside the menu the report shows its own popup over its screen.
    const GameObject* popupTemplate = platform::Resources::Load<GameObject>(MenuLogic::kGenericPopup);
    if (!popupTemplate) return;
    GameObject* popup = platform::Object::Instantiate(*popupTemplate, &gameObject().root());
    platform::Ref<GameObject> handle(popup);
    auto close = [handle] { platform::Object::Destroy(handle.Get()); };
    PopupSetup setup;
    setup.title = "DEBUG";
    setup.description = kFailedKey;
    setup.confirm = "POPUP_BTN_OK";
    if (auto* generic = popup->GetComponent<GenericPopup>())
        generic->Init(close, close, setup, true, false, false);
}

void Report::Abandon() {
    // After the third answer the count is 3, so closing the screen during the cooldown logs no
    // warning.
    if (filesUploaded < ReportPlan::kFileCount)
        AppLog::Warning("Report: its screen closed before it was sent");
    ++run_;  // an upload still on its way is not heard
    DeleteFiles();
    inCooldown = false;
    uploading = false;
    // The routine may have been stopped between raising the label and lowering it, so the flag is
    // reset here.
    showBuildNumber = false;
    SyncBuildLabel();
    ShowWrapper(addresses_.has_value());
}

void Report::DeleteFiles() {
    for (const std::string* name : {&screenName, &saveFileName, &logFileName}) {
        // Names are empty until the first screenshot, and an empty name would stand for the data
        // folder itself.
        if (!name->empty() && platform::Files::Exists(InDataFolder(*name)))
            platform::Files::Delete(InDataFolder(*name));
    }
}

// --- utilities ------------------------------------------------------------------------------------

std::string Report::Md5Sum(std::string_view text) {
    return platform::crypto::Md5Hex(text);
}

std::string Report::Base64Encode(std::string_view text) {
    return platform::crypto::Base64Encode(text);
}

// An empty result is ambiguous on its own: error is set for invalid text and cleared for valid
// text, so check error to tell them apart.
std::string Report::Base64Decode(std::string_view text, std::string& error) {
    auto decoded = platform::crypto::Base64Decode(text);
    if (!decoded) {
        error = "the text is not valid Base64";
        return {};
    }
    error.clear();
    return *decoded;
}

std::string Report::ConvertEncodedState(std::string_view text) {
    std::string ignored;
    return Base64Decode(text, ignored);
}
