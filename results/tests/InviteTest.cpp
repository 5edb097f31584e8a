/*
 * Follows the result screen's invite button from binding to feedback. BindInvite wires the button,
 * a click opens a popup from a template path, and the popup's completion callback hides the
 * button, deletes the saved match and puts up a feedback popup. The fixture builds the scene by
 * hand and uses a double for the invite popup, so a test can run that callback itself. The
 * resource root and the DataManager are shared by the whole process, so the fixture puts the root
 * back when it is destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/DataManager.h"
#include "app/online/InvitePopupBase.h"
#include "app/popups/GenericPopup.h"
#include "platform/ComponentRegistry.h"
#include "platform/Resources.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/UiComponents.h"
#include "results/ResultButtonsView.h"

namespace {

using platform::GameObject;
using platform::Ref;

// Stands in for the friends screens' popup: keeps what it was opened with.
class InviteDouble : public platform::Component, public InvitePopupBase {
public:
    void Init(ZEV::PublicAndInterfaces::Snapshot matchState, std::function<void()> callback,
              IMatchController* bridge) override {
        opened = matchState;
        done = std::move(callback);
        controller = bridge;
        ++inits;
    }
    ZEV::PublicAndInterfaces::Snapshot opened;
    // Empty until Init runs. The test calls it in place of a player who finishes the invitation.
    std::function<void()> done;
    IMatchController* controller = nullptr;
    int inits = 0;
};

class Invitation : public platform::testing::EngineTest {
protected:
    Invitation() {
        platform::RegisterUiComponents();
        // The JSON template in WithInviteTemplate names its component by this string, so the two
        // must stay the same.
        platform::ComponentRegistry::Register<InviteDouble>("InviteDouble");
        platform::ComponentRegistry::Register<GenericPopup>("GenericPopup");
        screen = GameObject::Create("Screen");
        actions.inviteButton = Button(*screen, "Invite");
        actions.invitePopupParent = Ref<GameObject>(GameObject::Create("Popups", screen));
        // Created without a parent, so a GenericPopup found under invitePopupParent was put there
        // by the invite flow and is not this template.
        feedbackTemplate = GameObject::Create("Feedback");
        feedbackTemplate->SetActive(false);
        auto* popup = feedbackTemplate->AddComponent<GenericPopup>();
        popup->confirmButton = Button(*feedbackTemplate, "Ok");
        actions.feedbackPopupPrefab = Ref<GameObject>(feedbackTemplate);
    }
    static Ref<platform::Button> Button(GameObject& parent, const char* name) {
        GameObject* node = GameObject::Create(name, &parent);
        return Ref<platform::Button>(node->AddComponent<platform::Button>());
    }
    ~Invitation() override { platform::Resources::SetRoot(root_); }
    // The popup is named by path: a template file under a resource root of the test's own.
    void WithInviteTemplate() {
        const auto root = data.path() / "resources";
        std::filesystem::create_directories(root / "Popups");
        std::ofstream(root / "Popups" / "Invite.json")
            << R"({"assetType": "Template", "root": {"name": "Invite", "components": [{"type": "InviteDouble"}]}})";
        platform::Resources::SetRoot(root);
        actions.invitePopupPrefab = "Popups/Invite";
    }
    std::string SaveOne() {
        GameInstance game;
        game.type = MatchType::CustomGame;
        // This local hides the fixture's data folder of the same name, which WithInviteTemplate
        // uses.
        DataManager& data = DataManager::Instance();
        data.CurrentGame = game;
        // The manager is a singleton, so entries from an earlier test could still be listed.
        data.saveList.clear();
        EXPECT_TRUE(data.Save(-1, true, false));
        return data.CurrentGame->savePath;
    }
    // invite is an optional, so it needs an explicit true; the rest of the plan keeps its
    // defaults.
    ResultButtons::Plan Offered() const {
        ResultButtons::Plan plan;
        plan.invite = true;
        return plan;
    }

    GameObject* screen = nullptr;
    GameObject* feedbackTemplate = nullptr;
    ResultButtonsView::ResultActions actions;
    // Read while the fixture is constructed, before WithInviteTemplate can change the root; the
    // destructor depends on that order.
    std::filesystem::path root_ = platform::Resources::Root();
};

TEST_F(Invitation, DoneHidesTheButtonDeletesTheSaveAndShowsTheFeedback) {
    WithInviteTemplate();
    const std::string save = SaveOne();
    ASSERT_TRUE(std::filesystem::exists(save));
    auto snapshot = std::make_shared<const ZEV::Rules::ZEVMatchState>();
    actions.BindInvite(Offered(), *screen, snapshot, nullptr);
    ASSERT_TRUE(actions.inviteButton->gameObject().activeSelf());
    // Bound twice, the button still opens one popup per click.
    actions.BindInvite(Offered(), *screen, snapshot, nullptr);
    actions.inviteButton->onClick.Invoke();
    auto popups = actions.invitePopupParent->GetComponentsInChildren<InviteDouble>(true);
    // A listener left over from the first bind would make this 2.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->opened, snapshot);
    ASSERT_TRUE(popups[0]->done);

    popups[0]->done();
    EXPECT_FALSE(actions.inviteButton->gameObject().activeSelf());
    EXPECT_FALSE(std::filesystem::exists(save));
    auto feedback = actions.invitePopupParent->GetComponentsInChildren<GenericPopup>(true);
    ASSERT_EQ(feedback.size(), 1u);
    feedback[0]->confirmButton->onClick.Invoke();
    // One frame runs between the click and the search, so the test demands that the popup is gone
    // by then, not that it disappears inside the click.
    Frames(1);
    EXPECT_TRUE(actions.invitePopupParent->GetComponentsInChildren<GenericPopup>(true).empty());
}

// WithInviteTemplate is not called here, so invitePopupPrefab names no template and the click must
// leave the popup parent empty.
TEST_F(Invitation, WithoutTheTemplateOrTheButtonNothingBreaks) {
    auto snapshot = std::make_shared<const ZEV::Rules::ZEVMatchState>();
    actions.BindInvite(Offered(), *screen, snapshot, nullptr);
    actions.inviteButton->onClick.Invoke();  // logged, inert
    EXPECT_TRUE(actions.invitePopupParent->GetComponentsInChildren<platform::Component>(true).empty());

    ResultButtonsView::ResultActions bare;  // a layout without an invite button
    // Passes if binding returns without touching the unset button reference.
    bare.BindInvite(Offered(), *screen, snapshot, nullptr);
}

}  // namespace
