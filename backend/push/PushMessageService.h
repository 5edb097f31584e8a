#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Singleton.h"
#include "platform/services/PushMessaging.h"

// The push-message service of the game. Its token is a random id drawn once per install and kept in the
// encrypted settings; it is reported a frame after automatic registration is switched on. The messages
// addressed to the token the signed-in player registered wait in the backend's push inbox; the service
// pulls them every kPullSeconds of real time, shows each in the notification centre and hands it to the
// subscribers. What it did goes to the service log "push.log".
class PushMessageService : public platform::Singleton<PushMessageService>, public platform::IPushMessaging {
public:
    static constexpr const char* kTokenKey = "PushToken";
    static constexpr float kPullSeconds = 10;
    static constexpr const char* kPullOperation = "GetPushMessages";
    static constexpr const char* kLogFile = "push.log";

    void SetAutoInitEnabled(bool enabled) override;
    void SubscribeTokenReceived(TokenHandler handler) override;
    void SubscribeMessageReceived(MessageHandler handler) override;
    void FetchToken(FetchAnswer answer) override;

    // This install's token, drawn at the first call; throws when the system has no entropy.
    static std::string InstallToken();

protected:
    void Update() override;

private:
    void Pull();
    void Deliver(const platform::PushMessage& message);

    bool autoInit_ = false;
    bool reported_ = false;
    int64_t reportFrame_ = -1;
    std::vector<TokenHandler> tokenHandlers_;
    std::vector<MessageHandler> messageHandlers_;
    std::vector<std::pair<int64_t, FetchAnswer>> fetches_;
    float sincePull_ = 0;
    bool pulling_ = false;
};
