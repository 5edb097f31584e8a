/*
 * Puts score contents and button plans onto the nodes of a result screen and runs what a click
 * starts. CurrentContext gathers the facts a ResultButtons plan is made from, the Bind methods
 * show and wire the buttons by that plan, and ScoreRows::Show fills the score rows. The invitation
 * runs in steps: the click calls OpenInvitePopup, which hands the popup a callback leading to
 * InvitationDone. Listeners carry copies of what they need, except for the match controller, which
 * they hold as a plain pointer.
 */
#include "results/ResultButtonsView.h"

#include "app/DataManager.h"
#include "app/DeviceInfo.h"
#include "app/LocalizationManager.h"
#include "app/online/InvitePopupBase.h"
#include "app/popups/GenericPopup.h"
#include "backend/OnlineManager.h"
#include "match/ZEVBridge.h"
#include "match/ZEVGraphicManager.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "results/IngameDailyLeaderboard.h"
#include "results/MatchEndActions.h"

namespace ResultButtonsView {

using platform::GameObject;
using platform::Ref;

namespace {

// A null label is skipped, so a layout may leave out texts it has no room for; SetActive does the
// same for nodes.
void SetText(const Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.Get()) t->SetText(text);
}

void SetActive(const Ref<GameObject>& node, bool active) {
    if (GameObject* g = node.Get()) g->SetActive(active);
}

}  // namespace

void Rebind(const Ref<platform::Button>& button, const platform::Object& owner,
            std::function<void()> action) {
    platform::Button* b = button.Get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(owner, std::move(action));
}

void SetShown(const Ref<platform::Button>& button, bool shown) {
    if (platform::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

ResultButtons::Context CurrentContext() {
    DataManager& data = DataManager::Instance();
    ResultButtons::Context c;
    c.tutorial = data.isTutorialMode;
    c.landscape = StudioBrisvane::Utils::DeviceInfo::ScreenRatioCategory() ==
                  StudioBrisvane::Utils::DeviceInfo::RatioCategory::landscape;
    c.authenticated = OnlineManager::HasAuthenticatedPlayer();
    // Without a current game the defaults stand: an offline custom game that is no replay, which
    // outside the tutorial is still offered a retry.
    if (const auto& game = data.CurrentGame) {
        c.online = game->isOnline;
        c.replay = game->isReplay;
        c.type = game->type;
    }
    return c;
}

void ScoreRows::Show(const ResultCard::Content& content) const {
    SetActive(expScoreParent, content.expansionRow);
    SetActive(goalScoreParent, content.goalRow);
    SetActive(villagesScoreParent, content.villagesRow);
    // The order must follow ResultCard::Category, because values[i] is written to texts[i].
    // Swapping two entries would put a score in the wrong row without an error.
    const Ref<platform::Text>* texts[] = {&exitScore,           &centerScore,  &longestHighwayScore,
                                          &longestRailwayScore, &villageScore, &expScore,
                                          &goalScore,           &errorScore};
    for (size_t i = 0; i < std::size(texts); ++i) SetText(*texts[i], std::to_string(content.values[i]));
    SetText(totScore, std::to_string(content.total));
    using Icon = ResultCard::MultiplierIcon;
    // At most one of the three icons is on. A multiplier of 0 gives Icon::Zero, so only
    // multis[c][1] shows; a multiplier of 1 gives Icon::None and switches all three off, clearing
    // what an earlier call left.
    for (size_t c = 0; c < multis.size(); ++c) {
        const Icon icon = content.icons[c];
        SetActive(multis[c][0], icon == Icon::Negative);
        SetActive(multis[c][1], icon == Icon::Zero);
        SetActive(multis[c][2], icon == Icon::Positive);
    }
}

void ResultActions::BindRetries(const ResultButtons::Plan& plan, const platform::Object& owner,
                                IMatchController* bridge) const {
    SetShown(retryButton, plan.retry);
    SetShown(firstRetryButton, plan.firstRetry);
    // Both retries are bound even when hidden, and both run the same action. The lambdas keep the
    // bare bridge pointer, so the controller must outlive these listeners.
    Rebind(retryButton, owner, [bridge] { MatchEndActions::Retry(bridge); });
    Rebind(firstRetryButton, owner, [bridge] { MatchEndActions::Retry(bridge); });
    // Keep leaves the button's text, visibility and listeners alone. It has to return here also
    // because NewGameLabel gives a null pointer for Keep, which must not reach the localization
    // call.
    if (!scoreAttackRetryButton || plan.newGame == ResultButtons::NewGameButton::Keep) return;
    SetText(scoreAttackRetryButtonText,
            LocalizationManager::LocalizedString(ResultButtons::NewGameLabel(plan.newGame)));
    SetShown(scoreAttackRetryButton, true);
    if (plan.newGame == ResultButtons::NewGameButton::NewScoreAttackGame)
        Rebind(scoreAttackRetryButton, owner, [bridge] { MatchEndActions::NewScoreAttackGame(bridge); });
    else
        Rebind(scoreAttackRetryButton, owner, [bridge] { MatchEndActions::NewSeed(bridge); });
}

void ResultActions::BindInvite(const ResultButtons::Plan& plan, const platform::Object& owner,
                               const ZEV::PublicAndInterfaces::Snapshot& matchState,
                               IMatchController* bridge) const {
    // An empty plan.invite means hands off, while false goes on and hides the button.
    if (!plan.invite || !inviteButton) return;
    SetShown(inviteButton, *plan.invite);
    const auto& game = DataManager::Instance().CurrentGame;
    // The path is copied when the button is bound, so the save deleted after the invitation is the
    // one of this match even if CurrentGame has changed by then. With no current game it is empty.
    const std::string savePath = game ? game->savePath : std::string();
    // The listener works on a copy of the node references instead of this, so it does not depend
    // on the ResultActions object staying where it is.
    const ResultActions self = *this;
    auto done = [self, savePath] { self.InvitationDone(savePath); };
    Rebind(inviteButton, owner,
           [self, matchState, done, bridge] { self.OpenInvitePopup(matchState, done, bridge); });
}

void ResultActions::BindLeaderboards(const ResultButtons::Plan& plan, const platform::Object& owner,
                                     const std::string& resource, std::function<void()> quit,
                                     IMatchController* bridge) const {
    // The button is only ever switched on here; a plan without leaderboards leaves it in the state
    // the layout gave it.
    if (!leaderboardsButton || !plan.leaderboards) return;
    SetShown(leaderboardsButton, true);
    // The lambda keeps its own quit and passes on a copy per click, so the page can be opened more
    // than once.
    Rebind(leaderboardsButton, owner,
           [resource, quit = std::move(quit), bridge] { OpenDailyLeaderboard(resource, quit, bridge); });
}

void ResultActions::OpenInvitePopup(const ZEV::PublicAndInterfaces::Snapshot& matchState,
                                    std::function<void()> callback, IMatchController* bridge) const {
    const GameObject* popupTemplate =
        invitePopupPrefab.empty() ? nullptr : platform::Resources::Load<GameObject>(invitePopupPrefab);
    // Without a template nothing opens and the callback never runs, so the invite button stays and
    // the save is kept.
    if (!popupTemplate) {
        platform::Debug::LogWarning("Result screen: no invite popup to open");
        return;
    }
    // The invite popup is the menus' template, drawn in the menus' units.
    GameObject* parent = invitePopupParent.Get();
    // Only a popup with a parent goes through the bridge's menu instantiation; without one it is
    // created plainly at the root.
    GameObject* popup = parent ? ZEVBridge::InstantiateMenuTemplate(*popupTemplate, *parent)
                               : platform::Object::Instantiate(*popupTemplate, nullptr);
    InvitePopupBase* invite = popup->GetComponent<InvitePopupBase>();
    // The instance already exists at this point, so it is destroyed before leaving; otherwise an
    // uninitialised popup would remain on the screen.
    if (!invite) {
        platform::Debug::LogError("Result screen: the invite template has no invite popup");
        platform::Object::Destroy(popup);
        return;
    }
    invite->Init(matchState, std::move(callback), bridge);
}

void ResultActions::InvitationDone(const std::string& savePath) const {
    // The button goes first, so that no second invitation can be started from it for a game whose
    // save is about to be deleted. The feedback popup is optional and comes last; its absence does
    // not hold up the deletion.
    SetShown(inviteButton, false);
    DataManager::Instance().DeleteGame(savePath, false);
    const GameObject* feedbackTemplate = feedbackPopupPrefab.Get();
    if (!feedbackTemplate) return;
    GameObject* feedback = platform::Object::Instantiate(*feedbackTemplate, invitePopupParent.Get());
    if (auto* popup = feedback->GetComponent<GenericPopup>()) {
        Ref<GameObject> node(feedback);
        // The confirm button closes the popup it belongs to. The reference is tested at click
        // time, since the node may have been destroyed by other means in between.
        Rebind(popup->confirmButton, *popup, [node] {
            if (node) platform::Object::Destroy(node.Get());
        });
    }
}

void OpenDailyLeaderboard(const std::string& resource, std::function<void()> quit, IMatchController* bridge) {
    const GameObject* pageTemplate = platform::Resources::Load<GameObject>(resource);
    // The parent is found by going from the controller to its graphic manager. If either cast
    // fails or the reference is null, parent stays null and the page is still created, just
    // without a parent.
    auto* matchBridge = dynamic_cast<ZEVBridge*>(bridge);
    auto* display = matchBridge ? dynamic_cast<ZEVGraphicManager*>(matchBridge->graphic.Get()) : nullptr;
    GameObject* parent = display ? display->dailyLeaderboardParent.Get() : nullptr;
    if (!pageTemplate) {
        platform::Debug::LogError("No daily leaderboard page " + resource);
        return;
    }
    GameObject* page = platform::Object::Instantiate(*pageTemplate, parent);
    if (auto* leaderboard = page->GetComponent<IngameDailyLeaderboard>())
        leaderboard->Init(std::move(quit), bridge);
}

}  // namespace ResultButtonsView
