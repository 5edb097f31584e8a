/*
 * Reads and rewrites what the backend stores for the signed-in player, and opens the menu popups
 * for news and for a new version. Trophies and decks live as JSON text under one key each, so a
 * change reads the text, merges into it and writes the whole text back through UpdatePlayerInfo.
 * Such a change runs inside PlayerDataSequence under its key and has to call done on every path.
 * Values that need no reading first, such as the avatar and the mailing consent, go straight out
 * through Write. The friend request check is a coroutine that polls while a player is signed in.
 */
#include <algorithm>

#include "app/AppLog.h"
#include "app/JsonRecord.h"
#include "app/menu/MenuLogic.h"
#include "backend/CallRunner.h"
#include "backend/JsonRead.h"
#include "backend/LobbyAvatarBadge.h"
#include "backend/NewsItem.h"
#include "backend/OnlineManager.h"
#include "backend/PlayFabManager.h"
#include "backend/PlayerDataSequence.h"
#include "backend/PlayerInfo.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"

using nlohmann::json;

namespace {

// Verdax::PlayerData spells this key and "Expansions" out as literals when it reads the records,
// so a change of either name has to be made there as well.
constexpr const char* kTrophiesKey = "playerTrophies";
constexpr const char* kDecksKey = "Expansions";
constexpr const char* kMailingKey = "MailingRights";
constexpr const char* kLastNews = "lastnews";
constexpr const char* kShownVersion = "version";
// Upper bound of a deck's "Exp"; both deck writers clamp to 0..1125, so 1200 is stored as 1125 and
// -5 as 0.
constexpr int32_t kMaxDeckExp = 1125;
constexpr float kRequestPollSeconds = 10.0f;

// Callers may pass no callback, and calling an empty std::function throws, so answers go through
// this check.
void Answer(const PelkorCallback& callback, PelkorResult result) {
    if (callback) callback(result);
}

// The result is always engaged, because an empty one means success to the callback; GENERIC is the
// fallback kind.
PelkorResult ErrorOf(const CallFailure& failure) {
    return PelkorErrorOccurence(failure.Or(PelkorError::GENERIC));
}

// Looks the menu up when the popup is closed instead of holding the pointer from when it was
// opened.
void ClosePopup() {
    if (MenuLogic* menu = MenuLogic::Instance()) menu->ClosePopup();
}

// Own player data of one key: its text, or none when the record is missing.
std::optional<std::string> StoredText(const json& answer, const char* key) {
    return JsonRead::OptionalText(answer, {"Data", key, "Value"});
}

}  // namespace

// Only adds trophies: an id comes in when its flag is 1 and it is not owned yet, and a flag of 0
// removes nothing. With 3 and 7 stored and the flags 3:1, 5:1, 7:0, the list written is 3, 7, 5.
void OnlineManager::UpdateZEVTrophies(const TrophyFlags& trophies, PelkorCallback callback) {
    PlayerDataSequence::Run(kTrophiesKey, [trophies, callback](PlayerDataSequence::Done done) {
        CallRunner::Call(
            "GetUserData", {{"Keys", {kTrophiesKey}}},
            [trophies, callback, done](const json& answer) {
                // Starts with no trophies and stays so when the record is missing or does not
                // read; the flags then build the list anew.
                allPlayerTrophies record;
                if (auto text = StoredText(answer, kTrophiesKey)) {
                    if (auto stored = JsonRecord::Read<allPlayerTrophies>(*text))
                        record = *stored;
                    else
                        platform::Debug::LogWarning(
                            "Trophies - the stored list does not read; it is rebuilt");
                }
                // A reference into the record, so the ids appended below are part of the text that
                // is written.
                auto& owned = record.playerTrophies;
                for (const auto& [id, flag] : trophies)
                    if (flag == 1 && std::find(owned.begin(), owned.end(), id) == owned.end())
                        owned.push_back(id);
                // The session takes the merged list before the write is sent, without waiting for
                // its answer.
                if (auto live = LiveSession()) live->playerTrophies = owned;
                UpdatePlayerInfo({{kTrophiesKey, JsonRecord::Write(record)}},
                                 [callback, done](PelkorResult result) {
                                     Answer(callback, result);
                                     platform::Debug::LogWarning("Trophies retrieved");
                                     done();
                                 });
            },
            [callback, done](const CallFailure& failure) {
                platform::Debug::LogWarning("Could not retrieve trophies.");
                Answer(callback, ErrorOf(failure));
                done();
            });
    });
}

// Changes decks the stored record already has and never adds one; UpdateZEVInfo does the adding.
// The action carries no result and runs after success and failure alike.
void OnlineManager::UpdateDecksLevel(const std::map<ZEV::Rules::Expansion, int32_t>& deckDict,
                                     std::function<void()> action) {
    PlayerDataSequence::Run(kDecksKey, [deckDict, action](PlayerDataSequence::Done done) {
        // The one way out of this step: the action first, then done, so no branch can forget to
        // release the sequence.
        auto finish = [action, done] {
            if (action) action();
            done();
        };
        auto unreadable = [finish] {
            platform::Debug::LogWarning("Could not update decks level.");
            finish();
        };
        CallRunner::Call(
            "GetUserData", {{"Keys", {kDecksKey}}},
            [deckDict, finish, unreadable](const json& answer) {
                const auto text = StoredText(answer, kDecksKey);
                // The ordered type keeps the stored order of the keys when the text is written
                // back. Parsing without exceptions gives a discarded value for bad text, and a
                // missing record gives null; both fail the object check below.
                nlohmann::ordered_json record =
                    text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
                // Leaving before the write keeps the stored text as it is.
                if (!record.is_object()) return unreadable();
                for (const auto& [expansion, experience] : deckDict) {
                    auto deck = record.find(ZEV::Rules::EnumName(expansion));
                    // A deck that is absent or no object is passed over while the others are still
                    // updated; of a deck that is found, only "Exp" changes and its other fields
                    // survive.
                    if (deck == record.end() || !deck->is_object()) continue;
                    (*deck)["Exp"] = std::clamp(experience, 0, kMaxDeckExp);
                }
                UpdatePlayerInfo({{kDecksKey, record.dump(2)}}, [finish](PelkorResult) {
                    platform::Debug::LogWarning("Decks levels updated.");
                    finish();
                });
            },
            [unreadable](const CallFailure&) { unreadable(); });
    });
}

// Sends the given keys and leaves other stored keys alone, so a caller can write a single record.
// It does not queue by itself: a caller that merges into a stored record has to hold that key's
// sequence until the callback runs.
void OnlineManager::UpdatePlayerInfo(const std::map<std::string, std::string>& data,
                                     PelkorCallback callback) {
    // "Public" lets other players' clients read the values, which the friend lookups depend on.
    // Values that are private must therefore not go through here.
    const json request = {{"Data", data}, {"Permission", "Public"}, {"KeysToRemove", json::array()}};
    CallRunner::Call(
        "UpdateUserData", request, [callback](const json&) { Answer(callback, std::nullopt); },
        [callback](const CallFailure& failure) {
            platform::Debug::LogError("Player data not written: " + failure.error.message + " (" +
                                      std::to_string(failure.error.code) + " " + failure.error.name + ")");
            Answer(callback, ErrorOf(failure));
        });
}

// FetchPlayerInfo turns the combined answer into a PlayerInfo and runs its callback for a good
// answer only, hence the fixed empty error passed on.
void OnlineManager::GetPlayerInfo(const std::string& playerId, PlayerInfoCallback callback) {
    Verdax::PlayFabManager* store = Verdax::PlayFabManager::Current();
    if (!store) {
        platform::Debug::LogError("Player info - no games manager to ask");
        return;
    }
    store->FetchPlayerInfo(playerId, [callback](const PlayerInfo& info) {
        if (callback) callback(std::nullopt, info);
    });
}

// Asks for a single news item and compares its id with the one remembered on this device, so an
// item that was shown is not opened again.
void OnlineManager::NewsPopup() {
    CallRunner::Call(
        "GetTitleNews", {{"Count", 1}},
        [](const json& answer) {
            const json* news = JsonRead::Find(answer, {"News"});
            if (!news || !news->is_array() || news->empty()) return;
            const json& item = news->front();
            const std::string id = JsonRead::Text(item, {"NewsId"});
            if (id == platform::PlayerPrefs::GetString(kLastNews, "")) return;
            // Looked up only now, since the menu may have changed while the call was under way.
            MenuLogic* menu = MenuLogic::Instance();
            if (!menu) {
                AppLog::Warning("No menu to show the news " + id);
                return;
            }
            const NewsPopupSetup setup =
                NewsItemPopupSetup(JsonRead::Text(item, {"Title"}), JsonRead::Text(item, {"Body"}));
            // Stored only once shown: a picture that never came in shows the item again next time.
            menu->OpenNewsPopup(platform::Resources::Load<platform::GameObject>(MenuLogic::kNewsItemPopup),
                                setup, ClosePopup, {}, true, false, true, [id](bool shown) {
                                    if (!shown) return;
                                    platform::PlayerPrefs::SetString(kLastNews, id);
                                    platform::PlayerPrefs::Save();
                                });
        },
        [](const CallFailure&) {});
}

// Can be called again at any time: the running check is stopped first, so a single loop polls and
// the new one asks at once.
void OnlineManager::StartCheckingRequests() {
    OnlineManager* facade = Instance();
    if (!facade || !HasAuthenticatedPlayer()) return;
    platform::Debug::LogWarning("Authenticated Player - Now checking friend requests...");
    if (facade->FetchCo) facade->StopCoroutine(facade->FetchCo);
    facade->FetchCo = facade->StartCoroutine(facade->CheckFriendRequest(nullptr));
}

// Each pass sends one request and waits ten seconds without waiting for the answer. The sign-in is
// tested before each pass, so the loop ends by itself after the player has signed out.
platform::Routine OnlineManager::CheckFriendRequest(std::function<void()> action) {
    while (HasAuthenticatedPlayer()) {
        auto* avatar = platform::Object::FindObjectOfType<ILobbyAvatarBadge>();
        // The badge is found through its interface but held as a component, which is what a Ref
        // can keep. Without one in the scene this pass sends nothing and the loop goes on waiting.
        if (auto* widget = dynamic_cast<platform::Component*>(avatar)) {
            CallRunner::Call(
                "GetUserPublisherData", {{"Keys", {"request"}}},
                [held = platform::Ref<platform::Component>(widget), action](const json& answer) {
                    // The reference is resolved again when the answer arrives, as the widget may
                    // have gone during the call; a null then leaves the badge untouched.
                    auto* found = dynamic_cast<ILobbyAvatarBadge*>(held.Get());
                    platform::GameObject* badge = found ? found->NotificationsBadge() : nullptr;
                    const std::string requests = JsonRead::Text(answer, {"Data", "request", "Value"});
                    // No stored requests hide the badge and end here, without running the action.
                    if (requests.empty()) {
                        if (badge) badge->SetActive(false);
                        return;
                    }
                    // Removed entries can leave bare separators behind, so ",," counts as no
                    // request while "A1,," counts as one.
                    const bool any =
                        std::any_of(requests.begin(), requests.end(), [](char c) { return c != ','; });
                    if (badge) badge->SetActive(any);
                    if (action) action();
                },
                [](const CallFailure&) {
                    platform::Debug::LogWarning("Friends - Could not check if user has notifications!");
                });
        }
        co_await platform::WaitForSecondsRealtime(kRequestPollSeconds);
    }
}

// Opens the popup once for each version of the application: the stored version is compared with
// the running one and replaced when they differ.
void OnlineManager::ChangesPopup() {
    const std::string version = platform::Application::version();
    if (platform::PlayerPrefs::GetString(kShownVersion, "") == version) {
        platform::Debug::Log("Version " + version);
        return;
    }
    platform::PlayerPrefs::SetString(kShownVersion, version);
    platform::Debug::Log("Version " + version);
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) return;
    PopupSetup setup;
    setup.title = "POPUP_BETA_TITLE";
    setup.description = "POPUP_WORKING_FEATURES";
    setup.confirm = "POPUP_BTN_OK";
    menu->OpenPopup(platform::Resources::Load<platform::GameObject>(MenuLogic::kGenericPopup), setup,
                    ClosePopup, {}, true, false, false);
}

void OnlineManager::SetTrophyShowcase(const std::vector<int32_t>&, PelkorCallback) {}

namespace {

// For writes that replace a value without reading it first, so no sequence is taken. The failure
// handler keeps the bare operation pointer, which means the name must outlive the call, as a
// string literal does.
void Write(const char* operation, const json& request, const PelkorCallback& callback) {
    CallRunner::Call(
        operation, request, [callback](const json&) { Answer(callback, std::nullopt); },
        [operation, callback](const CallFailure& failure) {
            platform::Debug::LogError(std::string(operation) + " failed: " + failure.error.message);
            Answer(callback, ErrorOf(failure));
        });
}

}  // namespace

// AvatarOf in the PlayFabManager code reads this key back, also for friends, which is why it is
// public.
void OnlineManager::UpdateAvatarCode(const std::string& avatarCode, PelkorCallback callback) {
    Write("UpdateUserPublisherData", {{"Data", {{"AvatarID", avatarCode}}}, {"Permission", "Public"}},
          callback);
}

// User data values are texts, so the choice is stored as "true" or "false" and not as a JSON
// boolean.
void OnlineManager::SetMailingRights(bool accepted, PelkorCallback callback) {
    // A consent is the player's own business: private data.
    Write("UpdateUserData",
          {{"Data", {{kMailingKey, accepted ? "true" : "false"}}}, {"Permission", "Private"}}, callback);
}

// Adds expansions the record lacks and never touches those it has. With deck A stored at 40, a
// call with A at 90 and B at 2000 leaves A at 40 and adds B at 1125.
void OnlineManager::UpdateZEVInfo(const std::map<ZEV::Rules::Expansion, int32_t>& expansions,
                                  PelkorCallback callback) {
    PlayerDataSequence::Run(kDecksKey, [expansions, callback](PlayerDataSequence::Done done) {
        auto answer = [callback, done](PelkorResult result) {
            Answer(callback, result);
            done();
        };
        CallRunner::Call(
            "GetUserData", {{"Keys", {kDecksKey}}},
            [expansions, answer](const json& stored) {
                const auto text = StoredText(stored, kDecksKey);
                // A missing record starts as an empty object here, so the first call creates it;
                // UpdateDecksLevel treats the same case as unreadable.
                nlohmann::ordered_json record = text ? nlohmann::ordered_json::parse(*text, nullptr, false)
                                                     : nlohmann::ordered_json::object();
                if (!record.is_object()) {
                    // Rewriting an unreadable record would lose the experience it may still hold.
                    platform::Debug::LogWarning("Expansions record unreadable; left as it is.");
                    return answer(PelkorErrorOccurence(PelkorError::GENERIC));
                }
                bool added = false;
                for (const auto& [expansion, experience] : expansions) {
                    const std::string name(ZEV::Rules::EnumName(expansion));
                    if (record.contains(name)) continue;
                    // The nested braces make an object with the single field "Exp", the shape
                    // UpdateDecksLevel and DeckExperience look for.
                    record[name] = {{"Exp", std::clamp(experience, 0, kMaxDeckExp)}};
                    added = true;
                }
                // Nothing new means success without a write.
                if (!added) return answer(std::nullopt);
                UpdatePlayerInfo({{kDecksKey, record.dump(2)}}, answer);
            },
            [answer](const CallFailure& failure) { answer(ErrorOf(failure)); });
    });
}
