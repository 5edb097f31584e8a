/*
 * Grants a reward through a chain of asynchronous backend calls: fetch the profile, raise the
 * deck, then write the experience. Each step starts from the callback of the one before. If nobody
 * is signed in or the fetch fails, the chain ends with a warning and done is not called.
 */
#include "social/RewardWrite.h"

#include <string>

#include "backend/OnlineManager.h"
#include "backend/PlayerInfo.h"
#include "platform/Debug.h"
#include "rules/EnumNames.h"
#include "social/ResultRewards.h"

void WriteReward(ZEV::Rules::Expansion expansion, int32_t deckGain, int32_t baseGain,
                 std::function<void()> done) {
    const auto own = OnlineManager::AuthenticatedPlayFabID();
    if (!own) {
        platform::Debug::LogWarning("Reward not written: nobody is signed in");
        return;
    }
    const std::string id = *own;
    OnlineManager::GetPlayerInfo(
        id, [expansion, deckGain, baseGain, id, done](PelkorResult error, const PlayerInfo& info) {
            if (error) {
                platform::Debug::LogWarning("Reward not written: " + ZEV::Rules::EnumName(error->type));
                return;
            }
            // The sum is made in 64 bits so that it can't overflow before it is cut. The deck
            // value below is not cut, so deckGain must arrive already capped.
            const int32_t total = ResultRewards::CappedExperience(int64_t{info.exp} + deckGain + baseGain);
            auto writeExp = [total, done] {
                OnlineManager::UpdatePlayerInfo({{"exp", std::to_string(total)}}, [done](PelkorResult) {
                    if (done) done();
                });
            };
            // Without the deck's entry there is no deck to raise; the experience is still written.
            if (const auto deck = info.deckExp.find(expansion); deck != info.deckExp.end())
                OnlineManager::UpdateDecksLevel({{expansion, deck->second + deckGain}}, writeExp);
            else
                writeExp();
            // Another player may have signed in while the profile was being fetched; the id check
            // keeps this total out of his session.
            if (auto session = OnlineManager::LiveSession(); session && session->playFabId == id)
                session->exp = total;
        });
}
