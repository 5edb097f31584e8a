/*
 * Checks how popup keys become the strings shown, with a small table standing in for the
 * translations. Table provides the lookup that each call to Description or For takes, while
 * FormatFirst needs none and is tested with bare patterns.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/popups/PopupText.h"

namespace {

// The lookup captures this, so a Table must outlive every Lookup made from it. The transparent
// std::less<> lets find take a string_view without building a string.
struct Table {
    std::map<std::string, std::string, std::less<>> texts;
    PopupText::Lookup lookup() const {
        return {[this](std::string_view key) {
                    auto it = texts.find(key);
                    // An unknown key comes back as itself.
                    return it == texts.end() ? std::string(key) : it->second;
                },
                [this](std::string_view key) { return texts.find(key) != texts.end(); }};
    }
};

const Table kTable{{{"TITLE", "Title"},
                    {"OK", "Fine"},
                    {"NO", "Nope"},
                    {"DESCR", "A description"},
                    {"ONLINE_ERROR_TIMEOUT", "Too slow"},
                    {"ONLINE_ERROR_GENERIC", "Failed ({0})"}}};

}  // namespace

// Tried in order: the key itself, then the key after ONLINE_ERROR_, then the generic text with the
// name filled in. Empty input stays empty and does not become "Failed ()".
TEST(PopupText, DescriptionIsAKeyAnErrorNameOrTheGenericErrorWithTheName) {
    const auto lookup = kTable.lookup();
    EXPECT_EQ(PopupText::Description("DESCR", false, lookup), "A description");
    EXPECT_EQ(PopupText::Description("TIMEOUT", false, lookup), "Too slow");
    EXPECT_EQ(PopupText::Description("JOIN_FAILED", false, lookup), "Failed (JOIN_FAILED)");
    EXPECT_EQ(PopupText::Description("Already final text", true, lookup), "Already final text");
    EXPECT_EQ(PopupText::Description("", false, lookup), "");
}

// Only a plain {0} is replaced, each time it occurs, and doubled braces become single. Any other
// brace leaves the whole pattern as it was.
TEST(PopupText, MalformedGenericErrorShowsUnformatted) {
    struct Case {
        const char* pattern;
        const char* shown;
    } cases[] = {
        {"Failed ({0})", "Failed (X)"}, {"{{code}} {0}", "{code} X"},       {"Broken {", "Broken {"},
        {"Other {1}", "Other {1}"},     {"Stray } brace", "Stray } brace"}, {"{0}{0}", "XX"},
        {"{0:D3}", "{0:D3}"},
    };
    for (const Case& c : cases) EXPECT_EQ(PopupText::FormatFirst(c.pattern, "X"), c.shown) << c.pattern;
}

TEST(PopupText, PlanHidesTheCancelWithoutAKeyAndShowsThePlayerNameOnlyWhenGiven) {
    PopupSetup setup;
    setup.title = "TITLE";
    setup.description = "DESCR";
    setup.confirm = "OK";
    auto plan = PopupText::For(setup, false, false, kTable.lookup());
    EXPECT_EQ(plan.title, "Title");
    EXPECT_EQ(plan.confirm, "Fine");
    EXPECT_TRUE(plan.hideCancel);
    EXPECT_FALSE(plan.showPlayerName);
    EXPECT_FALSE(plan.hideConfirm);

    setup.cancel = "NO";
    setup.playerName = "Ada";
    // The second argument, now true, is what hides the confirm button.
    plan = PopupText::For(setup, true, false, kTable.lookup());
    EXPECT_FALSE(plan.hideCancel);
    EXPECT_EQ(plan.cancel, "Nope");
    EXPECT_TRUE(plan.showPlayerName);
    EXPECT_EQ(plan.playerName, "Ada");
    EXPECT_TRUE(plan.hideConfirm);
}
