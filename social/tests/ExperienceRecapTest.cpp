#include <gtest/gtest.h>

#include "app/expansion/ExpansionExpSlot.h"
#include "app/tests/ShellTestSupport.h"
#include "platform/Journal.h"
#include "platform/Object.h"
#include "social/AcknowledgeResults.h"
#include "social/ExperienceRecap.h"
#include "social/SocialComponents.h"

namespace {

using platform::GameObject;

// Frames of an eighth of a second add up exactly: the 2 s wait is 16 frames, a count-up 4.
constexpr double kDt = 0.125;

class RecapHost : public platform::Component {};

// The recap on the results popup's own widgets and a classic deck row, started the way the screens start it.
class ExperienceRecapTest : public ShellEngineTest {
protected:
    ExperienceRecapTest() {
        RegisterSocialComponents();
        platform::Journal::Enable(true);
        platform::Journal::Clear();
        const auto* popupTemplate = platform::Resources::Load<GameObject>(AcknowledgeResults::kTemplate);
        const auto* deckTemplate = platform::Resources::Load<GameObject>("Slots/Final/StatsExpSlotClassic");
        EXPECT_TRUE(popupTemplate && deckTemplate);
        popup = platform::Object::Instantiate(*popupTemplate)->GetComponent<AcknowledgeResults>();
        GameObject* deck = platform::Object::Instantiate(*deckTemplate, popup->expansionParent.Get());
        widgets = {
            popup->playerExperienceSlider, popup->avatarImage,      popup->playerLevelLabel,
            popup->playerExperienceLabel,  popup->medalImage,       deck->GetComponent<ExpansionExpSlot>(),
            popup->skipRewardButton,       popup->rewardCanvasGroup};
        host = GameObject::Create("Host")->AddComponent<RecapHost>();
        recap = ExperienceRecap(widgets, [this] { return skipped; });
        Frames(1, kDt);
    }
    ~ExperienceRecapTest() override { platform::Journal::Enable(false); }

    void Start(const RecapValues& values) {
        recap.Sync(values);
        host->StartCoroutine(recap.Run(values));
    }
    void Step(int frames) { Frames(frames, kDt); }

    platform::Color PlayerFill() const {
        return widgets.playerExperienceSlider->fillRect->GetComponent<platform::Image>()->color;
    }
    platform::Color DeckFill() const {
        return widgets.expansionExpSlot->currentLevelImage->fillRect->GetComponent<platform::Image>()->color;
    }
    std::string ExpText() const { return widgets.playerExperienceLabel->text(); }
    std::string DeckLevel() const { return widgets.expansionExpSlot->currentLevelText->text(); }
    std::string DeckExp() const { return widgets.expansionExpSlot->currentExpText->text(); }
    bool SkipShown() const { return widgets.skipRewardButton->gameObject().activeSelf(); }
    static int MedalTriggers() {
        int count = 0;
        for (const auto& line : platform::Journal::Details("animator"))
            count += line == "MedalHolder trigger update";
        return count;
    }

    // 20 points and a deck of 140, a base gain of 100 (levels 2 and 3 crossed) and 25 deck points (deck
    // level 4 reached).
    static RecapValues Values() {
        RecapValues values;
        values.previousExp = 20;
        values.baseExp = 100;
        values.mainDeckExp = 25;
        values.previousDeckExp = 140;
        values.expansion = ZEV::Rules::Expansion::Classic;
        return values;
    }

    AcknowledgeResults* popup = nullptr;
    RecapWidgets widgets;
    RecapHost* host = nullptr;
    ExperienceRecap recap;
    bool skipped = false;
};

bool Same(const platform::Color& a, const platform::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(ExperienceRecapTest, PhasesWaitsColoursAndOneMedalPerLevel) {
    const platform::Color before = PlayerFill();
    const platform::Color deckBefore = DeckFill();
    Start(Values());
    EXPECT_EQ(widgets.playerLevelLabel->text(), "1");
    EXPECT_EQ(ExpText(), "20/25 XP");
    EXPECT_EQ(DeckLevel(), "3");
    EXPECT_FLOAT_EQ(widgets.rewardCanvasGroup->alpha, 1);

    Step(15);  // the 2 s wait, one frame short
    EXPECT_EQ(ExpText(), "20/25 XP");
    EXPECT_TRUE(Same(PlayerFill(), before));
    Step(1);  // the base count-up's first frame
    EXPECT_TRUE(Same(PlayerFill(), RecapRules::kRunningFill));
    EXPECT_EQ(ExpText(), "20/25 XP");
    Step(1);
    EXPECT_EQ(ExpText(), "20/50 XP") << "45 points: level 2";
    EXPECT_EQ(MedalTriggers(), 1);
    Step(3);  // frames at 0.25 and 0.375 s, then the end
    EXPECT_TRUE(Same(PlayerFill(), RecapRules::kSettledFill));
    EXPECT_EQ(ExpText(), "45/75 XP") << "120 points: level 3";
    EXPECT_EQ(widgets.playerLevelLabel->text(), "3");
    EXPECT_EQ(widgets.medalImage->sprite, "MedalsNew/2 medal");
    EXPECT_EQ(MedalTriggers(), 2);
    EXPECT_TRUE(Same(DeckFill(), deckBefore)) << "the deck waits for its phase";

    Step(1);  // generalWait, one frame short
    EXPECT_TRUE(Same(PlayerFill(), RecapRules::kSettledFill));
    Step(1);  // the deck count-up's first frame
    EXPECT_TRUE(Same(PlayerFill(), RecapRules::kRunningFill));
    EXPECT_TRUE(Same(DeckFill(), RecapRules::kRunningFill));
    EXPECT_EQ(DeckLevel(), "3");
    EXPECT_FALSE(widgets.expansionExpSlot->gameOverLevelUp->activeSelf());
    Step(4);
    EXPECT_TRUE(Same(DeckFill(), RecapRules::kSettledFill));
    EXPECT_EQ(ExpText(), "70/75 XP") << "145 points";
    EXPECT_EQ(DeckLevel(), "4");
    EXPECT_EQ(DeckExp(), "15/100 XP") << "deck 165";
    EXPECT_TRUE(widgets.expansionExpSlot->gameOverLevelUp->activeSelf());
    EXPECT_EQ(MedalTriggers(), 2);
    EXPECT_TRUE(SkipShown());
    Step(2);  // the closing generalWait
    EXPECT_FALSE(SkipShown());
}

// Skipped during the first wait: the wait runs out, then both count-ups show their end values in that same
// frame, the closing wait is dropped and no colour changes.
TEST_F(ExperienceRecapTest, SkipDuringTheFirstWaitEndsInTheFirstFrameAfterIt) {
    const platform::Color before = PlayerFill();
    Start(Values());
    Step(5);
    skipped = true;
    Step(10);
    EXPECT_EQ(ExpText(), "20/25 XP") << "a wait under way runs out";
    EXPECT_TRUE(SkipShown());
    Step(1);
    EXPECT_EQ(ExpText(), "70/75 XP");
    EXPECT_EQ(widgets.playerLevelLabel->text(), "3");
    EXPECT_EQ(DeckLevel(), "4");
    EXPECT_EQ(DeckExp(), "15/100 XP");
    EXPECT_FALSE(SkipShown());
    EXPECT_TRUE(Same(PlayerFill(), before));
    EXPECT_EQ(MedalTriggers(), 1) << "one jump, one new level shown";
}

// No deck experience: the deck phase is left out and the widget keeps its start; a player without the deck
// shows it at level 0.
TEST_F(ExperienceRecapTest, NoDeckGainLeavesTheDeckPhaseOut) {
    RecapValues values = Values();
    values.mainDeckExp = 0;
    values.previousDeckExp.reset();
    Start(values);
    EXPECT_EQ(DeckLevel(), "0");
    Step(16 + 4);
    EXPECT_EQ(ExpText(), "45/75 XP");
    Step(2);  // generalWait after the base phase
    EXPECT_TRUE(Same(PlayerFill(), RecapRules::kSettledFill)) << "no deck phase colours the bar again";
    EXPECT_EQ(DeckLevel(), "0");
    EXPECT_TRUE(SkipShown());
    Step(2);  // the closing generalWait
    EXPECT_FALSE(SkipShown());
}

}  // namespace
