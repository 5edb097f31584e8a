/*
 * Builds requests for named events: the base holds an event key and a JSON object of attributes,
 * and a small class per event fixes the key and offers its setters. A caller constructs the type,
 * chains setters and calls Send, which passes key and attributes to EventClient as one body.
 * Setters only write into the object, so an attribute never set is absent from the request, and
 * one set twice keeps the last value.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "backend/events/EventClient.h"

// A named event of the older event service with its attributes (all text but "level", a number). Each
// event has its own request type whose setters store one attribute and return the request.
class LogEventRequest {
public:
    explicit LogEventRequest(std::string eventKey) : eventKey_(std::move(eventKey)) {}
    virtual ~LogEventRequest() = default;

    const std::string& EventKey() const { return eventKey_; }
    const nlohmann::json& Attributes() const { return attributes_; }
    // {"eventKey", "attributes"}, as the service reads it.
    nlohmann::json Request() const { return {{"eventKey", eventKey_}, {"attributes", attributes_}}; }
    // Request() builds a new JSON value, so sending leaves the attributes as they were and the
    // same request can be sent again.
    void Send(EventClient::Callback callback, std::optional<std::string> ticket = std::nullopt) const {
        EventClient::Send(EventClient::kLogEvent, Request(), std::move(callback), std::move(ticket));
    }

protected:
    // Starts as {} because a default JSON value is null, and an event without attributes would
    // then send "attributes": null.
    nlohmann::json attributes_ = nlohmann::json::object();

private:
    std::string eventKey_;
};

// Takes the concrete request type as Self so that setters can return it. With a plain base
// reference, a chain such as Set_userName("fox").Set_level(3) would lose the event's own setters
// after the first call.
template <class Self>
class LogEventRequestOf : public LogEventRequest {
public:
    using LogEventRequest::LogEventRequest;

protected:
    // The cast holds only if Self is the class deriving from this one; naming another class there
    // would be undefined behaviour.
    Self& Attribute(const char* name, std::string value) {
        attributes_[name] = std::move(value);
        return static_cast<Self&>(*this);
    }
    // A separate overload keeps numbers as JSON numbers: Set_level(12) stores 12, not "12".
    Self& Attribute(const char* name, int64_t value) {
        attributes_[name] = value;
        return static_cast<Self&>(*this);
    }
};

// With no setters, its body is {"eventKey": "getPlayerFriends", "attributes": {}}.
class LogEventRequest_getPlayerFriends : public LogEventRequestOf<LogEventRequest_getPlayerFriends> {
public:
    LogEventRequest_getPlayerFriends() : LogEventRequestOf("getPlayerFriends") {}
};

class LogEventRequest_friendRequest : public LogEventRequestOf<LogEventRequest_friendRequest> {
public:
    LogEventRequest_friendRequest() : LogEventRequestOf("friendRequest") {}
    auto& Set_player_id(std::string value) { return Attribute("player_id", std::move(value)); }
    auto& Set_player_user_name(std::string value) { return Attribute("player_user_name", std::move(value)); }
    auto& Set_gameTag(std::string value) { return Attribute("gameTag", std::move(value)); }
};

// The four answers to a friendship carry the other player's id.
template <class Self>
class LogEventRequestWithUser : public LogEventRequestOf<Self> {
public:
    using LogEventRequestOf<Self>::LogEventRequestOf;
    // `this->` is needed because the base class depends on Self, and the compiler does not look
    // for an unqualified name there.
    Self& Set_userId(std::string value) { return this->Attribute("userId", std::move(value)); }
};

class LogEventRequest_acceptFriendRequest
    : public LogEventRequestWithUser<LogEventRequest_acceptFriendRequest> {
public:
    LogEventRequest_acceptFriendRequest() : LogEventRequestWithUser("acceptFriendRequest") {}
};

class LogEventRequest_declineFriendRequest
    : public LogEventRequestWithUser<LogEventRequest_declineFriendRequest> {
public:
    LogEventRequest_declineFriendRequest() : LogEventRequestWithUser("declineFriendRequest") {}
};

class LogEventRequest_cancelFriendRequest
    : public LogEventRequestWithUser<LogEventRequest_cancelFriendRequest> {
public:
    LogEventRequest_cancelFriendRequest() : LogEventRequestWithUser("cancelFriendRequest") {}
};

class LogEventRequest_removeFriend : public LogEventRequestWithUser<LogEventRequest_removeFriend> {
public:
    LogEventRequest_removeFriend() : LogEventRequestWithUser("removeFriend") {}
};

// Setters are independent of each other: Set_country("FR").Set_level(5) sends just those two
// attributes, without empty entries for the names.
class LogEventRequest_find_player : public LogEventRequestOf<LogEventRequest_find_player> {
public:
    LogEventRequest_find_player() : LogEventRequestOf("find_player") {}
    auto& Set_userName(std::string value) { return Attribute("userName", std::move(value)); }
    auto& Set_displayName(std::string value) { return Attribute("displayName", std::move(value)); }
    auto& Set_country(std::string value) { return Attribute("country", std::move(value)); }
    auto& Set_level(int64_t value) { return Attribute("level", value); }
};

class LogEventRequest_SignalCheater : public LogEventRequestOf<LogEventRequest_SignalCheater> {
public:
    LogEventRequest_SignalCheater() : LogEventRequestOf("SignalCheater") {}
};

class LogEventRequest_update_player_info : public LogEventRequestOf<LogEventRequest_update_player_info> {
public:
    LogEventRequest_update_player_info() : LogEventRequestOf("update_player_info") {}
    auto& Set_displayName(std::string value) { return Attribute("displayName", std::move(value)); }
};

// OnlineManager::UnregisterNotifications fills deviceId with its pushId, the value that
// registration sends under "pushId".
class LogEventRequest_deregisterPushNotifications
    : public LogEventRequestOf<LogEventRequest_deregisterPushNotifications> {
public:
    LogEventRequest_deregisterPushNotifications() : LogEventRequestOf("deregisterPushNotifications") {}
    auto& Set_deviceId(std::string value) { return Attribute("deviceId", std::move(value)); }
};
