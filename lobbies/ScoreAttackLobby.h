#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/RememberedLogin.h"
#include "app/online/LeaderboardType.h"
#include "backend/GenericFriendsServices.h"
#include "backend/LeaderboardManager.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "rules/Enums.h"

// The score-attack lobby: the resume rows of the saved score-attack games, the best scores of this device
// while logged out and the leaderboards of the chosen period while logged in.
class ScoreAttackLobby : public platform::Component {
public:
    // The remembered login's cipher of this install, the same on every carrier.
    static std::vector<uint8_t> GetHashKey(std::string_view hashKey) {
        return RememberedLogin::GetHashKey(hashKey, RememberedLogin::Salt());
    }
    static std::string Encrypt(const std::vector<uint8_t>& key, std::string_view dataToEncrypt) {
        return RememberedLogin::Encrypt(key, dataToEncrypt);
    }
    // Throws RememberedLogin::CipherError when the text does not decipher.
    static std::string Decrypt(const std::vector<uint8_t>& key, std::string_view encryptedString) {
        return RememberedLogin::Decrypt(key, encryptedString);
    }

    Verdax::LeaderboardType currentType = Verdax::LeaderboardType::Daily;
    ZEV::Rules::Expansion currentExpansion = ZEV::Rules::Expansion::None;
    // Replaced at every load; the pages and the own-score button read the current one.
    std::shared_ptr<Verdax::LeaderboardManager> leaderboardLogic;

    GenericFriendsServices* friendLogic = nullptr;  // lent to the setup page and the friends screen

    platform::Ref<platform::Button> myButton;
    platform::Ref<platform::Text> myScore;
    platform::Ref<platform::Image> myAvatar;

    template <class V>
    void VisitFields(V& v) {
        v("myButton", myButton);
        v("myScore", myScore);
        v("myAvatar", myAvatar);
    }
};
