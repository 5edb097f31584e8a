#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Singleton.h"

namespace platform {

// The device's notification centre, answered locally. It keeps the channel the game set up and the
// application's badge, counts the notifications shown while the game runs, and answers a permission
// request in the next frame from the stored setting kPermissionKey (1, the default, allows; anything else
// denies). Requests go to the service log "notifications.log".
class NotificationCentre : public Singleton<NotificationCentre> {
public:
    static constexpr const char* kLogFile = "notifications.log";
    static constexpr const char* kPermissionKey = "NotificationsAllowed";

    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        int presentationOptions = 0;  // alert 1, badge 2, sound 4, vibration 8
    };

    enum class PermissionStatus { Pending, Allowed, NotRequested, Denied, DeniedAndDontAskAgain, Blocked };

    // One question put to the user; its status moves from Pending to the answer.
    class PermissionRequest {
    public:
        PermissionStatus Status() const { return status_; }

    private:
        friend class NotificationCentre;
        PermissionStatus status_ = PermissionStatus::Pending;
        int64_t askedFrame_ = 0;
    };

    static void Initialize(const Channel& channel);
    static const std::optional<Channel>& CurrentChannel();
    static std::shared_ptr<const PermissionRequest> RequestPermission();
    // Shows a notification: the badge counts it.
    static void Show(const std::string& title, const std::string& body);
    static int Badge();
    static void ClearBadge();

protected:
    void Update() override;

private:
    std::optional<Channel> channel_;
    int badge_ = 0;
    std::vector<std::shared_ptr<PermissionRequest>> pending_;
};

}  // namespace platform
