/*
 * Turns an address and a password into a live session, and covers registration, password recovery,
 * account deletion, logout and the automatic login at start. A login is a chain of asynchronous
 * calls: Login, then RepairName if the profile has no name, then StartSession, which starts the
 * player-data read, publishes the session and reads the avatar; the avatar read's outcome is what
 * finally answers the caller. The reads hold the session weakly, so a late answer cannot revive
 * one that was dropped. Many paths set finishedLogin, which only says that the first attempt is
 * over, not that it succeeded.
 */
#include "backend/OnlineManagerAuthentication.h"

#include <algorithm>

#include "app/DataManager.h"
#include "app/RememberedLogin.h"
#include "app/Utf8.h"
#include "backend/BackendConnection.h"
#include "backend/BackendPopups.h"
#include "backend/CallRunner.h"
#include "backend/JsonRead.h"
#include "backend/LeaderboardManager.h"
#include "backend/LogText.h"
#include "backend/NotificationManager.h"
#include "platform/Debug.h"

using nlohmann::json;
using Auth = OnlineManager::Authentication;

namespace {

using LiveSession = OnlineManager::playFabSession;

constexpr const char* kErrorTitle = "POPUP_ERROR_TITLE";
constexpr const char* kBadFormat = "ONLINE_ERROR_LOGIN_EMAIL_BAD_FORMAT";

// Lets the functions here accept an empty callback: calling an empty std::function would throw.
void Answer(const PelkorCallback& callback, PelkorResult result) {
    if (callback) callback(result);
}

// For answers that need no call: they still wait for the main loop.
void AnswerLater(PelkorCallback callback, PelkorError kind) {
    BackendConnection::Post(
        [callback = std::move(callback), kind] { Answer(callback, PelkorErrorOccurence(kind)); });
}

PelkorResult Error(PelkorError kind) {
    return PelkorErrorOccurence(kind);
}

// Counts decoded characters rather than bytes, so that accented names are measured fairly: "Zoé"
// takes 4 bytes but counts as 3 and passes the minimum of 3 for a name.
size_t Characters(const std::string& text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += Utf8::Decode(text, at).length) ++count;
    return count;
}

std::string Describe(const CallFailure& failure) {
    return failure.error.message + " (" + std::to_string(failure.error.code) + " " + failure.error.name + ")";
}

// The player-data read of a login, beside the avatar read: fills the session and writes the three keys a
// new account lacks. Its outcome reaches no callback; a session dropped meanwhile is left alone.
void ReadPlayerData(std::weak_ptr<LiveSession> weak) {
    platform::Debug::Log("SET INIT PLAYER DATA");
    CallRunner::Call(
        "GetUserData", json::object(),
        [weak](const json& answer) {
            int32_t experience = 0;
            OnlineManager::allPlayerTrophies trophies;
            OnlineManager::selectedTrophiesData selected;
            // Locked once for the whole handler, so the session cannot vanish between two
            // assignments. When it is already gone, the values are still read, because the write
            // further down depends on them and not on the session.
            auto live = weak.lock();
            const auto exp = JsonRead::OptionalText(answer, {"Data", "exp", "Value"});
            const auto owned = JsonRead::OptionalText(answer, {"Data", "playerTrophies", "Value"});
            const auto shown = JsonRead::OptionalText(answer, {"Data", "selectedTrophies", "Value"});
            // Text that is not a number counts as 0 experience.
            if (exp) experience = JsonRead::Int(*exp).value_or(0);
            if (owned) {
                trophies = JsonRecord::Read<OnlineManager::allPlayerTrophies>(*owned).value_or(trophies);
                if (live) live->playerTrophies = trophies.playerTrophies;
            }
            if (shown) {
                selected = JsonRecord::Read<OnlineManager::selectedTrophiesData>(*shown).value_or(selected);
                if (live) live->selectedTrophies = {selected.trophie1, selected.trophie2, selected.trophie3};
            }
            // One missing key causes all three to be written: those found go back with the value
            // just read, the others with their defaults. An account holding only exp "40" is
            // written as "40", an empty trophy list and three places of -1.
            if (!exp || !owned || !shown) {
                json data = {{"exp", std::to_string(experience)},
                             {"playerTrophies", JsonRecord::Write(trophies)},
                             {"selectedTrophies", JsonRecord::Write(selected)}};
                // Needed for a missing record: the assignment above ran only if there was one, and
                // without this the session's list would stay empty instead of holding three -1.
                if (live) live->selectedTrophies = {selected.trophie1, selected.trophie2, selected.trophie3};
                CallRunner::Call(
                    "UpdateUserData", {{"Data", data}, {"Permission", "Public"}},
                    [](const json&) {
                        platform::Debug::Log("SUCESS SEND DATA");
                        OnlineManager::finishedLogin(true);
                    },
                    [](const CallFailure&) {
                        platform::Debug::Log("FAILED SEND DATA");
                        OnlineManager::finishedLogin(true);
                    });
            }
            if (live) live->exp = experience;
            // Does not wait for the write started above; that call sets the flag again when it
            // answers, which changes nothing.
            OnlineManager::finishedLogin(true);
        },
        [](const CallFailure&) {
            platform::Debug::Log("FAILED SEND DATA");
            OnlineManager::finishedLogin(true);
        });
}

void ReadAvatar(std::weak_ptr<LiveSession> weak, const std::string& playerId, PelkorCallback callback) {
    CallRunner::Call(
        "GetUserPublisherData", {{"PlayFabId", playerId}},
        [weak, callback](const json& answer) {
            // "0" is the avatar of a player without a stored code, and it also stays when the
            // stored code is empty.
            std::string code = "0";
            if (auto found = JsonRead::OptionalText(answer, {"Data", "AvatarID", "Value"})) {
                if (found->empty()) {
                    platform::Debug::LogError("AVATAR - COULD NOT FETCH AVATAR");
                } else {
                    code = *found;
                    platform::Debug::LogWarning("AVATAR - AVATAR FETCHED - " + code);
                }
            }
            // The remembered avatar is changed only while the session still exists, so an answer
            // that arrives after a logout does not touch the preference.
            if (auto live = weak.lock()) {
                live->avatarCode = code;
                DataManager::GamePlayerPrefs::LastAvatarOnline(JsonRead::Int(code).value_or(0));
            }
            Answer(callback, std::nullopt);
            OnlineManager::finishedLogin(true);
        },
        [callback](const CallFailure& failure) {
            // The player stays logged in; only a refused read forgets the remembered pair, a dead
            // connection does not.
            if (failure.IsRefusal()) RememberedLogin::Clear();
            platform::Debug::Log("FAIL CHANGE AVATAR");
            Answer(callback, std::nullopt);
            OnlineManager::finishedLogin(true);
        });
}

void StartSession(const json& login, const std::string& name, const PelkorCallback& callback) {
    OnlineManager::finishedLogin(true);
    const std::string playerId = JsonRead::Text(login, {"PlayFabId"});
    json entity = json::object();
    if (const json* found = JsonRead::Find(login, {"EntityToken", "Entity"}); found && found->is_object())
        entity = *found;
    // The keys must match those the session's constructor looks up. It skips what it does not
    // find, so a misspelled key would leave the field empty without any error.
    auto session =
        std::make_shared<LiveSession>(json{{"UserID", playerId}, {"EntityKey", entity}, {"Username", name}});
    // Only a weak reference is handed over. If publishing the session fails below, nothing else
    // owns it and it is gone once this function returns.
    ReadPlayerData(session);
    if (!OnlineManager::SetLiveSession(session)) {
        platform::Debug::LogError("Login - no backend facade keeps the session");
        Answer(callback, Error(PelkorError::GENERIC));
        return;
    }
    NotificationManager::RegisterPush();
    // The callback travels with this read alone, so the caller hears of the login once the session
    // is live and the avatar is settled. The player data may arrive before or after that.
    ReadAvatar(session, playerId, callback);
}

// A profile without a display name takes the one kept in publisher data, else the account's user name.
void RepairName(const json& login, PelkorCallback callback) {
    // Two calls in a row: read the kept name, then store the chosen one as display name. The
    // session starts only after the store succeeded; a failure of either call answers the caller
    // with an error and leaves no session.
    CallRunner::Call(
        "GetUserPublisherData", {{"Keys", {"DisplayName"}}},
        [login, callback](const json& answer) {
            std::string chosen = JsonRead::Text(answer, {"Data", "DisplayName", "Value"});
            if (chosen.empty())
                chosen = JsonRead::Text(login, {"InfoResultPayload", "AccountInfo", "Username"});
            CallRunner::Call(
                "UpdateUserTitleDisplayName", {{"DisplayName", chosen}},
                [login, chosen, callback](const json&) { StartSession(login, chosen, callback); },
                [callback](const CallFailure& failure) {
                    Answer(callback, Error(failure.Or(PelkorError::INVALID)));
                });
        },
        [callback](const CallFailure& failure) {
            Answer(callback, Error(failure.Or(PelkorError::INVALID)));
        });
}

}  // namespace

bool Auth::IsMailAddress(const std::string& email) {
    if (email.size() > 254) return false;
    // The bytes are unsigned on purpose: as signed values, those of non-ASCII characters could be
    // negative and would fall under the test for blanks and control characters.
    for (unsigned char c : email)
        if (c <= ' ' || c == 0x7F) return false;
    const size_t at = email.find('@');
    // Exactly one @ is allowed, and not in first place.
    if (at == 0 || at == std::string::npos || email.find('@', at + 1) != std::string::npos) return false;
    const std::string domain = email.substr(at + 1);
    const size_t dot = domain.rfind('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < domain.size() &&
           domain.find("..") == std::string::npos;
}

void Auth::Login(const std::string& username, const std::string& psw, PelkorCallback callback) {
    if (username.empty()) return AnswerLater(std::move(callback), PelkorError::LOGIN_MISSING_FIELD_USERNAME);
    if (psw.empty()) return AnswerLater(std::move(callback), PelkorError::LOGIN_MISSING_FIELD_PASSWORD);
    platform::Debug::Log("username : " + MaskEmail(username));
    const json request = {{"Email", username},
                          {"Password", psw},
                          {"TitleId", Configuration().titleId},
                          {"InfoRequestParameters",
                           {{"GetUserData", true},
                            {"GetUserInventory", true},
                            {"GetPlayerProfile", true},
                            {"GetPlayerStatistics", true},
                            {"GetTitleData", true},
                            {"GetUserAccountInfo", true}}}};
    CallRunner::Call(
        "LoginWithEmailAddress", request,
        [callback](const json& answer) {
            platform::Debug::Log("Successful login!");
            Verdax::LeaderboardManager::Init();
            const std::string name =
                JsonRead::Text(answer, {"InfoResultPayload", "PlayerProfile", "DisplayName"});
            // StartSession needs a name to show, so a profile without one takes the detour through
            // RepairName, which calls StartSession itself.
            if (name.empty())
                RepairName(answer, callback);
            else
                StartSession(answer, name, callback);
        },
        [callback](const CallFailure& failure) {
            platform::Debug::Log("Failed: " + Describe(failure));
            OnlineManager::finishedLogin(true);
            // A refusal means the pair was rejected, so it is forgotten and not tried again at the
            // next start. It is answered as a password problem whatever the refusal was. A
            // connection or service failure says nothing about the pair, which is therefore kept,
            // and its own kind is passed on.
            if (failure.IsRefusal()) {
                RememberedLogin::Clear();
                Answer(callback, Error(PelkorError::LOGIN_MISSING_FIELD_PASSWORD));
            } else {
                Answer(callback, Error(*failure.common));
            }
        });
}

std::optional<PelkorError> Auth::SignUpInputError(const std::string& username, const std::string& psw,
                                                  const std::string& email) {
    // The first rule broken decides the answer, in the order name, password, address. Names have 3
    // to 15 characters; passwords have at least 6 and no upper limit here.
    if (username.empty()) return PelkorError::LOGIN_MISSING_FIELD_USERNAME;
    if (Characters(username) < 3) return PelkorError::FIELDTOOSHORT;
    if (Characters(username) > 15) return PelkorError::FIELDTOOLONG;
    if (psw.empty()) return PelkorError::LOGIN_MISSING_FIELD_PASSWORD;
    if (Characters(psw) < 6) return PelkorError::FIELDTOOSHORT;
    if (email.empty()) return PelkorError::LOGIN_MISSING_FIELD_EMAIL;
    if (!IsMailAddress(email)) return PelkorError::LOGIN_EMAIL_BAD_FORMAT;
    return std::nullopt;
}

PelkorResult Auth::RegisterPlayer(const std::string& username, const std::string& psw,
                                  const std::string& email, PelkorCallback callback) {
    const std::optional<PelkorError> refused = SignUpInputError(username, psw, email);
    // The caller learns of bad input twice: at once through the return value and later through the
    // callback. A return of none means only that the request was sent; whether the account exists
    // is told by the callback. Registering does not log the player in.
    if (refused) {
        AnswerLater(std::move(callback), *refused);
        return Error(*refused);
    }

    platform::Debug::Log("ENTROU REGISTRO");
    platform::Debug::Log("Email : " + MaskEmail(email));
    // A name that looks like an address is logged as one.
    platform::Debug::Log("username : " +
                         (username.find('@') == std::string::npos ? username : MaskEmail(username)));
    const json request = {{"Email", email},
                          {"Password", psw},
                          {"DisplayName", username},
                          {"RequireBothUsernameAndEmail", false},
                          {"TitleId", Configuration().titleId}};
    CallRunner::Call(
        "RegisterPlayFabUser", request, [callback](const json&) { Answer(callback, std::nullopt); },
        [callback](const CallFailure& failure) {
            platform::Debug::Log("Error: " + Describe(failure));
            // Stays in place for a refusal with a code not listed below. The codes count only for
            // refusals; for other failures the common kind is used, which is read only after
            // IsRefusal() has said no.
            PelkorError kind = PelkorError::GENERIC;
            const int code = failure.error.code;
            if (!failure.IsRefusal())
                kind = *failure.common;
            else if (code == 1009 || code == 1058 || code == 1065 || code == 17001)
                kind = PelkorError::TAKEN;
            else if (code == 1006 || code == 1046 || code == 1325)
                kind = PelkorError::EMAIL_TAKEN;
            Answer(callback, Error(kind));
        });
    return std::nullopt;
}

void Auth::RecoverPassword(const std::string& email, PelkorCallback callback) {
    if (email.empty()) {
        BackendPopups::ShowMessage(kErrorTitle, kBadFormat);
        // Each path answers none, even after a failure: the player learns the outcome from the
        // popup, and the callback only tells the caller that the operation is over.
        BackendConnection::Post([callback = std::move(callback)] { Answer(callback, std::nullopt); });
        return;
    }
    CallRunner::Call(
        "SendAccountRecoveryEmail", {{"Email", email}, {"TitleId", Configuration().titleId}},
        [callback](const json&) {
            BackendPopups::ShowMessage("POPUP_EMAILSENT_TITLE", "POPUP_EMAILSENT_PRE");
            Answer(callback, std::nullopt);
        },
        [callback](const CallFailure& failure) {
            platform::Debug::Log("Recovery failed: " + std::to_string(failure.error.code));
            const int code = failure.error.code;
            if (!failure.IsRefusal())
                // The service never saw the address: the popup says why, not that the address is wrong.
                BackendPopups::ShowMessage(kErrorTitle, std::string(ZEV::Rules::EnumName(*failure.common)));
            else if (code == 1325 || code == 1005)
                BackendPopups::ShowMessage(kErrorTitle, "ONLINE_ERROR_EMAIL_NOT_FOUND");
            else
                BackendPopups::ShowMessage(kErrorTitle, kBadFormat);
            Answer(callback, std::nullopt);
        });
}

PelkorResult Auth::DeleteAccount(PelkorCallback callback) {
    // The immediate return value is always none, so success or failure is known only from the
    // callback.
    CallRunner::CallFunction(
        "DeleteMasterAccount", {{"playfabid", AuthenticatedPlayerId().value_or("")}},
        [callback](const json& answer) {
            const json* result = JsonRead::Find(answer, {"FunctionResult"});
            if (!result || result->is_null()) {
                platform::Debug::LogError("Account - Something went wrong!");
                return Answer(callback, Error(PelkorError::GENERIC));
            }
            const auto content = JsonRead::OptionalText(*result, {"responseContent"});
            // The function's own reply is JSON text inside the answer and needs a second parse.
            // With exceptions switched off, bad text gives a discarded value, the same as missing
            // text, so one test below handles both.
            const json parsed =
                content ? json::parse(*content, nullptr, false) : json(json::value_t::discarded);
            if (!parsed.is_object()) {
                platform::Debug::LogError("Account - Deletion could not be completed! (unreadable answer)");
                return Answer(callback, Error(PelkorError::GENERIC));
            }
            std::string error;
            // Null or an empty string counts as no error. A value of another type is turned into
            // its JSON text, so even a 0 becomes "0" and is treated as a failure.
            if (auto it = parsed.find("error"); it != parsed.end() && !it->is_null())
                error = it->is_string() ? it->get<std::string>() : it->dump();
            if (!error.empty()) {
                platform::Debug::LogError("Account - Deletion could not be completed! (" + error + ")");
                return Answer(callback, Error(PelkorError::GENERIC));
            }
            // Reached only after the server confirmed the deletion. The remembered pair goes
            // first, or the next start would try to log in to an account that no longer exists.
            RememberedLogin::Clear();
            OnlineManager::LogoutPlayFabSes();
            platform::Debug::LogError("Account - Deletion complete successfully!");
            Answer(callback, std::nullopt);
        },
        [callback](const CallFailure& failure) {
            platform::Debug::LogError("Account - Deletion could not be completed! Try again later.");
            Answer(callback, Error(failure.Or(PelkorError::GENERIC)));
        });
    return std::nullopt;
}

platform::Routine Auth::Logout(PelkorCallback callback) {
    // Called while the client still has its credentials, which the next step drops.
    NotificationManager::UnregisterPush(nullptr);
    BackendConnection::Client().ForgetAllCredentials();
    while (BackendConnection::Client().IsClientLoggedIn()) co_await platform::NextFrame{};
    // Runs only once the client reports that it is logged out; the loop above checks once per
    // frame so that the game keeps running.
    OnlineManager::finishedLogin(true);
    OnlineManager::AutoAuthenticatedPlayerId(std::nullopt);
    if (OnlineManager* facade = OnlineManager::Instance()) facade->ses.reset();
    if (callback) BackendConnection::Post([callback] { callback(std::nullopt); });
}

// Each way out leads to finishedLogin(true), at once or through the login's callback, so whatever
// waits for the first attempt is not left hanging.
void OnlineManager::StartUpLogin() {
    if (BackendConnection::Client().IsClientLoggedIn()) {
        finishedLogin(true);
        return;
    }
    std::string password;
    try {
        password = RememberedLogin::Password();
    } catch (const RememberedLogin::CipherError& error) {
        platform::Debug::LogWarning(std::string("The remembered login is forgotten: ") + error.what());
        RememberedLogin::Clear();
        StartCoroutine(Authentication::Logout(nullptr));
        finishedLogin(true);
        return;
    }
    const std::string email = RememberedLogin::Email();
    if (!email.empty() && !password.empty()) {
        // The callback sets the flag because some failures, such as those in RepairName, answer
        // without setting it themselves.
        Authentication::Login(email, password, [](PelkorResult) { finishedLogin(true); });
        return;
    }
    finishedLogin(true);
}
