#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Builds the game's text table assets from the hand-written English sheet (assets/localization/English.csv).
namespace LocGen {

// A sheet that cannot become a table: the message names the line.
class SheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The sheet's columns, in order; a row may stop early, the missing cells read empty.
inline constexpr std::string_view kColumns[] = {"ID",
                                                "English",
                                                "LEN",
                                                "Italian",
                                                "French",
                                                "German",
                                                "Spanish",
                                                "Japanese",
                                                "Dutch",
                                                "Czech",
                                                "Portuguese",
                                                "Chinese_Simplified",
                                                "Chinese_Traditional",
                                                "Ukrainian"};

// RFC 4180 records: quoted cells may hold commas, doubled quotes and line breaks; CRLF reads as LF.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text);

struct Row {
    std::string id;
    std::string english;
};

// The sheet's rows after its header. Refuses a wrong header, an empty or repeated ID, an ID with spaces, an
// empty English text, more cells than columns, and a sheet without "CURRENT_LANGUAGE_EXT".
std::vector<Row> ReadSheet(std::string_view csv);

// The language's own name as the DejaVu faces can draw it (in English where they cannot).
std::string LanguageSelfName(std::string_view language);

// The table asset, one column per language: every column the English texts, except "CURRENT_LANGUAGE_EXT",
// which names the column's language. UTF-8 JSON ending in a newline.
std::string MapJson(const std::vector<Row>& rows);
std::string PrefsJson();

inline constexpr const char* kMapFile = "ScriptableObjects/Localization/LocalizationMap.json";
inline constexpr const char* kPrefsFile = "ScriptableObjects/Localization/LocalizationPrefs.json";

}  // namespace LocGen
