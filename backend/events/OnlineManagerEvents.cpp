/*
 * Turns the error object of an event answer into at most one error kind and reports it through the
 * caller's callback. checkErrors tests its rules in a fixed order and the first that applies
 * decides, so moving a rule changes the outcome for errors carrying several keys. Two tables map a
 * key and its value to a kind; the remaining rules are written out in the function. The sending
 * methods pass their errors through it, except waitRequestResponse, which hands over the raw
 * answer.
 */
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "backend/OnlineManager.h"
#include "backend/events/EventClient.h"
#include "backend/events/EventLogText.h"
#include "backend/events/LogEventRequest.h"
#include "platform/Debug.h"

namespace {

using nlohmann::json;

// A member read as text: a text as it stands, any other value as its JSON text; none when missing or null.
std::optional<std::string> TextOf(const json& errors, std::string_view key) {
    if (!errors.is_object()) return std::nullopt;
    auto it = errors.find(key);
    if (it == errors.end() || it->is_null()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

PelkorResult Kind(PelkorError kind) {
    return PelkorErrorOccurence(kind);
}

// Ends a check without a kind: the caller gets an empty result although the answer had errors, and
// both shared values are cleared for later calls.
PelkorResult Reset() {
    OnlineManager::exponentialTimer = 0;
    OnlineManager::resending = false;
    return std::nullopt;
}

// Compares with the text EnumName gives for each kind, so those names have to stay equal to the
// strings the service sends.
std::optional<PelkorError> NamedKind(const std::string& value, std::initializer_list<PelkorError> kinds) {
    for (PelkorError kind : kinds)
        if (ZEV::Rules::EnumName(kind) == value) return kind;
    return std::nullopt;
}

// Rows are tried in order, so one without a value has to stand last in its rule; nothing after it
// could match.
struct Row {
    const char* value;  // none: any value
    PelkorError kind;
};

struct KeyRule {
    const char* key;
    std::vector<Row> rows;
};

// The keys read in the first pass, before the throttle rule.
const std::vector<KeyRule>& FirstKeys() {
    using E = PelkorError;
    // The order is the priority: {"JOIN": "NOT_FRIEND", "deviceOS": "x"} gives NOT_FRIEND. The key
    // with a bar is one literal name, not two alternatives.
    static const std::vector<KeyRule> rules = {
        {"error", {{"timeout", E::TIMEOUT}}},
        {"JOIN", {{"NOT_FRIEND", E::NOT_FRIEND}}},
        {"[attribute short code]", {{"REQUIRED", E::REQUIRED}}},
        {"deviceOS", {{nullptr, E::DEVICEOS}}},
        {"leaderboardShortCode|challengeInstanceId", {{"ONLY_ONE", E::ONLY_ONE}, {"REQUIRED", E::ONLY_ONE}}},
        {"leaderboardShortCode", {{"INVALID", E::INVALID}}},
        {"challengeInstanceId", {{"NO_LEADERBOARD", E::NO_LEADERBOARD}, {"INVALID", E::INVALID}}},
        {"challengeInstanceVersion", {{"INVALID", E::INVALID}}},
        {"currentUser", {{"NOTSOCIAL", E::NOTSOCIAL}}},
    };
    return rules;
}

const std::vector<KeyRule>& LaterKeys() {
    using E = PelkorError;
    // DETAILS has to stay first: checkErrors takes it by index 0, ahead of the access token rule,
    // and loops over the others from index 1.
    static const std::vector<KeyRule> rules = {
        {"DETAILS", {{"UNRECOGNISED", E::UNRECOGNISED}, {"LOCKED", E::LOCKED}}},
        {"code", {{"NOTAUTHENTICATED", E::NOTAUTHENTICATED}}},
        {"authentication", {{"COPPA restricted", E::COPPA_RESTRICTED}}},
        {"FACEBOOK", {{"NOT_CONFIGURED", E::NOT_CONFIGURED}}},
        {"errorOnSwitch", {{"ACCOUNT_SWITCH", E::ACCOUNT_SWITCH}}},
        {"USERNAME", {{"TAKEN", E::TAKEN}}},
    };
    return rules;
}

// A key that is present settles the check even when its value is not listed: {"USERNAME": "SHORT"}
// fits no row, so the result is empty and no later key is read.
PelkorResult Decide(const KeyRule& rule, const std::string& value) {
    for (const Row& row : rule.rows)
        if (!row.value || value == row.value) return Kind(row.kind);
    return Reset();
}

}  // namespace

PelkorResult OnlineManager::checkErrors(const json& errors) {
    using E = PelkorError;
    // Logged through EventLogJson, which blanks members named for tokens or passwords; `text`
    // below is the unmasked dump and serves only for searching.
    platform::Debug::Log("#PELKOR# ERROR RAW : " + EventLogJson(errors));
    const std::string text = errors.dump();

    // Any action_result but "complete" is final: a listed name gives its kind, another gives none.
    // "complete" falls through to the rules below.
    if (auto action = TextOf(errors, "action_result"); action && *action != "complete") {
        if (auto kind =
                NamedKind(*action, {E::INVALID_ACTION, E::MISSING_RECOVERY_MAIL, E::QUERY_ITEMS_ERROR,
                                    E::EMAIL_NOT_FOUND, E::UNKNOWN_RECOVERY, E::MISSING_TOKEN_OR_NEW_PASSWORD,
                                    E::TOKEN_NOT_FOUND, E::SAVE_ERROR}))
            return Kind(*kind);
        return Reset();
    }
    // Searches the whole dump, so NO_ENTRY counts at any depth, as key, value or part of a longer
    // word, and overrides every rule below.
    if (text.find("NO_ENTRY") != std::string::npos) return Reset();

    for (const KeyRule& rule : FirstKeys())
        if (auto value = TextOf(errors, rule.key)) return Decide(rule, *value);

    if (text.find("RUNTIME_API_REQUESTS_PREVIEW_SECOND") != std::string::npos ||
        text.find("RUNTIME_API_REQUESTS_LIVE_SECOND") != std::string::npos) {
        // With the timer at 3 the result is GS_THROTTLE; at 4 it is TOO_MANY_TRIES, and the timer
        // goes back to 0, so a following throttle is reported as GS_THROTTLE again.
        if (exponentialTimer < 4) return Kind(E::GS_THROTTLE);
        Reset();
        return Kind(E::TOO_MANY_TRIES);
    }

    // EventClient::FailureErrors puts the name of an otherwise unmapped failure here, so a name
    // outside this list becomes UNKNOWN_INTERNAL instead of passing as no error.
    if (auto value = TextOf(errors, "ERROR")) {
        auto kind = NamedKind(*value, {E::OWN_REQUEST,
                                       E::INVALID_ENTRY,
                                       E::NOT_ENOUGH_PLAYERS,
                                       E::QUERY_ITEMS_ERROR,
                                       E::EMAIL_TAKEN,
                                       E::MISSING_EMAIL,
                                       E::GET_ITEM_ERROR,
                                       E::SAVE_ERROR,
                                       E::NO_PENDING_FOUND,
                                       E::MISSING_INFO,
                                       E::PLAYER_NOT_FOUND,
                                       E::DUPLICATE_REQUEST,
                                       E::NO_LEADERBOARD,
                                       E::GET_ALL_FRIENDS,
                                       E::REMOVE_FRIEND_ERROR,
                                       E::END_TURN_DURING_FIXING_FIRST_PLAYER,
                                       E::GAMEOVER_MISSING_SCORES,
                                       E::GAMEOVER_WRONG_SCORES_COUNT,
                                       E::WRONG_SERIAL_ID,
                                       E::DUPLICATE_PLAYER,
                                       E::INVALID_AUTHENTICATION_ACTION,
                                       E::MALFORMED_EMAIL});
        return Kind(kind.value_or(E::UNKNOWN_INTERNAL));
    }
    if (auto value = TextOf(errors, "DETAILS")) return Decide(LaterKeys()[0], *value);
    // Either key enters this rule, but only the accessToken text is compared with the rows.
    if (TextOf(errors, "sessionTicket") || TextOf(errors, "accessToken"))
        return Decide({"accessToken",
                       {{"ACCOUNT_ALREADY_LINKED", E::ACCOUNT_ALREADY_LINKED},
                        {"NOTAUTHENTICATED", E::NOTAUTHENTICATED},
                        {"REQUIRED", E::REQUIRED}}},
                      TextOf(errors, "accessToken").value_or(""));
    for (size_t i = 1; i < LaterKeys().size(); ++i)
        if (auto value = TextOf(errors, LaterKeys()[i].key)) return Decide(LaterKeys()[i], *value);
    return Reset();
}

void OnlineManager::SignalCheater(PelkorCallback callback) {
    LogEventRequest_SignalCheater().Send([callback = std::move(callback)](const EventAnswer& answer) {
        PelkorResult error;
        if (answer.HasErrors()) {
            // The session goes on any error, whatever its kind, and before the callback runs, so
            // the callback already finds `ses` empty. The instance is looked up when the answer
            // comes, as it may be gone by then.
            if (OnlineManager* facade = Instance()) facade->ses.reset();
            error = checkErrors(answer.Errors());
        }
        if (callback) callback(error);
    });
}

// `request` is held by reference and read only by the Send at the start, so it has to live until
// the body has run that far.
platform::Routine OnlineManager::waitRequestResponse(const LogEventRequest& request, EventCallback success,
                                                     EventCallback error) {
    // Shared with the callback, so an answer that comes after the routine is destroyed still has a
    // place to go. The inner optional stays empty until then, which keeps the loop waiting.
    auto answer = std::make_shared<std::optional<EventAnswer>>();
    request.Send([answer](const EventAnswer& received) { *answer = received; });
    while (!*answer) co_await platform::NextFrame{};
    // Without an `error` callback, an answer with errors goes to `success`, which then has to
    // check HasErrors itself.
    if ((*answer)->HasErrors() && error)
        error(**answer);
    else if (success)
        success(**answer);
}

namespace {

// The callback gets an empty result both when the answer has no errors and when checkErrors finds
// no kind for them.
void AnswerErrors(const PelkorCallback& callback, const EventAnswer& answer) {
    PelkorResult error = answer.HasErrors() ? OnlineManager::checkErrors(answer.Errors()) : std::nullopt;
    if (callback) callback(error);
}

}  // namespace

void OnlineManager::RegisterNotifications(const std::string& deviceOS, const std::string& pushId,
                                          PelkorCallback callback) {
    EventClient::Send(
        EventClient::kPushRegistration, {{"deviceOS", deviceOS}, {"pushId", pushId}},
        [callback = std::move(callback)](const EventAnswer& answer) { AnswerErrors(callback, answer); });
}

// Goes out as a named event, unlike registration, which has its own operation; the temporary
// request is gone once the statement ends, so the callback captures nothing from it.
void OnlineManager::UnregisterNotifications(const std::string& pushId, PelkorCallback callback) {
    LogEventRequest_deregisterPushNotifications().Set_deviceId(pushId).Send(
        [callback = std::move(callback)](const EventAnswer& answer) { AnswerErrors(callback, answer); });
}
