// junction-locgen <English.csv> <resources folder>: writes the text table and its settings under
// <resources folder>/ScriptableObjects/Localization/. Run it after editing the sheet and commit both.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/locgen/LocGen.h"

namespace fs = std::filesystem;

namespace {

// Writes to a .tmp file beside the target and then renames it, so a failed write leaves the
// previous asset untouched.
bool Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        // Flushing brings buffered write errors to light before the rename, and the closing brace
        // shuts the file first.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: junction-locgen <English.csv> <resources folder>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "junction-locgen: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream csv;
    csv << in.rdbuf();
    try {
        // The sheet is fully checked before anything is written, so a refused sheet changes no
        // asset.
        const auto rows = LocGen::ReadSheet(csv.str());
        const fs::path root = argv[2];
        // The settings are written only if the table was; if they fail, the new table is already
        // in place.
        if (!Write(root / LocGen::kMapFile, LocGen::MapJson(rows)) ||
            !Write(root / LocGen::kPrefsFile, LocGen::PrefsJson())) {
            std::cerr << "junction-locgen: cannot write under " << root << "\n";
            return 1;
        }
        std::cout << "junction-locgen: " << rows.size() << " keys\n";
    } catch (const LocGen::SheetError& error) {
        std::cerr << "junction-locgen: " << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
