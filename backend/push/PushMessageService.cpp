/*
 * Draws and stores the install's push token, reports it to subscribers, answers token requests and
 * polls the backend's inbox. Calls from outside only queue work: the registration switch and token
 * requests note the current frame, and Update acts on them from a later frame on, so no caller is
 * answered inside its own call. Update also runs the pull timer; an answer that arrives is turned
 * into messages, which Deliver shows and hands out.
 */
#include "backend/push/PushMessageService.h"

#include <exception>

#include "backend/BackendConnection.h"
#include "backend/CallRunner.h"
#include "backend/JsonRead.h"
#include "platform/Crypto.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/services/NotificationCentre.h"
#include "platform/services/ServiceLog.h"

using nlohmann::json;

std::string PushMessageService::InstallToken() {
    std::string token = platform::SecurePlayerPrefs::GetString(kTokenKey);
    // A stored value of another length, such as an empty one, is replaced by a new draw.
    if (token.size() == 32) return token;
    static const char* digits = "0123456789abcdef";
    token.clear();
    // Each byte gives two hex digits, high half first: 0xA7 becomes "a7", so 16 bytes fill the 32
    // characters tested above.
    for (uint8_t byte : platform::crypto::RandomBytes(16)) token += {digits[byte >> 4], digits[byte & 15]};
    platform::SecurePlayerPrefs::SetString(kTokenKey, token);
    platform::SecurePlayerPrefs::Save();
    return token;
}

void PushMessageService::SetAutoInitEnabled(bool enabled) {
    autoInit_ = enabled;
    // Keeps the first frame noted: switching off and on again does not postpone the report, and
    // once it has gone out nothing more is noted.
    if (enabled && !reported_ && reportFrame_ < 0) reportFrame_ = platform::Time::frameCount();
}

void PushMessageService::SubscribeTokenReceived(TokenHandler handler) {
    tokenHandlers_.push_back(std::move(handler));
}

void PushMessageService::SubscribeMessageReceived(MessageHandler handler) {
    messageHandlers_.push_back(std::move(handler));
}

void PushMessageService::FetchToken(FetchAnswer answer) {
    fetches_.emplace_back(platform::Time::frameCount(), std::move(answer));
}

void PushMessageService::Update() {
    const int64_t frame = platform::Time::frameCount();
    if (autoInit_ && !reported_ && reportFrame_ >= 0 && reportFrame_ < frame) {
        reported_ = true;
        std::string token;
        try {
            token = InstallToken();
        } catch (const std::exception& error) {
            platform::Debug::LogError(std::string("Push - no token: ") + error.what());
        }
        platform::ServiceLog::Append(kLogFile, "token reported " + token.substr(0, 6) + "...");
        // A copy is walked because a handler may subscribe another one, which could reallocate the
        // member vector in mid-loop.
        auto handlers = tokenHandlers_;
        for (const auto& handler : handlers) handler(token);
    }
    std::vector<FetchAnswer> due;
    // A request made in frame 10 stays while the frame is 10 and falls due in 11. Due answers
    // leave the list before any of them runs, so one that asks again only queues for a later
    // frame.
    std::erase_if(fetches_, [&](auto& fetch) {
        if (fetch.first >= frame) return false;
        due.push_back(std::move(fetch.second));
        return true;
    });
    for (auto& answer : due) {
        try {
            answer(InstallToken(), "");
        } catch (const std::exception& error) {
            answer(std::nullopt, error.what());
        }
    }
    sincePull_ += platform::Time::unscaledDeltaTime();
    if (sincePull_ >= kPullSeconds) {
        sincePull_ = 0;
        Pull();
    }
}

void PushMessageService::Pull() {
    if (pulling_ || !BackendConnection::Client().IsClientLoggedIn()) return;
    pulling_ = true;
    platform::Ref<PushMessageService> self(this);
    CallRunner::Call(
        kPullOperation, json::object(),
        [self](const json& answer) {
            PushMessageService* service = self.Get();
            if (!service) return;
            // Cleared before the checks below, since an early return on a malformed answer would
            // otherwise block every later pull.
            service->pulling_ = false;
            const json* messages = JsonRead::Find(answer, {"Messages"});
            if (!messages || !messages->is_array()) return;
            if (!messages->empty())
                platform::ServiceLog::Append(kLogFile, "pulled " + std::to_string(messages->size()) + " messages");
            for (const json& item : *messages) {
                platform::PushMessage message;
                if (const json* note = JsonRead::Find(item, {"Notification"}); note && note->is_object())
                    message.notification = platform::PushMessage::Notification{
                        JsonRead::Text(*note, {"Title"}), JsonRead::Text(*note, {"Body"})};
                if (const json* data = JsonRead::Find(item, {"Data"}); data && data->is_object()) {
                    std::map<std::string, std::string> values;
                    // Strings are kept as they are, other values as JSON text: 5 becomes "5".
                    for (const auto& [key, value] : data->items())
                        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
                    message.data = std::move(values);
                }
                service->Deliver(message);
            }
        },
        [self](const CallFailure& failure) {
            if (PushMessageService* service = self.Get()) service->pulling_ = false;
            platform::Debug::LogWarning("Push - messages not pulled: " + failure.error.name);
        });
}

void PushMessageService::Deliver(const platform::PushMessage& message) {
    if (message.notification)
        platform::NotificationCentre::Show(message.notification->title, message.notification->body);
    auto handlers = messageHandlers_;
    for (const auto& handler : handlers) handler(message);
}
