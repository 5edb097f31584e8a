/*
 * Takes a named call from a client and runs the matching handler. Call turns exceptions into error
 * envelopes around Run, which sends "ExecuteCloudScript" to RunFunction, event operations to
 * ServeEventOperation, and the rest through the table of Operations. For table operations other
 * than the OwnTransactions kind, and for server functions, the order is fixed: open the
 * transaction, authenticate the ticket, run the handler, commit. A handler that throws skips the
 * commit, so its writes do not stay. News is published outside this path, in transactions of its
 * own.
 */
#include "server/GameService.h"

#include "server/Crypto.h"
#include "server/EventOperations.h"
#include "server/LobbyOperations.h"
#include "server/Operations.h"
#include "server/PushInbox.h"
#include "server/SqliteStore.h"
#include "server/Validation.h"

#include <filesystem>
#include <map>

namespace server {
namespace {

// Decides how Run wraps the handler: Writes opens a writing transaction, Reads one that is not,
// and OwnTransactions none at all.
enum class Kind {
    Reads,
    Writes,
    // Runs its own transactions (around a password hash).
    OwnTransactions,
};

struct Operation {
    Handler handler;
    // Read only for Reads and Writes. Run calls an OwnTransactions handler before it looks at this
    // flag, so such a row must not count on a signed-in caller.
    bool needsSession;
    Kind kind;
};

constexpr Kind R = Kind::Reads;
constexpr Kind W = Kind::Writes;
constexpr Kind Own = Kind::OwnTransactions;

// The key is the operation name as the client sends it. std::less<> lets find() take a string_view
// without building a string. A handler that writes must be listed as W, since the kind alone
// decides which transaction it gets.
const std::map<std::string, Operation, std::less<>>& Operations() {
    static const std::map<std::string, Operation, std::less<>> table = {
        {"LoginWithEmailAddress", {LoginWithEmailAddress, false, Own}},
        {"RegisterPlayFabUser", {RegisterPlayFabUser, false, Own}},
        {"SendAccountRecoveryEmail", {SendAccountRecoveryEmail, false, W}},
        {"ResetPassword", {ResetPassword, false, Own}},
        {"UpdateUserTitleDisplayName", {UpdateUserTitleDisplayName, true, W}},
        {"GetAccountInfo", {GetAccountInfo, true, R}},
        {"LinkAndroidDeviceID", {LinkAndroidDeviceID, true, W}},
        {"UnlinkAndroidDeviceID", {UnlinkAndroidDeviceID, true, W}},
        {"GetUserData", {GetUserData, true, R}},
        {"UpdateUserData", {UpdateUserData, true, W}},
        {"GetUserPublisherData", {GetUserPublisherData, true, R}},
        {"UpdateUserPublisherData", {UpdateUserPublisherData, true, W}},
        {"GetPlayerCombinedInfo", {GetPlayerCombinedInfo, true, R}},
        {"UpdateAvatarUrl", {UpdateAvatarUrl, true, W}},
        {"GetFriendsList", {GetFriendsList, true, R}},
        {"CreateSharedGroup", {CreateSharedGroup, true, W}},
        {"UpdateSharedGroupData", {UpdateSharedGroupData, true, W}},
        {"GetSharedGroupData", {GetSharedGroupData, true, R}},
        {"RemoveSharedGroupMembers", {RemoveSharedGroupMembers, true, W}},
        {"GetLeaderboard", {GetLeaderboard, true, R}},
        {"GetLeaderboardAroundPlayer", {GetLeaderboardAroundPlayer, true, R}},
        {"GetTitleNews", {GetTitleNews, true, R}},
        {"GetTime", {GetTime, true, R}},
        {"AndroidDevicePushNotificationRegistration", {AndroidDevicePushNotificationRegistration, true, W}},
        {"GetPushMessages", {GetPushMessages, true, W}},
        {"CreateLobby", {CreateLobby, true, W}},
        {"FindLobbies", {FindLobbies, true, R}},
        {"LeaveLobby", {LeaveLobby, true, W}},
    };
    return table;
}

// Server functions all run for the signed-in caller and may write.
const std::map<std::string, Handler, std::less<>>& Functions() {
    static const std::map<std::string, Handler, std::less<>> table = {
        {"GetDailyChallenges", FnGetDailyChallenges},
        {"UpdatePlayerStats", FnUpdatePlayerStats},
        {"SendGameScore", FnSendGameScore},
        {"SendChallenge", FnSendChallenge},
        {"AddSharedGroupMember", FnAddSharedGroupMember},
        {"DeleteMasterAccount", FnDeleteMasterAccount},
        {"SendFriendRequest", FnSendFriendRequest},
        {"AcceptFriendRequest", FnAcceptFriendRequest},
        {"DenyFriendRequest", FnDenyFriendRequest},
        {"DeleteFriend", FnDeleteFriend},
        {"GetUserEmail", FnGetUserEmail},
        {"RegisterEvent", FnRegisterEvent},
    };
    return table;
}

json ErrorJson(const ErrorInfo& error) {
    return {{"code", error.code},
            {"error", error.name},
            {"message", error.message},
            {"retryAfterSeconds", error.retryAfterSeconds}};
}

// Sessions are looked up by the SHA-256 of the ticket, not by the ticket itself. The length limit
// comes first, so an oversized ticket is refused without being hashed. The current time is passed
// along because an expired session counts as none.
std::string Authenticate(CallContext& ctx, std::string_view ticket) {
    if (ticket.empty() || ticket.size() > 256) throw ApiError(ErrorCode::NotAuthenticated, "no session");
    auto player = ctx.store.SessionPlayer(Sha256Hex(ticket), ctx.now);
    if (!player) throw ApiError(ErrorCode::NotAuthenticated, "the session is unknown or expired");
    return *player;
}

}  // namespace

// The values are positional and must follow the order of the members of Throttles.
std::shared_ptr<Throttles> MakeThrottles(const ServiceConfig& config) {
    return std::shared_ptr<Throttles>(
        new Throttles{Throttle(config.failedLoginsPerAccount), Throttle(config.failedLoginsPerAddress),
                      Throttle(config.recoveryMailsPerAccount), Throttle(config.recoveryMailsPerAddress),
                      Throttle(config.eventsPerPlayer)});
}

// MakeThrottles reads config_, not the moved-from parameter. This relies on config_ being declared
// before throttles_ in the class, as members are initialised in declaration order.
GameService::GameService(ServiceConfig config, std::unique_ptr<Store> store,
                         std::shared_ptr<const Clock> clock, std::shared_ptr<Throttles> throttles)
    : config_(std::move(config)),
      store_(std::move(store)),
      clock_(std::move(clock)),
      throttles_(throttles ? std::move(throttles) : MakeThrottles(config_)) {}

std::unique_ptr<GameService> GameService::Open(ServiceConfig config, std::shared_ptr<const Clock> clock) {
    std::filesystem::create_directories(config.dataDir);
    auto path = (std::filesystem::path(config.dataDir) / "backend.sqlite3").string();
    // Uses `config` before the next line moves it away.
    auto store = std::make_unique<SqliteStore>(path, config.busyTimeoutMillis, config.syncEveryCommit);
    return std::make_unique<GameService>(std::move(config), std::move(store), std::move(clock));
}

// Logs the operation and the error's name, not its message, and builds the failed answer. Logging
// is skipped when no log function is set.
CallAnswer GameService::Fail(std::string_view operation, ErrorInfo error) {
    if (config_.log) config_.log("call " + std::string(operation) + " failed: " + error.name);
    return CallAnswer{false, nullptr, std::move(error)};
}

CallAnswer GameService::Call(std::string_view operation, std::string_view ticket, const json& request,
                             std::string_view clientAddress) {
    try {
        return Run(operation, ticket, request, clientAddress);
    } catch (const ApiError& e) {
        return Fail(operation, e.info());
    } catch (const StoreBusy&) {
        // A busy store is reported as an error of its own kind, apart from internal errors, so
        // that a client can try again.
        return Fail(operation, MakeError(ErrorCode::ServiceBusy, "the service is busy", 1));
    } catch (const std::exception& e) {
        // The exception's text goes to the log only; the client sees just "internal error".
        if (config_.log) config_.log("call " + std::string(operation) + " broke: " + e.what());
        return Fail(operation, MakeError(ErrorCode::InternalError, "internal error"));
    }
}

CallAnswer GameService::Run(std::string_view operation, std::string_view ticket, const json& request,
                            std::string_view clientAddress) {
    if (!request.is_object() && !request.is_null())
        throw ApiError(ErrorCode::InvalidParams, "the request must be a JSON object");
    // A null request counts as an empty object. The conditional makes a temporary copy, which the
    // reference keeps alive until Run returns.
    const json& body = request.is_null() ? json::object() : request;
    if (operation == "ExecuteCloudScript") return RunFunction(ticket, body, clientAddress);
    if (IsEventOperation(operation)) {
        // No transaction is opened and no caller set here; the ticket is handed on to
        // ServeEventOperation instead.
        CallContext ctx{*store_, config_, *throttles_, clock_->NowMillis(), std::string(clientAddress), ""};
        return CallAnswer{true, ServeEventOperation(ctx, operation, ticket, body), {}};
    }
    auto found = Operations().find(operation);
    if (found == Operations().end()) throw ApiError(ErrorCode::UnknownOperation, "no such operation");
    const Operation& op = found->second;

    CallContext ctx{*store_, config_, *throttles_, clock_->NowMillis(), std::string(clientAddress), ""};
    if (op.kind == Kind::OwnTransactions) return CallAnswer{true, op.handler(ctx, body), {}};
    // Opened before the session check, so that the check and the handler work within the same
    // transaction.
    Transaction transaction(*store_, op.kind == Kind::Writes);
    if (op.needsSession) ctx.caller = Authenticate(ctx, ticket);
    json answer = op.handler(ctx, body);
    transaction.Commit();
    return CallAnswer{true, std::move(answer), {}};
}

// Failures come out in two ways. A bad session, an unknown function or a malformed parameter is
// thrown to Call and fails the call. An ApiError from the function itself gives ok = true with an
// "Error" member: DenyFriendRequest without a waiting request answers {"FunctionName":
// "DenyFriendRequest", "Error": {...}}.
CallAnswer GameService::RunFunction(std::string_view ticket, const json& body,
                                    std::string_view clientAddress) {
    CallContext ctx{*store_, config_, *throttles_, clock_->NowMillis(), std::string(clientAddress), ""};
    // Always a writing transaction, even for functions that only read, because the table of
    // Functions records no kind.
    Transaction transaction(*store_, true);
    ctx.caller = Authenticate(ctx, ticket);
    std::string name = RequireString(body, "FunctionName", 128);
    auto function = Functions().find(name);
    if (function == Functions().end()) throw ApiError(ErrorCode::UnknownFunction, "no such server function");
    const auto* parameter = Field(body, "FunctionParameter");
    if (parameter && !parameter->is_object())
        throw ApiError(ErrorCode::InvalidParams, "FunctionParameter must be an object");
    // Only ApiError is caught; other exceptions go on to Call and fail the whole call.
    try {
        json result = function->second(ctx, parameter ? *parameter : json::object());
        transaction.Commit();
        return CallAnswer{true, {{"FunctionName", name}, {"FunctionResult", std::move(result)}}, {}};
    } catch (const ApiError& e) {
        // A function's own failure is reported inside a successful call, as the client's runner expects;
        // the transaction rolls back with it.
        ErrorInfo error = e.info();
        // Called for its log line; the answer it returns is dropped. It gets a copy of `error`,
        // which the next line still needs.
        Fail("ExecuteCloudScript " + name, error);
        return CallAnswer{true, {{"FunctionName", name}, {"Error", ErrorJson(error)}}, {}};
    }
}

// Draws random ids until one is not taken, each try in a transaction of its own through the
// overload below.
std::string GameService::PublishNews(const std::string& title, const std::string& body) {
    for (;;) {
        std::string id = RandomHex(8);
        if (PublishNews(id, title, body)) return id;
    }
}

bool GameService::PublishNews(const std::string& id, const std::string& title, const std::string& body) {
    Transaction transaction(*store_, true);
    const bool added = store_->AddNews(NewsItem{id, title, body, clock_->NowMillis()});
    // Commits also when the id was already there; `added` is then false and the existing item is
    // what remains.
    transaction.Commit();
    return added;
}

}  // namespace server
