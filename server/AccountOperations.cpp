#include "server/Crypto.h"
#include "server/Operations.h"
#include "server/Outbox.h"
#include "server/Periods.h"
#include "server/ServiceError.h"
#include "server/Validation.h"

namespace server {
namespace {

// Every deck starts at level 0; the client only updates members that exist.
const char* kInitialExpansions =
    R"({"None":{"Exp":0},"Classic":{"Exp":0},"Wood":{"Exp":0},"Desert":{"Exp":0}})";

std::string NewPlayerId(Store& store) {
    for (;;) {
        std::string id = RandomHex(8);
        if (!store.AccountById(id)) return id;
    }
}

void SetPasswordHash(CallContext& ctx, AccountRecord& account, const std::string& password) {
    account.passwordSalt = RandomHex(16);
    account.passwordIterations = ctx.config.passwordIterations;
    account.passwordHash = Pbkdf2Sha256Hex(password, account.passwordSalt, account.passwordIterations);
}

void RequireFreeName(CallContext& ctx, const std::string& name, const std::string& self) {
    auto byName = ctx.store.AccountByDisplayName(name);
    auto byUser = ctx.store.AccountByUsername(name);
    if ((byName && byName->id != self) || (byUser && byUser->id != self))
        throw ApiError(ErrorCode::NameNotAvailable, "the name is taken");
}

}  // namespace

json AccountInfoJson(const AccountRecord& account) {
    return {{"PlayFabId", account.id},
            {"Created", IsoUtcText(account.createdMillis)},
            {"Username", account.username},
            {"TitleInfo",
             {{"DisplayName", account.displayName},
              {"AvatarUrl", account.avatarUrl},
              {"Created", IsoUtcText(account.createdMillis)}}}};
}

AccountRecord RequireAccount(CallContext& ctx, std::string_view playerId) {
    auto account = ctx.store.AccountById(playerId);
    if (!account) throw ApiError(ErrorCode::AccountNotFound, "no such account");
    return *account;
}

std::string TargetPlayer(CallContext& ctx, const json& request) {
    auto id = OptionalString(request, "PlayFabId", kMaxKeyLength);
    if (!id || id->empty()) return ctx.caller;
    return *id;
}

json LoginWithEmailAddress(CallContext& ctx, const json& request) {
    std::string email = RequireString(request, "Email", kMaxEmailLength);
    std::string password = RequireString(request, "Password", kMaxPasswordLength);
    auto account = ctx.store.AccountByEmail(email);
    if (!account) throw ApiError(ErrorCode::AccountNotFound, "no account has this address");
    std::string hash = Pbkdf2Sha256Hex(password, account->passwordSalt, account->passwordIterations);
    if (!ConstantTimeEquals(hash, account->passwordHash))
        throw ApiError(ErrorCode::InvalidEmailOrPassword, "wrong e-mail address or password");

    std::string ticket = RandomHex(32);
    ctx.store.InsertSession(Sha256Hex(ticket), account->id, ctx.now + ctx.config.sessionLifetimeMillis, ctx.now);
    ctx.caller = account->id;
    json parameters = request.contains("InfoRequestParameters") ? request["InfoRequestParameters"] : json::object();
    return {{"PlayFabId", account->id},
            {"SessionTicket", ticket},
            {"NewlyCreated", false},
            {"EntityToken", {{"Entity", {{"Id", account->id}, {"Type", "title_player_account"}}}}},
            {"InfoResultPayload", CombinedInfo(ctx, *account, parameters)}};
}

json RegisterPlayFabUser(CallContext& ctx, const json& request) {
    std::string email = RequireString(request, "Email", kMaxEmailLength);
    std::string password = RequireString(request, "Password", kMaxPasswordLength);
    std::string displayName = OptionalString(request, "DisplayName", 256).value_or("");
    std::string username = OptionalString(request, "Username", 256).value_or("");
    if (!IsValidEmail(email)) throw ApiError(ErrorCode::InvalidParams, "Email is not a valid address");
    if (!IsValidPassword(password)) throw ApiError(ErrorCode::InvalidParams, "Password has the wrong length");
    if (!displayName.empty() && !IsValidDisplayName(displayName))
        throw ApiError(ErrorCode::InvalidParams, "DisplayName is not allowed");
    if (!username.empty() && !IsValidDisplayName(username))
        throw ApiError(ErrorCode::InvalidParams, "Username is not allowed");
    if (ctx.store.AccountByEmail(email))
        throw ApiError(ErrorCode::EmailAddressNotAvailable, "the e-mail address is taken");
    if (!displayName.empty()) RequireFreeName(ctx, displayName, "");
    if (!username.empty() && username != displayName) RequireFreeName(ctx, username, "");

    AccountRecord account;
    account.id = NewPlayerId(ctx.store);
    account.email = email;
    account.displayName = displayName;
    account.username = username;
    account.createdMillis = ctx.now;
    SetPasswordHash(ctx, account, password);
    ctx.store.InsertAccount(account);
    ctx.store.PutUserData(account.id, DataEntry{"Expansions", kInitialExpansions, true});
    return {{"PlayFabId", account.id}, {"Username", username}};
}

json SendAccountRecoveryEmail(CallContext& ctx, const json& request) {
    std::string email = RequireString(request, "Email", kMaxEmailLength);
    auto account = ctx.store.AccountByEmail(email);
    if (!account) throw ApiError(ErrorCode::RecoveryEmailNotFound, "no account has this address");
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
    return json::object();
}

json ResetPassword(CallContext& ctx, const json& request) {
    std::string token = RequireString(request, "Token", 128);
    std::string password = RequireString(request, "Password", kMaxPasswordLength);
    if (!IsValidPassword(password)) throw ApiError(ErrorCode::InvalidParams, "Password has the wrong length");
    auto playerId = ctx.store.TakeRecoveryToken(Sha256Hex(token), ctx.now);
    if (!playerId) throw ApiError(ErrorCode::InvalidRecoveryToken, "the recovery token is unknown or expired");
    AccountRecord account = RequireAccount(ctx, *playerId);
    SetPasswordHash(ctx, account, password);
    ctx.store.SetPassword(account.id, account.passwordHash, account.passwordSalt, account.passwordIterations);
    ctx.store.DeleteSessionsOf(account.id);
    return json::object();
}

json UpdateUserTitleDisplayName(CallContext& ctx, const json& request) {
    std::string name = RequireString(request, "DisplayName", 256);
    if (!IsValidDisplayName(name)) throw ApiError(ErrorCode::InvalidParams, "DisplayName is not allowed");
    RequireFreeName(ctx, name, ctx.caller);
    ctx.store.SetDisplayName(ctx.caller, name);
    return {{"DisplayName", name}};
}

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
    return {{"responseContent", json{{"error", ""}}.dump()}};
}

json FnGetUserEmail(CallContext& ctx, const json&) { return {{"email", RequireAccount(ctx, ctx.caller).email}}; }

}  // namespace server
