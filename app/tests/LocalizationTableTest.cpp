/*
 * Checks the functions that turn a localization map into a key-to-text table and rewrite its
 * texts, without an engine or files. Maps and replacement entries are built in memory, and a
 * console object collects what the functions log through the sink passed to them. The tests follow
 * the stages in turn: choosing a language column, scanning for tags between stars, replacing tags
 * until none with a value is left or a limit is reached, and swapping whole texts for one
 * platform.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LocalizationAssets.h"
#include "app/LocalizationTable.h"

namespace {

using Lines = std::vector<std::string>;

struct Console {
    Lines logs, warnings;
    LocalizationConsole sink() {
        // The sink holds a pointer to this console, so the console must outlive it and stay where
        // it is. Whatever is not a plain log line, errors included, lands in warnings, so an empty
        // list means that nothing went wrong.
        return [this](platform::LogType type, std::string_view line) {
            (type == platform::LogType::Log ? logs : warnings).emplace_back(line);
        };
    }
};

LocalizationMap TwoLanguages() {
    LocalizationMap map;
    map.keys = {"A", "B", "C"};
    map.languages = {"English", "French"};
    // Column i of the values belongs to language i, and text j within it to key j.
    map.values = {{{"a", "b", "c"}}, {{"fa", "fb"}}};  // French stops before C
    return map;
}

// Makes links with one English entry. The tag value "all" is what the link pass looks for; another
// value lets a test show that the entry is passed over.
LocMapRepDictionary AllTags(std::vector<std::pair<std::string, std::string>> values,
                            std::string tagValue = "all") {
    LocalizationMapReplacements entry;
    entry.language = "English";
    entry.tagValue = std::move(tagValue);
    for (auto& [body, value] : values) entry.values.Add(body, value);
    LocMapRepDictionary links;
    links.Add("English", entry);
    return links;
}

std::string Replaced(const LocMapRepDictionary& links, std::string text, Console& console) {
    std::vector<std::string> list = {std::move(text)};
    // The key list runs parallel to the texts, so "KEY" is the name a warning gives for this text.
    ApplyLinkReplacements(links, "English", {"KEY"}, list, console.sink());
    return list[0];
}

}  // namespace

TEST(LocalizationTable, BuildTakesTheLanguageColumnAndStopsWhereItEnds) {
    Console console;
    const LocalizationMap map = TwoLanguages();
    const LocalizationTable french = BuildLocalizationTable(map, "French", console.sink());
    EXPECT_EQ(french.keys(), (Lines{"A", "B"}));
    EXPECT_EQ(*french.Find("B"), "fb");
    EXPECT_FALSE(french.Contains("C"));

    const LocalizationTable unknown = BuildLocalizationTable(map, "Czech", console.sink());
    EXPECT_EQ(*unknown.Find("C"), "c");  // a language without a column reads column 0

    LocalizationMap broken = map;
    // French is still listed as a language but its column is gone, so the build falls back to
    // column 0, as it does for a language not listed. With no columns left the table is empty.
    // None of these cases warns.
    broken.values.resize(1);
    EXPECT_EQ(*BuildLocalizationTable(broken, "French", console.sink()).Find("C"), "c");  // named, not there
    broken.values.clear();
    EXPECT_EQ(BuildLocalizationTable(broken, "English", console.sink()).size(), 0u);
    EXPECT_TRUE(console.warnings.empty());
}

TEST(LocalizationTable, RepeatedKeyKeepsItsFirstTextAndWarns) {
    Console console;
    LocalizationMap map;
    map.keys = {"A", "A"};
    map.languages = {"English"};
    map.values = {{{"first", "second"}}};
    const LocalizationTable table = BuildLocalizationTable(map, "English", console.sink());
    EXPECT_EQ(*table.Find("A"), "first");
    ASSERT_EQ(console.warnings.size(), 1u);
    EXPECT_NE(console.warnings[0].find("A"), std::string::npos);
}

TEST(LocalizationTable, ScanFindsCompleteTagsOnly) {
    const auto tags = ScanTags("x *one* y *two* *open");
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].body, "one");
    // Both indexes point at the stars themselves: in "x *one*" the opening star is at 2 and the
    // closing one at 6. The last star has no partner and gives no tag.
    EXPECT_EQ(tags[0].indexStartText, 2);
    EXPECT_EQ(tags[0].indexEndText, 6);
    EXPECT_EQ(tags[1].body, "two");
    EXPECT_EQ(tags[1].indexStartText, 10);
    EXPECT_TRUE(ScanTags("no tags, *one open").empty());
}

TEST(LocalizationTable, TagPassReplacesEveryTagAndRescansValues) {
    Console console;
    const auto links = AllTags({{"btn", "the *col* button"}, {"col", "red"}, {"n", "2"}});
    // Values are scanned again after they are put in. "*btn*" becomes "the *col* button", which
    // moves "*n*" from index 12 to 23; "red" then takes the place of "*col*" and moves it back to
    // 21. The positions must therefore come from a new scan after each replacement.
    EXPECT_EQ(Replaced(links, "Press *btn* *n* times", console), "Press the red button 2 times");
    // Each scan logs the complete tags it found, the first scan both, then the rescans.
    EXPECT_EQ(console.logs, (Lines{"added tag at index 6 with body btn", "added tag at index 12 with body n",
                                   "added tag at index 10 with body col", "added tag at index 23 with body n",
                                   "added tag at index 21 with body n"}));
    EXPECT_TRUE(console.warnings.empty());

    EXPECT_EQ(Replaced(links, "no stars here", console), "no stars here");
    EXPECT_EQ(Replaced(AllTags({{"n", "2"}}, "android"), "*n*", console), "*n*");  // entry is not "all"
    Console other;
    std::vector<std::string> list = {"*n*"};
    ApplyLinkReplacements(links, "French", {"KEY"}, list, other.sink());  // no entry for the language
    EXPECT_EQ(list[0], "*n*");
}

TEST(LocalizationTable, TagWithoutValueStaysAndLaterTagsAreReplaced) {
    Console console;
    const auto links = AllTags({{"n", "2"}});
    // A tag without a value is stepped over and not retried, so it neither blocks "*n*" after it
    // nor uses up the limit with a warning.
    EXPECT_EQ(Replaced(links, "*who* has *n* dice, *what*", console), "*who* has 2 dice, *what*");
    EXPECT_TRUE(console.warnings.empty());
}

TEST(LocalizationTable, TagHoldingItselfStopsAfterTheLimitNamingTheKey) {
    Console console;
    const auto links = AllTags({{"loop", "*loop*!"}});
    const std::string result = Replaced(links, "*loop*", console);
    // Each replacement puts the same tag back and adds one "!", so the number of marks equals the
    // number of replacements made before the pass gave up.
    EXPECT_EQ(result, "*loop*" + std::string(kMaxTagReplacements, '!'));
    ASSERT_EQ(console.warnings.size(), 1u);
    EXPECT_NE(console.warnings[0].find("key = KEY"), std::string::npos);

    Console exact;
    std::string text;
    // Exactly as many tags as the limit allows are all replaced without a warning; it takes work
    // left over at the limit to raise one.
    for (int i = 0; i < kMaxTagReplacements; ++i) text += "*n*";
    EXPECT_EQ(Replaced(AllTags({{"n", "x"}}), text, exact), std::string(kMaxTagReplacements, 'x'));
    EXPECT_TRUE(exact.warnings.empty());
}

TEST(LocalizationTable, PlatformPassReplacesKnownKeysOfTheMatchingPlatform) {
    LocMapRepDictionary replacements;
    LocalizationMapReplacements entry;
    entry.tagValue = "desktop";
    // This pass goes by key, not by tags in the text: "B" is the second key, so the second text is
    // replaced as a whole. "Z" matches no key and is skipped, and of the two values for "B" the
    // first wins.
    entry.values.Add("B", "click");
    entry.values.Add("Z", "unknown key");
    entry.values.Add("B", "second value ignored");
    replacements.Add("English", entry);
    const std::vector<std::string> keys = {"A", "B"};

    std::vector<std::string> list = {"a", "tap"};
    ApplyPlatformsReplacements(replacements, "English", "phone", keys, list);
    EXPECT_EQ(list, (Lines{"a", "tap"}));
    ApplyPlatformsReplacements(replacements, "English", "desktop", keys, list);
    EXPECT_EQ(list, (Lines{"a", "click"}));
}
