/*
 * Signs players in at the older event service and runs its account operations. A sign-in sends one
 * request through EventClient, and a successful answer becomes a Session that replaces the one
 * held by the OnlineManager instance. A device login without a display name first goes through two
 * more requests that give the player a guest name. Callbacks run after the session has been
 * updated, so they can rely on its new state. The account operations further down report just an
 * error and leave the session as it is.
 */
#include <unistd.h>

#include <ctime>
#include <limits>
#include <random>

#include "backend/BackendConnection.h"
#include "backend/BackendPopups.h"
#include "backend/Device.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/events/EventClient.h"
#include "backend/events/EventLogText.h"
#include "backend/events/LogEventRequest.h"
#include "platform/Debug.h"

using nlohmann::json;
using Auth = OnlineManager::Authentication;

namespace {

void DropSession() {
    if (OnlineManager* facade = OnlineManager::Instance()) facade->ses.reset();
}

// Replaces the session held before. Without an instance the new session is destroyed when this
// returns.
void KeepSession(std::unique_ptr<OnlineManager::Session> session) {
    if (OnlineManager* facade = OnlineManager::Instance()) facade->ses = std::move(session);
}

// An empty result stands for an answer without errors.
PelkorResult ErrorsOf(const EventAnswer& answer) {
    return answer.HasErrors() ? OnlineManager::checkErrors(answer.Errors()) : std::nullopt;
}

// Posts the error instead of calling back directly, so a refused input reaches the callback by way
// of the connection's queue, as a separate step.
void AnswerLater(PelkorCallback callback, PelkorError kind) {
    BackendConnection::Post([callback = std::move(callback), kind] {
        if (callback) callback(PelkorErrorOccurence(kind));
    });
}

// The answer of a request whose only outcome is its error.
EventClient::Callback ErrorsTo(PelkorCallback callback) {
    return [callback = std::move(callback)](const EventAnswer& answer) {
        PelkorResult error = ErrorsOf(answer);
        if (callback) callback(error);
    };
}

std::optional<int32_t> Int32Of(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // The range is checked before the cast, because converting a double that does not fit an
    // int32_t is undefined. 3000000000 gives nullopt, while 1200.7 is cut to 1200.
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(number);
}

std::string GuestName() {
    // The generator is static, so it is seeded once and later names continue the same sequence.
    static std::mt19937 random{std::random_device{}()};
    // Both bounds are included, which keeps the number at five digits, from Guest10000 to
    // Guest99998. Nothing here checks whether a name is already taken.
    return "Guest" + std::to_string(std::uniform_int_distribution<int>(10000, 99998)(random));
}

json GameTagData(std::initializer_list<std::pair<const std::string, json>> more = {}) {
    json data = {{"game_tag", OnlineManager::Configuration().gameTag}};
    // Extra entries are written after the game tag, so one with the key "game_tag" would replace
    // it.
    for (const auto& [key, value] : more) data[key] = value;
    return data;
}

// The answer of a connect or a login with credentials: the session on success, the mapped error else.
void TakeAuthentication(const EventAnswer& answer, const PelkorCallback& callback) {
    PelkorResult error;
    if (answer.HasErrors()) {
        // A failed sign-in also ends the session that was held before it.
        DropSession();
        error = OnlineManager::checkErrors(answer.Errors());
    } else {
        OnlineManager::AutoAuthenticatedPlayerId(answer.UserId());
        KeepSession(std::make_unique<OnlineManager::Session>(answer));
    }
    if (callback) callback(error);
}

}  // namespace

// Reads the optional script data first and the answer's own fields after it. Script entries that
// are absent leave the members at their defaults.
OnlineManager::Session::Session(const EventAnswer& answer) {
    const json& script = answer.ScriptData();
    if (auto player = script.find("player"); player != script.end() && player->is_object()) {
        if (auto inner = player->find("scriptData"); inner != player->end() && inner->is_object()) {
            if (auto code = inner->find("avatarCode"); code != inner->end() && code->is_string())
                avatarCode = code->get<std::string>();
            // The player's nested rating is read first and the top-level one after it, so the
            // latter wins: 1200 nested and 1350 on top give 1350. A value that is no number, or
            // does not fit, keeps the rating found so far.
            if (auto found = inner->find("eloFarrow"); found != inner->end())
                elo = Int32Of(*found).value_or(elo);
        }
    }
    if (auto found = script.find("eloFarrow"); found != script.end()) elo = Int32Of(*found).value_or(elo);
    if (auto found = script.find("userName"); found != script.end() && found->is_string())
        userName = found->get<std::string>();
    // Only the JSON boolean true marks a guest; an entry of another type, such as the text "true",
    // gives false.
    if (auto found = script.find("guest"); found != script.end())
        isGuest = found->is_boolean() && found->get<bool>();
    playerId = answer.UserId();
    displayName = answer.DisplayName();
    authToken = answer.AuthToken();
    data = answer.data;
    platform::Debug::Log("#PELKOR# NEW SESSION [ userId : " + playerId + " | displayName : " + displayName +
                         " ]");
}

// Finishes after one request when the login fails or the player already has a display name.
// Otherwise it generates a guest name, sends it in two requests, one after the other, and keeps
// the session when both have succeeded. The callback gets the device login's answer in all of
// these cases.
void OnlineManager::AuthenticateDevice(AuthenticationCallback callback) {
    const json request = {{"deviceId", Device::Id()},
                          {"deviceOS", "ANDROID"},
                          {"scriptData", GameTagData({{"guest", "true"}})}};
    EventClient::Send(EventClient::kDeviceLogin, request, [callback](const EventAnswer& answer) {
        if (answer.HasErrors() || !answer.DisplayName().empty()) {
            PelkorResult error;
            if (answer.HasErrors()) {
                DropSession();
                error = checkErrors(answer.Errors());
            } else {
                AutoAuthenticatedPlayerId(answer.UserId());
                KeepSession(std::make_unique<Session>(answer));
            }
            if (callback) callback(answer, error);
            platform::Debug::Log("#PELKOR# DEVICE name : " + answer.DisplayName());
            return;
        }
        const std::string name = GuestName();
        platform::Debug::Log("#PELKOR# NO displayname found. Updating to " + name);
        // The session is not kept yet: the two requests carry the answer's own ticket.
        const std::string ticket = answer.AuthToken();
        // Shared by both naming requests. The callback gets the login's answer together with the
        // error of the request that failed, so the answer alone does not show the failure.
        auto failed = [callback, answer](const EventAnswer& failure) {
            PelkorResult error = checkErrors(failure.Errors());
            DropSession();
            if (callback) callback(answer, error);
        };
        // The second request is sent from the first one's answer, so a failure of the first stops
        // the chain. If the second fails, the first is not undone.
        LogEventRequest_update_player_info().Set_displayName(name).Send(
            [callback, answer, name, ticket, failed](const EventAnswer& updated) {
                if (updated.HasErrors()) return failed(updated);
                EventClient::Send(
                    EventClient::kChangeDetails, {{"displayName", name}},
                    [callback, answer, name, failed](const EventAnswer& changed) {
                        if (changed.HasErrors()) return failed(changed);
                        platform::Debug::Log("#PELKOR# gsUpdateResponse : " + EventLogJson(changed.data));
                        auto session = std::make_unique<Session>(answer);
                        // The login's answer still has an empty display name, so the session built
                        // from it needs the new name set by hand.
                        session->displayName = name;
                        KeepSession(std::move(session));
                        if (callback) callback(answer, std::nullopt);
                    },
                    ticket);
            },
            ticket);
    });
}

void OnlineManager::AuthenticateTestPlayer(int32_t testPlayerIndex, EventCallback callback) {
    const auto& players = Configuration().testPlayers;
    // An index outside the list returns without a request and without calling the callback. With
    // three test players the valid indexes are 0 to 2.
    if (testPlayerIndex < 0 || static_cast<size_t>(testPlayerIndex) >= players.size()) return;
    const auto& player = players[static_cast<size_t>(testPlayerIndex)];
    const json request = {
        {"userName", player.username}, {"password", player.password}, {"scriptData", GameTagData()}};
    EventClient::Send(EventClient::kPasswordLogin, request, [callback](const EventAnswer& answer) {
        platform::Debug::Log("#PELKOR# authenticationCallback : " + EventLogJson(answer.data));
        if (answer.HasErrors()) {
            DropSession();
        } else {
            platform::Debug::Log("#PELKOR# AUTH wUSER_ID : " + answer.UserId() +
                                 " [ displayName : " + answer.DisplayName() + " ]");
            KeepSession(std::make_unique<Session>(answer));
        }
        // The callback gets the raw answer with its errors unmapped, after the session has been
        // kept or dropped.
        if (callback) callback(answer);
    });
}

void OnlineManager::AuthenticateCustomPlayerFromScriptableObject(AuthenticationCallback callback) {
    if (Configuration().testPlayers.empty()) return;
    const auto& player = Configuration().customPlayerAuthentication;
    const json request = {
        {"userName", player.username}, {"password", player.password}, {"scriptData", GameTagData()}};
    EventClient::Send(EventClient::kPasswordLogin, request, [callback](const EventAnswer& answer) {
        platform::Debug::Log("#PELKOR# Auth response : " + EventLogJson(answer.data));
        PelkorResult error;
        if (answer.HasErrors()) {
            platform::Debug::Log("#PELKOR# CREATION ERROR : " + EventLogJson(answer.data));
            const json& errors = answer.Errors();
            // Only the error text "timeout" is mapped here; other failures must be read from the
            // answer, which the callback also gets. The object check comes first because value()
            // throws on JSON that is not an object.
            if (errors.is_object() && errors.value("error", json()) == json("timeout"))
                error = PelkorErrorOccurence(PelkorError::TIMEOUT);
        } else {
            AutoAuthenticatedPlayerId(answer.UserId());
            KeepSession(std::make_unique<Session>(answer));
        }
        if (callback) callback(answer, error);
    });
}

void OnlineManager::handleMessageReceived(const json& message) {
    // A message that is not an object gets an empty type and id; it is still logged below.
    const std::string type = message.is_object() ? message.value("type", "") : "";
    if (type == "sessionTerminated") {
        platform::Debug::Log("#PELKOR# SessionTerminatedMessage");
        // Logout is a routine and needs the instance to run on, so without one the message is just
        // logged. Its callback shows a popup if the logout itself fails.
        if (OnlineManager* facade = Instance())
            facade->StartCoroutine(Authentication::Logout([](PelkorResult error) {
                if (error) BackendPopups::ShowNetworkingError(error->type);
            }));
    }
    const std::string id = message.is_object() ? message.value("messageId", "") : "";
    platform::Debug::Log("#PELKOR# handleMessageReceived : " + id + " [" + EventLogJson(message) + "]");
}

void OnlineManager::GetPlayerInfo() {
    // No callback is passed, so the caller learns nothing of the answer.
    EventClient::Send(EventClient::kAccountDetails, json::object(), nullptr);
}

std::string OnlineManager::getDeviceName() {
    char host[256] = {};
    // The buffer starts zeroed and its last byte is kept out of the call, so the name stays
    // terminated even when it is cut. A failed call and an empty host name both give "<unknown>".
    std::string name = ::gethostname(host, sizeof host - 1) == 0 && host[0] ? host : "<unknown>";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%S", &local);
    // The time stamp is appended to an unknown name and takes the place of "n/a". A real host name
    // is returned without it and so does not change with the time.
    if (name == "<unknown>") return name + stamp;
    if (name == "n/a") return stamp;
    return name;
}

// --- account operations of the older backend ------------------------------------------------------------

PelkorResult Auth::ConvertFromGuest(const std::string& username, const std::string& displayName,
                                    const std::string& password, const std::string& email,
                                    PelkorCallback callback) {
    platform::Debug::Log("CONVERT FROM GUESS");
    // Refused input is reported twice, at once as the return value and later through the callback,
    // and no request is sent. An empty return value means only that the request went out; its
    // outcome comes through the callback.
    if (auto refused = SignUpInputError(username, password, email)) {
        AnswerLater(std::move(callback), *refused);
        return PelkorErrorOccurence(*refused);
    }
    // Conversion shares its event with ChangeDetails; the "action" in the script data, "convert"
    // here and "change" there, tells the two apart.
    const json request = {{"userName", username},
                          {"displayName", displayName},
                          {"newPassword", password},
                          {"scriptData", {{"action", "convert"}, {"guest", "false"}, {"email", email}}}};
    EventClient::Send(EventClient::kChangeDetails, request, ErrorsTo(std::move(callback)));
    return std::nullopt;
}

void Auth::ResetPassword(const std::string& token, const std::string& newPassword, PelkorCallback callback) {
    platform::Debug::Log("RESET PASSWORD");
    // The token is checked before the password, so when both are empty the missing token is
    // reported.
    if (token.empty()) return AnswerLater(std::move(callback), PelkorError::LOGIN_MISSING_FIELD_TOKEN);
    if (newPassword.empty())
        return AnswerLater(std::move(callback), PelkorError::LOGIN_MISSING_FIELD_PASSWORD);
    // The reset travels as a password login with empty credentials; the token and the new password
    // are in the script data.
    const json request = {
        {"userName", ""},
        {"password", ""},
        {"scriptData", {{"action", "resetPassword"}, {"token", token}, {"password", newPassword}}}};
    EventClient::Send(EventClient::kPasswordLogin, request, ErrorsTo(std::move(callback)));
}

void Auth::ChangeDetails(const std::string& username, const std::string& displayName,
                         PelkorCallback callback) {
    const json request = {{"userName", username},
                          {"displayName", displayName},
                          {"scriptData", {{"action", "change"}, {"guest", "false"}}}};
    // Nothing is checked before sending, and a session already held keeps its old display name.
    EventClient::Send(EventClient::kChangeDetails, request, ErrorsTo(std::move(callback)));
}

void Auth::LoginWithSteam(const std::string& sessionTicket, PelkorCallback callback) {
    const json request = {{"sessionTicket", sessionTicket},
                          {"syncDisplayName", false},
                          {"scriptData", GameTagData({{"guest", "false"}})}};
    // The callback is captured by copy because the answer arrives after this method has returned.
    EventClient::Send(EventClient::kPlatformConnect, request, [callback](const EventAnswer& answer) {
        platform::Debug::Log("#PELKOR# authenticationCallback : " + EventLogJson(answer.data));
        TakeAuthentication(answer, callback);
    });
}

void Auth::Login(const std::string& accessToken, PelkorCallback callback) {
    const json request = {
        {"accessToken", accessToken}, {"syncDisplayName", false}, {"scriptData", GameTagData()}};
    // Shares TakeAuthentication with the Steam login, so both keep or drop the session in the same
    // way.
    EventClient::Send(EventClient::kSocialConnect, request,
                      [callback](const EventAnswer& answer) { TakeAuthentication(answer, callback); });
}
