/*
 * Holds the player's session in one component that outlives scene changes and answers static
 * questions about it from anywhere. Awake claims the instance, Start begins the login and the
 * event loop, and OnDestroy gives the instance up. Two sessions stand side by side: the live one
 * (playFabSes), set through SetLiveSession so that LoginState follows it, and the legacy one
 * (ses), which supplies the rating and the guest flag. The shared resend back-off and the
 * device-link calls complete the facade.
 */
#include "backend/OnlineManager.h"

#include <cmath>

#include "app/LoginState.h"
#include "app/ZEVAchievementManager.h"
#include "backend/CallRunner.h"
#include "backend/Device.h"
#include "backend/events/EventMessageSource.h"
#include "platform/Debug.h"

OnlineManager::playFabSession::playFabSession(const nlohmann::json& values) {
    if (!values.is_object()) return;
    // A key that is absent or not a string leaves the field at its default. The field type is
    // generic because avatarCode is an optional string while the other two are plain strings.
    auto text = [&](const char* key, auto& field) {
        auto it = values.find(key);
        if (it != values.end() && it->is_string()) field = it->template get<std::string>();
    };
    text("UserID", playFabId);
    text("Username", displayName);
    text("AvatarCode", avatarCode);
    if (auto it = values.find("EntityKey"); it != values.end() && it->is_object()) authToken = *it;
}

void OnlineManager::Session::UpdateSessionData(const std::string& newUsername) {
    displayName = newUsername;
    userName = newUsername;
}

bool OnlineManager::finishedLogin() {
    return LoginState::finishedLogin;
}

void OnlineManager::finishedLogin(bool value) {
    LoginState::finishedLogin = value;
}

// --- lifecycle ---------------------------------------------------------------------------------------

void OnlineManager::Awake() {
    // Start and OnDestroy repeat this comparison, so a surplus copy neither logs in nor releases
    // the instance of the first one.
    if (Instance() && Instance() != this) {
        Object::Destroy(&gameObject());
        return;
    }
    instance_ = platform::Ref<OnlineManager>(this);
    Object::DontDestroyOnLoad(&gameObject());
    // UpdateZEVTrophies needs the lambda: its second parameter has a default value, and a default
    // is not part of a function's type.
    ZEVAchievementManager::trophySync = {&OnlineManager::HasAuthenticatedPlayer,
                                         [](const TrophyFlags& flags) { UpdateZEVTrophies(flags); }};
    platform::Debug::Log("GET INSTANCE");
    ses.reset();
}

void OnlineManager::Start() {
    if (Instance() != this) return;
    StartUpLogin();
    StartCoroutine(EventMessageSource::Run());
}

void OnlineManager::OnDisable() {
    platform::Debug::LogWarning("OnlineManager - Disabled");
    if (FetchCo) {
        StopCoroutine(FetchCo);
        FetchCo = {};
    }
}

void OnlineManager::OnDestroy() {
    if (Instance() == this) {
        instance_.Reset();
        LoginState::SignedOut();
    }
}

// --- who is logged in ---------------------------------------------------------------------------------

std::shared_ptr<OnlineManager::playFabSession> OnlineManager::LiveSession() {
    // The caller gets shared ownership, so a session it is working with stays valid even if a
    // logout drops it meanwhile.
    OnlineManager* facade = Instance();
    return facade ? facade->playFabSes : nullptr;
}

bool OnlineManager::SetLiveSession(std::shared_ptr<playFabSession> session) {
    OnlineManager* facade = Instance();
    if (!facade) return false;
    facade->playFabSes = std::move(session);
    // Tests the stored pointer, because the parameter has been moved from. A null session is a
    // logout.
    if (facade->playFabSes)
        LoginState::SignedIn(facade->playFabSes->playFabId);
    else
        LoginState::SignedOut();
    return true;
}

bool OnlineManager::HasAuthenticatedPlayer() {
    return LiveSession() != nullptr;
}

std::optional<std::string> OnlineManager::AuthenticatedPlayerId() {
    auto session = LiveSession();
    return session ? std::optional<std::string>(session->playFabId) : std::nullopt;
}

std::optional<std::string> OnlineManager::AuthenticatedPlayFabID() {
    return AuthenticatedPlayerId();
}

std::optional<std::string> OnlineManager::AuthenticatedDisplayedName() {
    auto session = LiveSession();
    return session ? std::optional<std::string>(session->displayName) : std::nullopt;
}

std::optional<std::string> OnlineManager::AuthenticatedUserName() {
    return AuthenticatedDisplayedName();
}

std::optional<std::string> OnlineManager::AuthenticatedPlayerAvatarCode() {
    auto session = LiveSession();
    return session ? session->avatarCode : std::nullopt;
}

int32_t OnlineManager::AuthenticatedPlayFabExp() {
    auto session = LiveSession();
    return session ? session->exp : 0;
}

std::vector<int32_t> OnlineManager::AuthenticatedPlayFabAllTrophies() {
    auto session = LiveSession();
    return session ? session->playerTrophies : std::vector<int32_t>{};
}

std::vector<int32_t> OnlineManager::AuthenticatedPlayFabSelectedTrophies() {
    auto session = LiveSession();
    // The three -1 stand for having no session. A live session's list is returned as it is, so it
    // is still empty until the login's player-data read has filled it.
    return session ? session->selectedTrophies : std::vector<int32_t>{-1, -1, -1};
}

int32_t OnlineManager::AuthenticatedPlayerELOValue() {
    OnlineManager* facade = Instance();
    // Rating and guest flag come from the legacy session, so a player who has only the live one
    // gets 0 and false.
    return facade && facade->ses ? facade->ses->elo : 0;
}

bool OnlineManager::AuthenticatedAsGuest() {
    OnlineManager* facade = Instance();
    return facade && facade->ses ? facade->ses->isGuest : false;
}

// --- session changes ----------------------------------------------------------------------------------

void OnlineManager::ChangeAvatar(const std::string& newAvatar) {
    if (auto session = LiveSession()) session->avatarCode = newAvatar;
}

void OnlineManager::LogoutPlayFabSes() {
    SetLiveSession(nullptr);
}

void OnlineManager::ChangeSessionData(const std::string& newUsername) {
    OnlineManager* facade = Instance();
    if (facade && facade->ses) facade->ses->UpdateSessionData(newUsername);
}

const OnlineGameConfigurations& OnlineManager::Configuration() {
    static const OnlineGameConfigurations defaults;
    OnlineManager* facade = Instance();
    return facade && facade->gameConfig ? *facade->gameConfig : defaults;
}

// --- resend and device link ---------------------------------------------------------------------------

platform::Routine OnlineManager::WaitForResend(std::function<void()> requestToResend) {
    resending = true;
    // 2 to the power of the counter: 0 gives 1 s, 3 gives 8 s. It is worked out before the wait,
    // since other callers share the counter and may change it meanwhile.
    const float seconds = std::ldexp(1.0f, exponentialTimer);
    co_await platform::WaitForSecondsRealtime(seconds);
    // Raised before the request goes out, so if that is throttled again the next wait is twice as
    // long.
    exponentialTimer += 1;
    platform::Debug::LogWarning("Resending after throttling issue");
    if (requestToResend) requestToResend();
}

namespace {

void DeviceCall(const char* operation, nlohmann::json request, std::function<void()> onCompleted) {
    request["AndroidDeviceId"] = Device::Id();
    // Either handler may be the one that runs, so both share a single stored callback instead of
    // one of them taking it by move.
    auto done = std::make_shared<std::function<void()>>(std::move(onCompleted));
    CallRunner::Call(
        operation, request,
        [done](const nlohmann::json&) {
            if (*done) (*done)();
        },
        [done, operation = std::string(operation)](const CallFailure& failure) {
            platform::Debug::LogError(operation + " failed: " + failure.error.name + " " +
                                      failure.error.message);
            if (*done) (*done)();
        });
}

}  // namespace

void OnlineManager::Link(std::function<void()> onCompleted) {
    DeviceCall("LinkAndroidDeviceID", {{"ForceLink", true}}, std::move(onCompleted));
}

void OnlineManager::Unlink(std::function<void()> onCompleted) {
    DeviceCall("UnlinkAndroidDeviceID", nlohmann::json::object(), std::move(onCompleted));
}
