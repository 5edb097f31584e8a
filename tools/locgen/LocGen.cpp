/*
 * Turns the text of the English sheet into the JSON text table and its settings. ParseCsv splits
 * the text into records, ReadSheet checks them and keeps only the ID and English cells, and
 * MapJson repeats those texts for every language in LocalizationManager's enum table. The sheet's
 * other language columns are only checked by name and count. Faults in the sheet surface as
 * SheetError before any table is built.
 */
#include "tools/locgen/LocGen.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "app/LocalizationManager.h"

namespace LocGen {

std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string cell;
    bool quoted = false;
    // True once the cell has a character or an opening quote. It decides whether a quote may open
    // the cell, and keeps a last cell that has no line break after it.
    bool cellStarted = false;
    int line = 1;
    auto endCell = [&] {
        record.push_back(std::move(cell));
        // A moved-from string has no promised content, so it is cleared before reuse.
        cell.clear();
        cellStarted = false;
    };
    auto endRecord = [&] {
        endCell();
        // Drops blank lines, which parse as one empty cell. A line of a single comma gives two
        // empty cells and is kept.
        if (!(record.size() == 1 && record[0].empty())) records.push_back(std::move(record));
        record.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Must be tested before the closing quote below, or a doubled quote would end the
            // cell.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                // Skips the CR only; the LF that follows is then added and counted as usual.
                continue;
            } else {
                if (c == '\n') ++line;
                cell += c;
            }
        } else if (c == '"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
        } else if (c == '"') {
            throw SheetError("line " + std::to_string(line) + ": a quote inside an unquoted cell");
        } else if (c == ',') {
            endCell();
        } else if (c == '\n' || c == '\r') {
            // CRLF counts as one break, and a lone CR also ends a record.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRecord();
            ++line;
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    // The line given is where the text ran out, not where the quote was opened.
    if (quoted) throw SheetError("line " + std::to_string(line) + ": a quoted cell is not closed");
    // Covers a last line without a line break. After a final break both tests are false, so no
    // extra record appears.
    if (cellStarted || !record.empty()) endRecord();
    return records;
}

std::vector<Row> ReadSheet(std::string_view csv) {
    const auto records = ParseCsv(csv);
    const std::vector<std::string> header(std::begin(kColumns), std::end(kColumns));
    if (records.empty() || records[0] != header)
        throw SheetError("the first line must name the columns " + nlohmann::json(header).dump());
    std::vector<Row> rows;
    std::set<std::string> seen;
    for (size_t r = 1; r < records.size(); ++r) {
        const auto& cells = records[r];
        // The number counts records after the header, not lines of the file: blank lines are
        // skipped and a cell with line breaks stays within one row. Reading cells[0] is valid
        // because ParseCsv puts at least one cell in every record.
        const std::string where = "row " + std::to_string(r) + " (" + cells[0] + "): ";
        if (cells.size() > header.size()) throw SheetError(where + "more cells than columns");
        const std::string& id = cells[0];
        if (id.empty()) throw SheetError(where + "the ID is empty");
        if (std::any_of(id.begin(), id.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n'; }))
            throw SheetError(where + "the ID holds white space");
        if (!seen.insert(id).second) throw SheetError(where + "the ID is already in the sheet");
        // A row may stop after its ID; that reads as empty English text and is refused next.
        const std::string english = cells.size() > 1 ? cells[1] : std::string();
        if (english.empty()) throw SheetError(where + "the English text is empty");
        rows.push_back({id, english});
    }
    if (!seen.contains("CURRENT_LANGUAGE_EXT")) throw SheetError("the sheet has no CURRENT_LANGUAGE_EXT row");
    return rows;
}

std::string LanguageSelfName(std::string_view language) {
    static const std::pair<std::string_view, std::string_view> kNames[] = {
        {"English", "English"},
        {"Italian", "Italiano"},
        {"French", "Français"},
        {"German", "Deutsch"},
        {"Spanish", "Español"},
        {"Japanese", "Japanese"},
        {"Portuguese", "Português"},
        {"Czech", "Čeština"},
        {"Chinese_Simplified", "Chinese (Simplified)"},
        {"Chinese_Traditional", "Chinese (Traditional)"},
        {"Ukrainian", "Українська"},
    };
    for (const auto& [name, self] : kNames)
        if (name == language) return std::string(self);
    // A language without an entry keeps its given name, so "Dutch" stays "Dutch".
    return std::string(language);
}

namespace {

std::string Dump(const nlohmann::ordered_json& j) {
    return j.dump(1, ' ', false) + "\n";
}

nlohmann::ordered_json EmptyDictionary() {
    return {{"keys", nlohmann::ordered_json::array()}, {"values", nlohmann::ordered_json::array()}};
}

}  // namespace

// The arrays run in parallel: values[l].list[k] is the text for languages[l] and keys[k]. Both
// loops over rows must therefore keep the same order and skip nothing.
std::string MapJson(const std::vector<Row>& rows) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const Row& row : rows) keys.push_back(row.id);
    nlohmann::ordered_json languages = nlohmann::ordered_json::array();
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (const auto& [language, name] : ZEV::Rules::EnumTable<LocalizationManager::Language>::entries) {
        languages.push_back(name);
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        // The language-name row gets each language's own name, except in English, where the
        // sheet's text stands.
        for (const Row& row : rows)
            list.push_back(row.id == "CURRENT_LANGUAGE_EXT" &&
                                   language != LocalizationManager::Language::English
                               ? LanguageSelfName(name)
                               : row.english);
        values.push_back({{"list", std::move(list)}});
    }
    nlohmann::ordered_json map;
    map["assetType"] = "LocalizationMap";
    map["keys"] = std::move(keys);
    map["languages"] = std::move(languages);
    map["values"] = std::move(values);
    map["replacements"] = EmptyDictionary();
    map["linkReplacements"] = EmptyDictionary();
    return Dump(map);
}

std::string PrefsJson() {
    nlohmann::ordered_json prefs;
    prefs["assetType"] = "LocalizationPrefs";
    prefs["enableForcedLanguage"] = false;
    prefs["forcedLanguage"] = "English";
    // Plain strings in braces make a JSON array; only pairs starting with a string would make an
    // object.
    prefs["usedFontPaths"] = {"DejaVuSans", "DejaVuSans-Bold"};
    prefs["specialFontPaths"] = nlohmann::ordered_json::array();
    return Dump(prefs);
}

}  // namespace LocGen
