/*
 * Serves the event-style account calls: device login with guest accounts, login by name, password
 * reset, changing names and turning a guest into a full account. Each Event function reads its
 * request, and the password and details calls pick a path from "action" in scriptData. Expected
 * failures leave through Refuse with a field and a code. Login by name and reset hand over to
 * LoginWithEmailAddress and ResetPassword, while device login creates its own session in
 * AuthenticationAnswer. Names, reset and conversion manage their transactions so that slow
 * password work stays outside the write.
 */
#include "server/Crypto.h"
#include "server/EventOperations.h"
#include "server/ServiceError.h"
#include "server/Validation.h"

#include <cctype>

namespace server {
namespace {

constexpr std::size_t kMaxDeviceIdLength = 128;
constexpr std::size_t kMaxNameLength = 256;
constexpr std::size_t kMaxTokenLength = 128;

// Runs `work` in a transaction and returns its value. Commit is reached only when `work` returns,
// so a Refuse or other exception inside it skips the commit.
template <typename Work>
auto InTransaction(CallContext& ctx, bool write, Work work) {
    Transaction transaction(ctx.store, write);
    auto value = work();
    transaction.Commit();
    return value;
}

// Returns a reference into `request`, which must outlive it. The empty object is static so that a
// reference to it stays valid when scriptData is absent or null.
const json& ScriptData(const json& request) {
    static const json none = json::object();
    const json* data = Field(request, "scriptData");
    if (!data || data->is_null()) return none;
    if (!data->is_object()) Refuse("ERROR", "INVALID_ENTRY");
    return *data;
}

std::string NewPlayerId(Store& store) {
    for (;;) {
        std::string id = RandomHex(8);
        if (!store.AccountById(id)) return id;
    }
}

// Taken by another account, as its display name or its user name.
bool NameTaken(Store& store, std::string_view name, std::string_view self) {
    // Both name spaces are searched because LoginByName accepts either kind; one player's user
    // name equal to another's display name would make that login ambiguous. The account's own
    // names do not count as taken.
    auto byName = store.AccountByDisplayName(name);
    auto byUser = store.AccountByUsername(name);
    return (byName && byName->id != self) || (byUser && byUser->id != self);
}

void RequireFreeNames(Store& store, std::string_view self, std::initializer_list<std::string_view> names) {
    // Empty names mean "not given" in Change, so they are skipped.
    for (std::string_view name : names)
        if (!name.empty() && NameTaken(store, name, self)) Refuse("USERNAME", "TAKEN");
}

// A name such as "Guest42" gets this extra allowance only while the account is a guest. Convert
// does not use it and asks for a regular display name.
bool IsAllowedDisplayName(const AccountRecord& account, std::string_view name) {
    return IsValidDisplayName(name) || (IsGuest(account) && IsGuestName(name));
}

// Falls back to "0" when the entry is absent or empty, so the answers always carry an avatar code.
std::string AvatarOf(Store& store, std::string_view playerId) {
    for (const auto& entry : store.PublisherData(playerId))
        if (entry.key == "AvatarID" && !entry.value.empty()) return entry.value;
    return "0";
}

json AnswerWithTicket(CallContext& ctx, const AccountRecord& account, const std::string& ticket,
                      bool newPlayer) {
    return {{"authToken", ticket},
            {"userId", account.id},
            {"displayName", account.displayName},
            {"newPlayer", newPlayer},
            {"scriptData",
             {{"userName", account.username},
              {"guest", IsGuest(account)},
              {"player", {{"scriptData", {{"avatarCode", AvatarOf(ctx.store, account.id)}}}}}}}};
}

// Resets a password with a recovery token, translating the service's error codes into the answers
// of this event interface.
json ResetWithToken(CallContext& ctx, const json& script) {
    // The read limits are four times the real ones so that a slightly oversized value gets its
    // proper answer below: a token of 200 characters is over 128 but under 512 and is answered as
    // TOKEN_NOT_FOUND.
    auto token = EventText(script, "token", kMaxTokenLength * 4);
    auto password = EventText(script, "password", kMaxPasswordLength * 4);
    if (!token || token->empty() || !password || password->empty())
        Refuse("action_result", "MISSING_TOKEN_OR_NEW_PASSWORD");
    if (token->size() > kMaxTokenLength) Refuse("action_result", "TOKEN_NOT_FOUND");
    try {
        // The one reset of the service: the token is consumed with the write, the hash made outside it.
        ResetPassword(ctx, {{"Token", *token}, {"Password", *password}});
    } catch (const ApiError& e) {
        if (e.code() == ErrorCode::InvalidRecoveryToken) Refuse("action_result", "TOKEN_NOT_FOUND");
        if (e.code() == ErrorCode::InvalidParams) Refuse("action_result", "MISSING_TOKEN_OR_NEW_PASSWORD");
        throw;
    }
    return {{"scriptData", {{"action_result", "complete"}}}};
}

// Finds the account by name, then logs in with its e-mail address. An unknown name, a guest and a
// wrong password share the answer UNRECOGNISED, so the caller does not learn which it was.
json LoginByName(CallContext& ctx, const json& request) {
    std::string name = EventText(request, "userName", kMaxNameLength).value_or("");
    std::string password = EventText(request, "password", kMaxPasswordLength).value_or("");
    if (name.empty() || password.empty()) Refuse("DETAILS", "UNRECOGNISED");
    Throttle& byAddress = ctx.throttles.failedLoginsByAddress;
    if (byAddress.RetryAfterSeconds(ctx.clientAddress, ctx.now) > 0) Refuse("DETAILS", "LOCKED");
    // The user name, else the display name, which is the name players sign up with.
    auto account = InTransaction(ctx, false, [&] {
        auto found = ctx.store.AccountByUsername(name);
        // The user name wins; the display name is tried only when no user name matches.
        return found ? found : ctx.store.AccountByDisplayName(name);
    });
    if (!account || IsGuest(*account)) {
        // This path ends before LoginWithEmailAddress, so the failed attempt has to be noted here
        // to count towards the address's limit.
        byAddress.Note(ctx.clientAddress, ctx.now);
        Refuse("DETAILS", "UNRECOGNISED");
    }
    json login;
    try {
        // The e-mail login's own checks, throttles and session.
        login = LoginWithEmailAddress(ctx, {{"Email", account->email}, {"Password", password}});
    } catch (const ApiError& e) {
        if (e.code() == ErrorCode::ServiceBusy) Refuse("DETAILS", "LOCKED");
        if (e.code() == ErrorCode::AccountNotFound || e.code() == ErrorCode::InvalidEmailOrPassword)
            Refuse("DETAILS", "UNRECOGNISED");
        throw;
    }
    // The account is read again because the login ran outside the first transaction and the names
    // may have changed since.
    return InTransaction(ctx, false, [&] {
        AccountRecord current = RequireAccount(ctx, account->id);
        return AnswerWithTicket(ctx, current, login.value("SessionTicket", ""), false);
    });
}

// Changes the display name, the user name or both; an empty one is left as it is. Checks and
// writes share one write transaction, so a name found free is still free when it is stored.
json Change(CallContext& ctx, const json& request) {
    auto username = EventText(request, "userName", kMaxNameLength).value_or("");
    auto displayName = EventText(request, "displayName", kMaxNameLength).value_or("");
    if (username.empty() && displayName.empty()) Refuse("ERROR", "MISSING_INFO");
    return InTransaction(ctx, true, [&] {
        AccountRecord account = RequireAccount(ctx, ctx.caller);
        if (!displayName.empty() && !IsAllowedDisplayName(account, displayName))
            Refuse("ERROR", "INVALID_ENTRY");
        if (!username.empty() && !IsValidDisplayName(username)) Refuse("ERROR", "INVALID_ENTRY");
        RequireFreeNames(ctx.store, account.id, {displayName, username});
        if (!displayName.empty()) ctx.store.SetDisplayName(account.id, displayName);
        if (!username.empty()) ctx.store.SetUsername(account.id, username);
        AccountRecord changed = RequireAccount(ctx, account.id);
        return json{{"displayName", changed.displayName}, {"userName", changed.username}};
    });
}

// Turns the calling guest into a full account with e-mail, names and password. It validates,
// hashes, then validates again and writes.
json Convert(CallContext& ctx, const json& request, const json& script) {
    std::string username = EventText(request, "userName", kMaxNameLength).value_or("");
    std::string displayName = EventText(request, "displayName", kMaxNameLength).value_or("");
    std::string password = EventText(request, "newPassword", kMaxPasswordLength * 4).value_or("");
    std::string email = EventText(script, "email", kMaxEmailLength * 4).value_or("");
    // The display name is optional here and takes the user name's value, so both may be the same
    // text.
    if (displayName.empty()) displayName = username;
    // The order decides which answer a request with several faults gets: a missing e-mail address
    // is reported before a missing user name or password.
    auto check = [&] {
        AccountRecord account = RequireAccount(ctx, ctx.caller);
        if (!IsGuest(account)) Refuse("ERROR", "INVALID_AUTHENTICATION_ACTION");
        if (email.empty()) Refuse("ERROR", "MISSING_EMAIL");
        if (!IsValidEmail(email)) Refuse("ERROR", "MALFORMED_EMAIL");
        if (username.empty() || password.empty()) Refuse("ERROR", "MISSING_INFO");
        if (!IsValidDisplayName(username) || !IsValidDisplayName(displayName) || !IsValidPassword(password))
            Refuse("ERROR", "INVALID_ENTRY");
        if (ctx.store.AccountByEmail(email)) Refuse("ERROR", "EMAIL_TAKEN");
        RequireFreeNames(ctx.store, account.id, {username, displayName});
        return true;
    };
    // Checked before the hash to spare it, and again in the write, where it counts.
    InTransaction(ctx, false, check);
    // Done between the two transactions because the key derivation is slow by design and would
    // otherwise hold the write transaction open.
    std::string salt = RandomHex(16);
    int iterations = ctx.config.passwordIterations;
    std::string hash = Pbkdf2Sha256Hex(password, salt, iterations);
    return InTransaction(ctx, true, [&] {
        // Another request may have taken the e-mail address or a name, or converted this guest,
        // while the hash was computed.
        check();
        ctx.store.SetAccountDetails(ctx.caller, email, username, displayName);
        ctx.store.SetPassword(ctx.caller, hash, salt, iterations);
        return json{{"displayName", displayName}, {"userName", username}};
    });
}

}  // namespace

// A guest is recognised by the e-mail prefix alone, so replacing the address in Convert is what
// ends guest status. Searching back from position 0 tests only the start of the text.
bool IsGuest(const AccountRecord& account) {
    return account.email.rfind(kGuestEmailPrefix, 0) == 0;
}

// Accepts "Guest" followed by 1 to 10 digits: "Guest7" passes, "Guest" and "Guest7a" do not.
bool IsGuestName(std::string_view name) {
    constexpr std::string_view prefix = "Guest";
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 10 ||
        name.substr(0, prefix.size()) != prefix)
        return false;
    for (unsigned char c : name.substr(prefix.size()))
        if (!std::isdigit(c)) return false;
    return true;
}

// Opens a session and returns the ticket in clear while the store gets only its SHA-256 hash, so
// the ticket cannot be read back later.
json AuthenticationAnswer(CallContext& ctx, const AccountRecord& account, bool newPlayer) {
    std::string ticket = RandomHex(32);
    ctx.store.InsertSession(Sha256Hex(ticket), account.id, ctx.now + ctx.config.sessionLifetimeMillis,
                            ctx.now);
    // Trimmed after the insert, so the new session is counted towards the limit.
    ctx.store.TrimSessions(account.id, ctx.config.maxSessionsPerAccount);
    return AnswerWithTicket(ctx, account, ticket, newPlayer);
}

// Logs in the player linked to the device, or creates a guest and links it. It opens no
// transaction itself, although the new account, its data and the link belong together.
json EventDeviceLogin(CallContext& ctx, const json& request) {
    std::string deviceId = RequiredEventText(request, "deviceId", kMaxDeviceIdLength);
    // This and the next line only validate; their results are not used.
    EventText(request, "deviceOS", 32);
    ScriptData(request);
    // The id is a per-install secret of the device: only its hash is stored.
    std::string deviceHash = Sha256Hex(deviceId);
    if (auto holder = ctx.store.DevicePlayer(deviceHash))
        return AuthenticationAnswer(ctx, RequireAccount(ctx, *holder), false);

    AccountRecord guest;
    guest.id = NewPlayerId(ctx.store);
    // Prefix plus player id gives each guest a distinct address and is the mark IsGuest looks for.
    guest.email = std::string(kGuestEmailPrefix) + guest.id;
    guest.createdMillis = ctx.now;
    // A guest has no password: a random value no password hashes to stands in for the hash.
    guest.passwordHash = RandomHex(32);
    guest.passwordSalt = RandomHex(16);
    guest.passwordIterations = 1;
    ctx.store.InsertAccount(guest);
    ctx.store.PutUserData(guest.id, DataEntry{"Expansions", kInitialExpansions, true});
    ctx.store.LinkDevice(deviceHash, guest.id);
    return AuthenticationAnswer(ctx, guest, true);
}

// Without an action this is a login by name; "resetPassword" is the only action accepted.
json EventPasswordLogin(CallContext& ctx, const json& request) {
    const json& script = ScriptData(request);
    auto action = EventText(script, "action", 64);
    if (!action) return LoginByName(ctx, request);
    if (*action == "resetPassword") return ResetWithToken(ctx, script);
    Refuse("action_result", "INVALID_ACTION");
}

json EventChangeDetails(CallContext& ctx, const json& request) {
    const json& script = ScriptData(request);
    auto action = EventText(script, "action", 64);
    if (action && *action == "convert") return Convert(ctx, request, script);
    // An absent action means "change", so plain requests need no scriptData.
    if (!action || *action == "change") return Change(ctx, request);
    Refuse("ERROR", "INVALID_AUTHENTICATION_ACTION");
}

json EventRefusedConnect(CallContext&, const json&) {
    // No platform or social identity provider is set up for this service.
    Refuse("FACEBOOK", "NOT_CONFIGURED");
}

json EventAccountDetails(CallContext& ctx, const json&) {
    AccountRecord account = RequireAccount(ctx, ctx.caller);
    return {{"userId", account.id},
            {"displayName", account.displayName},
            {"userName", account.username},
            {"scriptData", {{"guest", IsGuest(account)}, {"avatarCode", AvatarOf(ctx.store, account.id)}}}};
}

}  // namespace server
