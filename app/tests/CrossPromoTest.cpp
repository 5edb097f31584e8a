/*
 * Checks the cross-promotion page, from its comma-separated table of games to the pictures and
 * buttons a player sees. The first tests call the parser directly with small tables. The page
 * tests put a table into InitHelper::crossPromoString, open the page through the menu and run
 * frames until the pictures have finished. A local server supplies the pictures and counts
 * requests, which is how a cached picture is told from a fetched one. The table has to be set
 * before the page is shown, and it is static state that outlives a test, so the fixture resets it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "app/SettingsStore.h"
#include "app/promo/CrossPromoGraphicSlot.h"
#include "app/promo/CrossPromoManager.h"
#include "app/promo/CrossPromoTable.h"
#include "app/startup/InitHelper.h"
#include "app/tests/MenuShellSupport.h"
#include "platform/Journal.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/web/tests/LocalServer.h"

using platform::GameObject;
using ui_probe::FindNamed;
using ui_probe::TextOf;

namespace {

// Ten column names, as many as Row writes fields, because the table has no line breaks and a row
// is found by counting.
const std::string kHeader =
    "Game Title,Version Number,Steam URL,Android URL,iOS URL,bg sprite URL,icon sprite URL,"
    "text field Color HEX,text Color HEX,pressed Color HEX";

// The leading comma lets a row be appended straight to the header or to another row. The Steam and
// iOS fields are built from the title, so a shifted column shows up in a comparison.
std::string Row(const std::string& title, const std::string& version, const std::string& store = "",
                const std::string& bg = "", const std::string& icon = "",
                const std::string& bgColor = "112233") {
    return "," + title + "," + version + ",steam:" + title + "," + store + ",ios:" + title + "," + bg + "," +
           icon + "," + bgColor + ",FFFFFF,445566";
}

TEST(CrossPromoTableTest, RowsComeInGroupsOfTenAfterTheHeader) {
    EXPECT_TRUE(CrossPromoTable::ParseRows(kHeader).empty());
    EXPECT_TRUE(CrossPromoTable::ParseRows("").empty());
    // Empty fields count, also the one after the last comma: "a", "", "b", "".
    EXPECT_EQ(CrossPromoTable::SplitFields("a,,b,").size(), 4u);

    // 45 fields: the header, three rows, five left over.
    const std::string table = kHeader + Row("A", "1") + Row("B", "2") + Row("C", "3") + ",x,y,z,w,v";
    ASSERT_EQ(CrossPromoTable::SplitFields(table).size(), 45u);
    const auto rows = CrossPromoTable::ParseRows(table);
    // The incomplete last group is dropped without spoiling the rows before it.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1],
              CrossPromoSlotStrings("B", "2", "steam:B", "", "ios:B", "", "", "112233", "FFFFFF", "445566"));
    EXPECT_EQ(rows[1].fontColor, "FFFFFF");
    EXPECT_EQ(rows[1].pressedColor, "445566");
    EXPECT_EQ(rows[2].title, "C");
}

TEST(CrossPromoTableTest, ColoursAndVersionsParseOrGiveNothing) {
    // Two hex digits make one channel, so 7F is 127 and gives 127/255. The six digits hold no
    // alpha, which is why it is passed separately.
    EXPECT_EQ(CrossPromoTable::ParseHtmlColor("#FF7F00", 0.5f), (platform::Color{1, 127 / 255.0f, 0, 0.5f}));
    // Nothing but "#" and exactly six hex digits will do. "-F" is in the list because a number
    // parser that accepts a sign would take it.
    for (const char* bad : {"#FF7F0", "FF7F00", "#GG0000", "#-F0000", "#FF7F00FF", "#", ""})
        EXPECT_EQ(CrossPromoTable::ParseHtmlColor(bad, 1), std::nullopt) << bad;
    EXPECT_EQ(CrossPromoTable::Version("12"), 12);
    // Versions are whole numbers: "1.5" gives nothing instead of being cut down to 1.
    EXPECT_EQ(CrossPromoTable::Version("1.5"), std::nullopt);
    EXPECT_EQ(CrossPromoTable::Version(""), std::nullopt);
}

class CrossPromoPageTest : public MenuShellTest {
protected:
    CrossPromoPageTest() {
        // The journal is shared by the whole process, so addresses recorded by an earlier test
        // have to go before this one compares them.
        platform::Journal::Enable(true);
        platform::Journal::Clear();
        server.server.Get(
            R"(/(\w+)\.png)", [this](const httplib::Request& request, httplib::Response& response) {
                {
                    // The handler runs on the server's thread while the test reads the counts, so
                    // both sides take the lock. Counting comes before the "gone" check, so failed
                    // requests are counted as well.
                    std::lock_guard<std::mutex> lock(mutex);
                    ++hits[request.matches[1]];
                }
                if (request.matches[1] == "gone") {
                    response.status = 404;
                    return;
                }
                response.set_content(
                    *platform::EncodePng(platform::Picture::Blank(8, 4, platform::PixelFormat::RGBA32)),
                    "image/png");
            });
        server.Start();
    }
    ~CrossPromoPageTest() override { InitHelper::Reset(); }

    int Hits(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex);
        return hits[name];
    }

    // The page as a player reaches it: the main menu, More, More games.
    CrossPromoManager& Show() {
        // A second call in the same test finds the menu already there and just walks the pages
        // again.
        if (!MenuLogic::Instance()) OpenMenu();
        Menu().GoTo("More");
        Frames(1);
        Tap(ButtonLabelled("More games"));
        auto* manager = platform::Object::FindObjectOfType<CrossPromoManager>();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    // Until every picture has finished (a hang guard: the server is this machine).
    void WaitForPictures(CrossPromoManager& manager) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The page advances only when frames are run, so the loop steps them itself, and the short
        // sleep gives the server time to answer. After ten seconds the loop gives up and the check
        // below reports it.
        while (manager.loadingGo->activeSelf() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(manager.loadingGo->activeSelf());
    }
    std::vector<CrossPromoGraphicSlot*> Entries() {
        return Menu().Element("CrossPromotion")->GetComponentsInChildren<CrossPromoGraphicSlot>();
    }
    void Leave() {
        Tap(Part(Page("CrossPromotion"), "BackButton"));
        Frames(1);
    }

    platform::testing::LocalServer server;
    std::mutex mutex;
    std::map<std::string, int> hits;
};

TEST_F(CrossPromoPageTest, TheBuiltInTableShowsThreeOtherGamesOfflineWithTheMissingPicture) {
    CrossPromoManager& manager = Show();
    std::vector<std::string> titles;
    for (auto* entry : Entries()) titles.push_back(entry->titleText->text());
    EXPECT_EQ(titles, (std::vector<std::string>{"Harbour Lanes", "Orchard Tiles", "Signal Ridge"}));
    WaitForPictures(manager);
    // Three entries with a background and an icon each make 6. The counter gets there although no
    // picture is available, so failures also bring the loading to its end.
    EXPECT_EQ(manager.target, 6);
    EXPECT_EQ(manager.counter, 6);
    for (auto* entry : Entries()) {
        EXPECT_EQ(entry->bgImage->sprite, "404");
        EXPECT_FALSE(entry->iconImage->gameObject().activeSelf());
    }
    EXPECT_EQ(Entries()[0]->bgToColorImage->color,
              (platform::Color{0xE0 / 255.0f, 0x7A / 255.0f, 0x2F / 255.0f, 1}));
    // The discover block stays below the entries.
    GameObject* list = manager.scrollParent.Get();
    EXPECT_EQ(list->GetChild(list->childCount() - 1), manager.discoveryTransform.Get());

    Tap(*Entries()[0]->button);  // no store address: nothing opens
    Tap(*manager.discoverButton);
    // A single address in the journal also proves that the tap on the entry recorded none.
    EXPECT_EQ(platform::Journal::Details("url"), std::vector<std::string>{"https://example.org/junction"});
    Leave();
    EXPECT_EQ(Menu().LastPageIdentifier(), "More");
    EXPECT_EQ(MissingKeys(), std::vector<std::string>{});
}

TEST_F(CrossPromoPageTest, AHeaderOnlyTableShowsNoEntriesAndAnEmptyOneTheTimeout) {
    // ParseRows gives no rows for a bare header and for an empty text alike, so the page cannot
    // tell the two cases apart by the row count.
    InitHelper::crossPromoString = kHeader;
    CrossPromoManager& manager = Show();
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(manager.loadingGo->activeSelf());
    EXPECT_EQ(Popup(), nullptr);
    Leave();

    InitHelper::crossPromoString = "";
    Show();
    EXPECT_TRUE(Entries().empty());
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(TextOf(PopupPart("Title")), LocalizationManager::LocalizedString("POPUP_ERROR_TITLE"));
}

TEST_F(CrossPromoPageTest, CachedPicturesAreFetchedAgainOnlyWhenTheVersionRises) {
    // Lanes is well formed and changes its version. Broken stays at version 1 and has a store
    // address that is no web address, a background answered with 404 and a colour that does not
    // parse.
    auto table = [&](const std::string& version) {
        return kHeader +
               Row("Lanes", version, "https://example.org/lanes", server.Url("/lanesbg.png"),
                   server.Url("/lanesicon.png")) +
               Row("Broken", "1", "javascript:alert(1)", server.Url("/gone.png"),
                   server.Url("/brokenicon.png"), "not-a-colour");
    };
    InitHelper::crossPromoString = table("3");
    CrossPromoManager& first = Show();
    WaitForPictures(first);
    EXPECT_EQ(Hits("lanesbg"), 1);
    EXPECT_EQ(Hits("lanesicon"), 1);
    // The version is kept under the game's title; -1 would mean that none was stored.
    EXPECT_EQ(AppSettings::Store().GetInt("Lanes", -1), 3);
    auto entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_NE(entries[0]->bgImage->sprite, "404");
    EXPECT_TRUE(entries[0]->iconImage->gameObject().activeSelf());
    // A failing picture gives the missing one, hides the icon and still counts.
    EXPECT_EQ(entries[1]->bgImage->sprite, "404");
    // The server would deliver brokenicon.png, so it is the failed background that hides the icon.
    EXPECT_FALSE(entries[1]->iconImage->gameObject().activeSelf());
    EXPECT_EQ(first.counter, 4);
    EXPECT_EQ(entries[1]->bgToColorImage->color, (platform::Color{1, 1, 1, 1}));  // the template's

    Tap(*entries[1]->button);
    Tap(*entries[0]->button);
    // Broken is tapped first, and its "javascript:" address leaves no record, so the list holds
    // the other address alone.
    EXPECT_EQ(platform::Journal::Details("url"), std::vector<std::string>{"https://example.org/lanes"});
    Leave();

    CrossPromoManager& again = Show();
    WaitForPictures(again);
    EXPECT_EQ(Hits("lanesbg"), 1);  // from the cache
    Leave();

    InitHelper::crossPromoString = table("4");
    CrossPromoManager& newer = Show();
    WaitForPictures(newer);
    // Version 4 is above the stored 3, so both Lanes pictures are requested a second time and 4
    // replaces 3 in the settings.
    EXPECT_EQ(Hits("lanesbg"), 2);
    EXPECT_EQ(Hits("lanesicon"), 2);
    EXPECT_EQ(AppSettings::Store().GetInt("Lanes", -1), 4);
}

}  // namespace
