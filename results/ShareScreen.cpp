/*
 * Binds the card's buttons for one finished match and, on request, turns the screen into a PNG for
 * the share sheet. Init must run first, since it connects the share button to the Share coroutine.
 * Share flips the share-only objects, waits for the frame to be drawn, writes the picture and
 * flips them back, whether or not the writing worked.
 */
#include "results/ShareScreen.h"

#include "app/LocalizationManager.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/services/ShareSheet.h"

using namespace ResultButtonsView;

namespace {

void LogResult(const std::string& result, const std::string& app) {
    platform::Debug::Log("Share result: " + result + ", selected app: " + app);
}

// The screen as RGB24, written as PNG; false when either step fails.
bool WritePicture(const std::filesystem::path& path) {
    platform::Engine& engine = platform::Engine::Current();
    // The capture hook is optional. Without one the empty picture takes the same failure path as a
    // failed capture.
    platform::Picture picture = engine.captureScreen ? engine.captureScreen() : platform::Picture{};
    if (picture.empty() || !picture.valid()) {
        platform::Debug::LogWarning("Share: the screen could not be captured");
        return false;
    }
    if (picture.format != platform::PixelFormat::RGB24)
        picture = platform::ConvertPicture(picture, platform::PixelFormat::RGB24);
    const std::optional<std::string> png = platform::EncodePng(picture);
    if (!png) {
        platform::Debug::LogWarning("Share: the picture could not be encoded");
        return false;
    }
    // The folder has to exist before the file is written into it. The file itself is readable and
    // writable by its owner only.
    platform::Files::CreateDirectory(path.parent_path());
    return platform::Files::WriteAtomic(
        path, *png, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace

std::filesystem::path ShareScreen::PicturePath() {
    return platform::Application::temporaryCachePath() / kPictureName;
}

void ShareScreen::Init(const Snapshot& snapshot, std::function<void()> back,
                       IMatchController& matchController) {
    // Set before the action bindings below, which are handed this pointer.
    bridge = &matchController;
    platform::Ref<ShareScreen> self(this);
    Rebind(showUsernameButton, *this, [self] {
        if (self) self->showUsername = !self->showUsername;
    });
    const ResultButtons::Plan plan = ResultButtons::ShareCard(CurrentContext());
    actions.BindInvite(plan, *this, snapshot, bridge);
    Rebind(backButton, *this, [back] {
        if (back) back();
    });
    SetShown(shareButton, plan.share);
    Rebind(shareButton, *this, [self] {
        if (self) self->StartCoroutine(self->Share());
    });
    actions.BindRetries(plan, *this, bridge);
    actions.BindLeaderboards(plan, *this, kLeaderboardPage, back, bridge);
    // Moved only here, after the back button and the leaderboards have taken their copies. An
    // earlier move would leave them an empty function.
    onBack = std::move(back);
    if (snapshot) scores.Show(ResultCard::Plan(*snapshot));
    gameObject().SetActive(true);
}

// Each object is toggled, not set, so calls must come in pairs to restore the card.
void ShareScreen::FlipShareOnly() {
    for (const auto& node : shareOnlyGos)
        if (node) node->SetActive(!node->activeSelf());
}

platform::Routine ShareScreen::Share() {
    FlipShareOnly();
    // The flip has to be rendered before the capture, or the picture would show the card as it
    // was.
    co_await platform::WaitForEndOfFrame{};
    const std::filesystem::path path = PicturePath();
    if (!WritePicture(path)) {
        FlipShareOnly();
        LogResult(platform::ShareSheet::kFailed, platform::ShareSheet::kNoApp);
        co_return;
    }
    platform::ShareSheet::Share(path, kSubject, LocalizationManager::LocalizedString(kMessageKey), LogResult);
    FlipShareOnly();
}
