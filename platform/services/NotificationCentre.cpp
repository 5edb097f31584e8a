/*
 * Keeps the channel and the badge count in memory, and settles permission requests from Update.
 * RequestPermission stamps a request with the current frame, queues it and returns the same object
 * to the caller. There is no callback: the caller watches the status, which Update sets once
 * before dropping its own reference.
 */
#include "platform/services/NotificationCentre.h"

#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/services/ServiceLog.h"

namespace platform {

void NotificationCentre::Initialize(const Channel& channel) {
    Instance()->channel_ = channel;
    ServiceLog::Append(kLogFile, "initialize channel " + channel.id + " \"" + channel.name + "\" options " +
                                     std::to_string(channel.presentationOptions));
}

const std::optional<NotificationCentre::Channel>& NotificationCentre::CurrentChannel() {
    return Instance()->channel_;
}

std::shared_ptr<const NotificationCentre::PermissionRequest> NotificationCentre::RequestPermission() {
    auto request = std::make_shared<PermissionRequest>();
    request->askedFrame_ = Time::frameCount();
    Instance()->pending_.push_back(request);
    ServiceLog::Append(kLogFile, "permission requested");
    return request;
}

// Neither the channel nor the permission is consulted; each call raises the badge and writes a log
// line.
void NotificationCentre::Show(const std::string& title, const std::string& body) {
    NotificationCentre* centre = Instance();
    ++centre->badge_;
    ServiceLog::Append(kLogFile,
                       "shown \"" + title + "\" \"" + body + "\" badge " + std::to_string(centre->badge_));
}

int NotificationCentre::Badge() {
    return Instance()->badge_;
}

void NotificationCentre::ClearBadge() {
    Instance()->badge_ = 0;
    ServiceLog::Append(kLogFile, "badge cleared");
}

void NotificationCentre::Update() {
    const bool allowed = PlayerPrefs::GetInt(kPermissionKey, 1) == 1;
    std::erase_if(pending_, [&](const std::shared_ptr<PermissionRequest>& request) {
        // A request made in frame 7 is still Pending throughout frame 7, so the caller gets to see
        // that state first.
        if (request->askedFrame_ >= Time::frameCount()) return false;
        request->status_ = allowed ? PermissionStatus::Allowed : PermissionStatus::Denied;
        ServiceLog::Append(kLogFile, allowed ? "permission allowed" : "permission denied");
        return true;
    });
}

}  // namespace platform
