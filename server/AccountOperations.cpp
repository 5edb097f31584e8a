/*
 * Signs players in, registers them, recovers passwords, and reads or changes account data.
 * Sign-in, registration and reset share one shape: a short read-only transaction rules out
 * hopeless requests, the slow PBKDF2 runs with no transaction open, and a write transaction checks
 * again before it stores anything. The other operations open no transaction here, so their writes
 * belong to whatever the calling code holds open. Session tickets and recovery tokens are stored
 * only as SHA-256 hashes, while the plain value leaves once, in the answer or the mail.
 */
#include "server/Crypto.h"
#include "server/Operations.h"
#include "server/Outbox.h"
#include "server/Periods.h"
#include "server/ServiceError.h"
#include "server/Validation.h"

namespace server {

// Every deck starts at level 0; the client only updates members that exist.
const char* const kInitialExpansions =
    R"({"None":{"Exp":0},"Classic":{"Exp":0},"Wood":{"Exp":0},"Desert":{"Exp":0}})";

namespace {

// Draws 8 random bytes, 16 hex characters, until no account has that id. Registration calls it
// inside its write transaction, so that the lookup and the insert belong together.
std::string NewPlayerId(Store& store) {
    for (;;) {
        std::string id = RandomHex(8);
        if (!store.AccountById(id)) return id;
    }
}

// These three belong together: a hash can only be checked again with the same salt and iteration
// count.
struct PasswordHash {
    std::string hash;
    std::string salt;
    int iterations = 0;
};

// A new salt on each call gives equal passwords different hashes. The iteration count is stored
// with the account, so a changed setting affects only passwords hashed afterwards.
PasswordHash HashNewPassword(CallContext& ctx, const std::string& password) {
    PasswordHash h;
    h.salt = RandomHex(16);
    h.iterations = ctx.config.passwordIterations;
    // The salt goes in as its 32 hex characters, not as the 16 bytes behind them; sign-in has to
    // feed it the same way.
    h.hash = Pbkdf2Sha256Hex(password, h.salt, h.iterations);
    return h;
}

// Only checks. The callers record an attempt with Note themselves, at the point where they know
// that it counts.
void RequireNotThrottled(Throttle& throttle, std::string_view key, std::int64_t now, const char* what) {
    if (int seconds = throttle.RetryAfterSeconds(key, now); seconds > 0)
        throw ApiError(ErrorCode::ServiceBusy, what, seconds);
}

// Runs `read` in a transaction that is closed before the value is returned. If `read` throws, the
// commit is skipped. `auto` drops references, so the result is a value of its own.
template <typename Read>
auto ReadOnly(CallContext& ctx, Read read) {
    Transaction transaction(ctx.store, false);
    auto value = read();
    transaction.Commit();
    return value;
}

// Display names and usernames share one namespace: a name is taken if another account uses it as
// either. `self` is the account to disregard, so a player does not collide with himself.
void RequireFreeName(CallContext& ctx, const std::string& name, const std::string& self) {
    auto byName = ctx.store.AccountByDisplayName(name);
    auto byUser = ctx.store.AccountByUsername(name);
    if ((byName && byName->id != self) || (byUser && byUser->id != self))
        throw ApiError(ErrorCode::NameNotAvailable, "the name is taken");
}

}  // namespace

// GetAccountInfo returns this for other players too, so a field added here becomes visible to
// them.
json AccountInfoJson(const AccountRecord& account) {
    return {{"PlayFabId", account.id},
            {"Created", IsoUtcText(account.createdMillis)},
            {"Username", account.username},
            {"TitleInfo",
             {{"DisplayName", account.displayName},
              {"AvatarUrl", account.avatarUrl},
              {"Created", IsoUtcText(account.createdMillis)}}}};
}

// Returns a copy: changing it stores nothing, and a later store write does not show in it.
AccountRecord RequireAccount(CallContext& ctx, std::string_view playerId) {
    auto account = ctx.store.AccountById(playerId);
    if (!account) throw ApiError(ErrorCode::AccountNotFound, "no such account");
    return *account;
}

// An absent or empty PlayFabId means the caller. Another id is returned as given, without a check
// that it exists.
std::string TargetPlayer(CallContext& ctx, const json& request) {
    auto id = OptionalString(request, "PlayFabId", kMaxKeyLength);
    if (!id || id->empty()) return ctx.caller;
    return *id;
}

json LoginWithEmailAddress(CallContext& ctx, const json& request) {
    std::string email = RequireString(request, "Email", kMaxEmailLength);
    std::string password = RequireString(request, "Password", kMaxPasswordLength);
    const json* parameters = Field(request, "InfoRequestParameters");
    Throttles& throttles = ctx.throttles;
    // Checked before the lookup, so a blocked client costs neither a store read nor a hash.
    RequireNotThrottled(throttles.failedLoginsByAddress, ctx.clientAddress, ctx.now,
                        "too many failed logins from this address");
    auto account = ReadOnly(ctx, [&] { return ctx.store.AccountByEmail(email); });
    if (!account) {
        // With no account to charge, an unknown e-mail counts against the client address alone; a
        // wrong password below counts against both.
        throttles.failedLoginsByAddress.Note(ctx.clientAddress, ctx.now);
        throw ApiError(ErrorCode::AccountNotFound, "no account has this address");
    }
    RequireNotThrottled(throttles.failedLoginsByAccount, account->id, ctx.now,
                        "too many failed logins for this account");
    // Uses the count stored with the account, not the current setting, because a hash made with
    // another count would not match.
    std::string hash = Pbkdf2Sha256Hex(password, account->passwordSalt, account->passwordIterations);
    if (!ConstantTimeEquals(hash, account->passwordHash)) {
        throttles.failedLoginsByAccount.Note(account->id, ctx.now);
        throttles.failedLoginsByAddress.Note(ctx.clientAddress, ctx.now);
        throw ApiError(ErrorCode::InvalidEmailOrPassword, "wrong e-mail address or password");
    }

    Transaction transaction(ctx.store, true);
    // Read again because no transaction was open during the hash; the account may also have been
    // deleted meanwhile.
    auto current = ctx.store.AccountById(account->id);
    // A password reset while this one was checked leaves the checked one outdated.
    if (!current || current->passwordHash != account->passwordHash)
        throw ApiError(ErrorCode::InvalidEmailOrPassword, "wrong e-mail address or password");
    std::string ticket = RandomHex(32);
    ctx.store.InsertSession(Sha256Hex(ticket), current->id, ctx.now + ctx.config.sessionLifetimeMillis,
                            ctx.now);
    // Comes after the insert, so the new session is part of what the limit is applied to.
    ctx.store.TrimSessions(current->id, ctx.config.maxSessionsPerAccount);
    // Set before CombinedInfo receives the context, which from here on acts for the signed-in
    // player.
    ctx.caller = current->id;
    json answer = {
        {"PlayFabId", current->id},
        {"SessionTicket", ticket},
        {"NewlyCreated", false},
        {"EntityToken", {{"Entity", {{"Id", current->id}, {"Type", "title_player_account"}}}}},
        {"InfoResultPayload", CombinedInfo(ctx, *current, parameters ? *parameters : json::object())}};
    transaction.Commit();
    // Cleared only after the commit, so a failed one leaves the count in place. The count by
    // address stays, since success on one account says nothing about tries on others.
    throttles.failedLoginsByAccount.Forget(current->id);
    return answer;
}

// The account and its first Expansions entry are written in one transaction, so neither is stored
// without the other. The answer holds no ticket: the player still has to sign in.
json RegisterPlayFabUser(CallContext& ctx, const json& request) {
    std::string email = RequireString(request, "Email", kMaxEmailLength);
    std::string password = RequireString(request, "Password", kMaxPasswordLength);
    // Both names are optional, and empty stands for absent: the checks below skip an empty one.
    std::string displayName = OptionalString(request, "DisplayName", 256).value_or("");
    std::string username = OptionalString(request, "Username", 256).value_or("");
    if (!IsValidEmail(email)) throw ApiError(ErrorCode::InvalidParams, "Email is not a valid address");
    if (!IsValidPassword(password)) throw ApiError(ErrorCode::InvalidParams, "Password has the wrong length");
    if (!displayName.empty() && !IsValidDisplayName(displayName))
        throw ApiError(ErrorCode::InvalidParams, "DisplayName is not allowed");
    if (!username.empty() && !IsValidDisplayName(username))
        throw ApiError(ErrorCode::InvalidParams, "Username is not allowed");
    auto requireFree = [&] {
        if (ctx.store.AccountByEmail(email))
            throw ApiError(ErrorCode::EmailAddressNotAvailable, "the e-mail address is taken");
        if (!displayName.empty()) RequireFreeName(ctx, displayName, "");
        if (!username.empty() && username != displayName) RequireFreeName(ctx, username, "");
        // ReadOnly keeps the callback's result in a variable, so the lambda has to return
        // something.
        return true;
    };
    // Checked before the hash to spare it, and again in the write, where it counts.
    ReadOnly(ctx, requireFree);
    PasswordHash hash = HashNewPassword(ctx, password);

    Transaction transaction(ctx.store, true);
    requireFree();
    AccountRecord account;
    account.id = NewPlayerId(ctx.store);
    account.email = email;
    account.displayName = displayName;
    account.username = username;
    account.createdMillis = ctx.now;
    account.passwordHash = hash.hash;
    account.passwordSalt = hash.salt;
    account.passwordIterations = hash.iterations;
    ctx.store.InsertAccount(account);
    // Stored as public, because the event protocol reads the decks' experience from public entries
    // only.
    ctx.store.PutUserData(account.id, DataEntry{"Expansions", kInitialExpansions, true});
    transaction.Commit();
    return {{"PlayFabId", account.id}, {"Username", username}};
}

json SendAccountRecoveryEmail(CallContext& ctx, const json& request) {
    std::string email = RequireString(request, "Email", kMaxEmailLength);
    Throttles& throttles = ctx.throttles;
    RequireNotThrottled(throttles.recoveryRequestsByAddress, ctx.clientAddress, ctx.now,
                        "too many recovery requests from this address");
    // Noted before the lookup, so requests for unknown addresses use up the same allowance.
    throttles.recoveryRequestsByAddress.Note(ctx.clientAddress, ctx.now);
    auto account = ctx.store.AccountByEmail(email);
    if (!account) throw ApiError(ErrorCode::RecoveryEmailNotFound, "no account has this address");
    RequireNotThrottled(throttles.recoveryMailsByAccount, account->id, ctx.now,
                        "a recovery mail for this account was sent too recently");
    std::string token = RandomHex(32);
    std::int64_t expires = ctx.now + ctx.config.recoveryLifetimeMillis;
    ctx.store.InsertRecoveryToken(Sha256Hex(token), account->id, expires);
    // Written before the commit: a mail that cannot be stored rolls the token back.
    WriteOutboxMail(ctx.config.dataDir,
                    {{"to", account->email},
                     {"subject", "Account recovery"},
                     {"token", token},
                     {"expires", IsoUtcText(expires)}},
                    std::to_string(ctx.now) + "-" + RandomHex(4));
    // Noted last: if writing the mail throws, the account is not made to wait for its next try.
    throttles.recoveryMailsByAccount.Note(account->id, ctx.now);
    return json::object();
}

// The token is the only proof asked for, with no session or old password. Token, password and
// sessions change in one transaction, so an exception before the commit leaves the token usable.
json ResetPassword(CallContext& ctx, const json& request) {
    std::string token = RequireString(request, "Token", 128);
    std::string password = RequireString(request, "Password", kMaxPasswordLength);
    if (!IsValidPassword(password)) throw ApiError(ErrorCode::InvalidParams, "Password has the wrong length");
    std::string tokenHash = Sha256Hex(token);
    auto invalid = [] {
        return ApiError(ErrorCode::InvalidRecoveryToken, "the recovery token is unknown or expired");
    };
    // An unknown token is refused before the hash is spent on it; the token is consumed in the write.
    if (!ReadOnly(ctx, [&] { return ctx.store.RecoveryTokenPlayer(tokenHash, ctx.now); })) throw invalid();
    PasswordHash hash = HashNewPassword(ctx, password);

    Transaction transaction(ctx.store, true);
    // Another reset may have used the token during the hash, so the first check does not settle it
    // and an empty result is refused again.
    auto playerId = ctx.store.TakeRecoveryToken(tokenHash, ctx.now);
    if (!playerId) throw invalid();
    AccountRecord account = RequireAccount(ctx, *playerId);
    ctx.store.SetPassword(account.id, hash.hash, hash.salt, hash.iterations);
    // Ends the sessions opened with the old password; the player has to sign in anew.
    ctx.store.DeleteSessionsOf(account.id);
    // Any other token mailed before this reset would still open the account.
    ctx.store.DeleteRecoveryTokensOf(account.id);
    transaction.Commit();
    // Lets the player sign in at once, even if wrong passwords had blocked the account before.
    ctx.throttles.failedLoginsByAccount.Forget(account.id);
    return json::object();
}

json UpdateUserTitleDisplayName(CallContext& ctx, const json& request) {
    std::string name = RequireString(request, "DisplayName", 256);
    if (!IsValidDisplayName(name)) throw ApiError(ErrorCode::InvalidParams, "DisplayName is not allowed");
    // With the caller as `self`, a player may send his current name again or take his own username
    // as display name.
    RequireFreeName(ctx, name, ctx.caller);
    ctx.store.SetDisplayName(ctx.caller, name);
    return {{"DisplayName", name}};
}

// The first field present decides, in the order PlayFabId, Email, TitleDisplayName, Username; the
// others are ignored. An unknown PlayFabId therefore fails even when a known Email comes with it.
// With none of them, the caller's own account is returned.
json GetAccountInfo(CallContext& ctx, const json& request) {
    std::optional<AccountRecord> account;
    if (auto id = OptionalString(request, "PlayFabId", kMaxKeyLength))
        account = ctx.store.AccountById(*id);
    else if (auto email = OptionalString(request, "Email", kMaxEmailLength))
        account = ctx.store.AccountByEmail(*email);
    else if (auto name = OptionalString(request, "TitleDisplayName", 256))
        account = ctx.store.AccountByDisplayName(*name);
    else if (auto user = OptionalString(request, "Username", 256))
        account = ctx.store.AccountByUsername(*user);
    else
        account = ctx.store.AccountById(ctx.caller);
    if (!account) throw ApiError(ErrorCode::AccountNotFound, "no such account");
    return {{"AccountInfo", AccountInfoJson(*account)}};
}

json FnDeleteMasterAccount(CallContext& ctx, const json& args) {
    std::string target = RequireString(args, "playfabid", kMaxKeyLength);
    if (target != ctx.caller) throw ApiError(ErrorCode::NotAuthorized, "only the own account can be deleted");
    ctx.store.DeleteAccount(ctx.caller);
    // The content is JSON text inside JSON, so the client has to parse it a second time.
    return {{"responseContent", json{{"error", ""}}.dump()}};
}

json FnGetUserEmail(CallContext& ctx, const json&) {
    return {{"email", RequireAccount(ctx, ctx.caller).email}};
}

}  // namespace server
