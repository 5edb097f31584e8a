/*
 * Tests the sheet reader and table builder on small inline sheets, and compares the committed
 * assets with fresh output. The inline sheets share kHeader, so a case about rows is not refused
 * for its header.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/locgen/LocGen.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Must match kColumns name for name and in order, since ReadSheet compares the whole header.
const std::string kHeader =
    "ID,English,LEN,Italian,French,German,Spanish,Japanese,Dutch,Czech,Portuguese,Chinese_Simplified,"
    "Chinese_Traditional,Ukrainian\n";

}  // namespace

// The committed table and settings are what the tool makes of the committed sheet: edit the sheet, run
// junction-locgen, commit both.
TEST(LocGen, CommittedAssetsMatchTheSheet) {
    // ReadFile gives an empty string for a missing file; for the sheet, that makes ReadSheet
    // throw.
    const fs::path root = JUNCTION_SOURCE_DIR;
    const auto rows = LocGen::ReadSheet(ReadFile(root / "assets/localization/English.csv"));
    EXPECT_EQ(ReadFile(root / "assets/resources" / LocGen::kMapFile), LocGen::MapJson(rows));
    EXPECT_EQ(ReadFile(root / "assets/resources" / LocGen::kPrefsFile), LocGen::PrefsJson());
}

TEST(LocGen, CsvCellsMayHoldCommasQuotesAndLineBreaks) {
    // The comma before the first CRLF leaves an empty third cell, the quoted break stays inside
    // its cell, the blank line vanishes, and "last" is kept without a line break after it.
    const auto records = LocGen::ParseCsv("a,\"b, \"\"c\"\"\",\r\n\"two\nlines\",x\n\nlast");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"a", "b, \"c\"", ""}));
    EXPECT_EQ(records[1], (std::vector<std::string>{"two\nlines", "x"}));
    EXPECT_EQ(records[2], (std::vector<std::string>{"last"}));
}

TEST(LocGen, EveryColumnCopiesEnglishButNamesItsOwnLanguage) {
    // One row stops after two cells and the other has seven, five of them empty; both are accepted
    // because only more than 14 cells is an error.
    const auto rows = LocGen::ReadSheet(kHeader + "CURRENT_LANGUAGE_EXT,English\nPOPUP_BTN_OK,OK,,,,,\n");
    const auto map = nlohmann::json::parse(LocGen::MapJson(rows));
    // Eleven languages come from the enum table, although the header names twelve, so the table
    // does not follow the sheet's columns.
    ASSERT_EQ(map["languages"].size(), 11u);
    EXPECT_EQ(map["languages"][10], "Ukrainian");
    // List index 1 is the second row of the sheet, and index 0 is the language-name row.
    for (size_t l = 0; l < 11; ++l) EXPECT_EQ(map["values"][l]["list"][1], "OK");
    EXPECT_EQ(map["values"][0]["list"][0], "English");
    EXPECT_EQ(map["values"][2]["list"][0], "Français");
    EXPECT_EQ(map["values"][10]["list"][0], "Українська");
}

TEST(LocGen, RefusesBrokenSheets) {
    // The one row every sheet must have. Adding it to each case but the last means that case can
    // fail only for the fault it names.
    const std::string good = "CURRENT_LANGUAGE_EXT,English\n";
    const std::string broken[] = {
        "ID,English\n" + good,                                    // wrong header
        kHeader + good + "A,one\nA,two\n",                        // repeated key
        kHeader + good + ",text\n",                               // empty key
        kHeader + good + "MY KEY,text\n",                         // white space in the key
        kHeader + good + "EMPTY\n",                               // no English text
        kHeader + good + "A,\"unclosed\n",                        // open quote
        kHeader + good + "A,x\"y\n",                              // stray quote
        kHeader + good + "A,1,2,3,4,5,6,7,8,9,10,11,12,13,14\n",  // too many cells
        kHeader + "A,text\n",                                     // no language name row
    };
    // Quote faults are thrown by ParseCsv and the rest by ReadSheet, but both arrive as
    // SheetError. The sheet is printed on failure to show which case got through.
    for (const std::string& sheet : broken)
        EXPECT_THROW(LocGen::ReadSheet(sheet), LocGen::SheetError) << sheet;
}
