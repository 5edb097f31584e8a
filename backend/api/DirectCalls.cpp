/*
 * Builds the JSON body of each typed call, sends it through the client and turns the answer back
 * into a typed result. Calls whose answer matters go through Typed with a reader that may reject
 * it; calls that only succeed or fail go through Plain. Server functions have a path of their own,
 * because an answer without a result is still a success there. The functions keep no state, and
 * either callback may be left empty.
 */
#include "backend/api/DirectCalls.h"

namespace backend::api {

namespace {

using json = nlohmann::json;

// Lenient lookup: a value that is no object, a missing key and a value that is not a string all
// give empty text. Readers that need a field must therefore test for empty themselves, as
// GetAccountInfo does with the id.
std::string Text(const json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An answer that is not the shape asked for is an error, never a half-filled success.
CallError Malformed(const std::string& operation) {
    return {kTransportErrorCode, kTransportErrorName, operation + ": the answer does not read"};
}

// Sends the call and lets read decide whether the answer has the right shape. A service error is
// passed on as it came; an answer for which read returns none becomes a Malformed error, so
// success runs only with a complete value. The callbacks are captured by value because the answer
// comes after this function has returned.
template <class Result>
void Typed(ApiClient& client, const std::string& operation, const json& request,
           std::function<std::optional<Result>(const json&)> read, std::function<void(const Result&)> success,
           ErrorCallback error) {
    client.Call(operation, request, [operation, read, success, error](const CallResult& result) {
        if (!result.ok) {
            if (error) error(result.error);
            return;
        }
        if (auto typed = read(result.data)) {
            if (success) success(*typed);
        } else if (error) {
            error(Malformed(operation));
        }
    });
}

// For calls whose answer carries nothing the caller needs: the data is not looked at, so no answer
// counts as malformed here.
void Plain(ApiClient& client, const std::string& operation, const json& request,
           std::function<void()> success, ErrorCallback error) {
    client.Call(operation, request, [success, error](const CallResult& result) {
        if (!result.ok) {
            if (error) error(result.error);
        } else if (success) {
            success();
        }
    });
}

// Flattens the answer to key and text. {"Data": {"a": {"Value": "1"}, "b": {}}} gives a = "1" and
// b = "", so a key without a text value stays in the map.
std::optional<GetUserDataResult> ReadData(const json& answer) {
    GetUserDataResult out;
    if (!answer.is_object()) return std::nullopt;
    auto data = answer.find("Data");
    // No Data at all is a valid, empty result; Data of another type makes the answer malformed.
    if (data == answer.end()) return out;
    if (!data->is_object()) return std::nullopt;
    for (const auto& [key, entry] : data->items()) out.Data[key] = Text(entry, "Value");
    return out;
}

// Unset fields are left out of the body rather than sent as null or as an empty list, since
// leaving them out is what asks for the player himself and for all keys.
json DataRequest(const GetUserDataRequest& request) {
    json body = json::object();
    if (request.PlayFabId) body["PlayFabId"] = *request.PlayFabId;
    if (!request.Keys.empty()) body["Keys"] = request.Keys;
    return body;
}

// One permission goes with the whole map, so keys that need different visibility need separate
// calls.
json UpdateRequest(const UpdateUserDataRequest& request) {
    return {{"Data", request.Data}, {"Permission", request.Public ? "Public" : "Private"}};
}

}  // namespace

bool IsNoSuchPlayer(const CallError& error) {
    return error.code == 1001 || error.code == 1014 || error.code == 1078;
}

void GetFriendsList(ApiClient& client, const GetFriendsListRequest& request,
                    std::function<void(const GetFriendsListResult&)> success, ErrorCallback error) {
    json body = json::object();
    // With neither flag set no constraints are sent; with one set, both are written, the other as
    // false.
    if (request.ShowAvatarUrl || request.ShowStatistics)
        body["ProfileConstraints"] = {{"ShowAvatarUrl", request.ShowAvatarUrl},
                                      {"ShowStatistics", request.ShowStatistics}};
    Typed<GetFriendsListResult>(
        client, "GetFriendsList", body,
        [](const json& answer) -> std::optional<GetFriendsListResult> {
            // A missing list is an error, while an empty one is a player without friends.
            if (!answer.is_object() || !answer.contains("Friends") || !answer["Friends"].is_array())
                return std::nullopt;
            GetFriendsListResult out;
            // Entries are not checked one by one: a field that is missing leaves its text empty,
            // and the friend still takes his place in the list.
            for (const json& entry : answer["Friends"])
                out.Friends.push_back({Text(entry, "FriendPlayFabId"), Text(entry, "TitleDisplayName"),
                                       entry.contains("Profile") ? Text(entry["Profile"], "AvatarUrl") : ""});
            return out;
        },
        std::move(success), std::move(error));
}

void GetAccountInfo(ApiClient& client, const GetAccountInfoRequest& request,
                    std::function<void(const GetAccountInfoResult&)> success, ErrorCallback error) {
    json body = json::object();
    // Only the first field that is set goes out, in this order: id, email, display name. With none
    // set the body is an empty object.
    if (request.PlayFabId)
        body["PlayFabId"] = *request.PlayFabId;
    else if (request.Email)
        body["Email"] = *request.Email;
    else if (request.TitleDisplayName)
        body["TitleDisplayName"] = *request.TitleDisplayName;
    Typed<GetAccountInfoResult>(
        client, "GetAccountInfo", body,
        [](const json& answer) -> std::optional<GetAccountInfoResult> {
            if (!answer.is_object() || !answer.contains("AccountInfo")) return std::nullopt;
            const json& info = answer["AccountInfo"];
            const std::string id = Text(info, "PlayFabId");
            // The id is the one required field, so a success always carries a player id.
            if (id.empty()) return std::nullopt;
            // Without TitleInfo this is a null value, from which Text reads an empty name and
            // avatar.
            const json title = info.is_object() && info.contains("TitleInfo") ? info["TitleInfo"] : json();
            return GetAccountInfoResult{{id, Text(title, "DisplayName"), Text(title, "AvatarUrl")}};
        },
        std::move(success), std::move(error));
}

void GetUserPublisherData(ApiClient& client, const GetUserDataRequest& request,
                          std::function<void(const GetUserDataResult&)> success, ErrorCallback error) {
    Typed<GetUserDataResult>(client, "GetUserPublisherData", DataRequest(request), ReadData,
                             std::move(success), std::move(error));
}

void GetUserData(ApiClient& client, const GetUserDataRequest& request,
                 std::function<void(const GetUserDataResult&)> success, ErrorCallback error) {
    Typed<GetUserDataResult>(client, "GetUserData", DataRequest(request), ReadData, std::move(success),
                             std::move(error));
}

void UpdateUserData(ApiClient& client, const UpdateUserDataRequest& request, std::function<void()> success,
                    ErrorCallback error) {
    Plain(client, "UpdateUserData", UpdateRequest(request), std::move(success), std::move(error));
}

void UpdateUserPublisherData(ApiClient& client, const UpdateUserDataRequest& request,
                             std::function<void()> success, ErrorCallback error) {
    Plain(client, "UpdateUserPublisherData", UpdateRequest(request), std::move(success), std::move(error));
}

void UpdateAvatarUrl(ApiClient& client, const std::string& imageUrl, std::function<void()> success,
                     ErrorCallback error) {
    Plain(client, "UpdateAvatarUrl", {{"ImageUrl", imageUrl}}, std::move(success), std::move(error));
}

void ExecuteCloudScript(ApiClient& client, const ExecuteCloudScriptRequest& request,
                        std::function<void(const ExecuteCloudScriptResult&)> success, ErrorCallback error) {
    // Typed is not used here: a missing FunctionResult is no malformed answer but leaves the
    // result as JSON null, and callers must be ready for that.
    client.ExecuteCloudScript(request.FunctionName, request.FunctionParameter,
                              [success, error](const CallResult& result) {
                                  if (!result.ok) {
                                      if (error) error(result.error);
                                      return;
                                  }
                                  ExecuteCloudScriptResult out;
                                  if (result.data.is_object() && result.data.contains("FunctionResult"))
                                      out.FunctionResult = result.data["FunctionResult"];
                                  if (success) success(out);
                              });
}

// Both fields go out as given, without a check of the address; success means that the call
// returned no error.
void SendAccountRecoveryEmail(ApiClient& client, const SendAccountRecoveryEmailRequest& request,
                              std::function<void()> success, ErrorCallback error) {
    Plain(client, "SendAccountRecoveryEmail", {{"Email", request.Email}, {"TitleId", request.TitleId}},
          std::move(success), std::move(error));
}

}  // namespace backend::api
