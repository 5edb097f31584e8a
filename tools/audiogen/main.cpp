/*
 * Writes what Generate returns below the folder given on the command line, creating directories as
 * needed. It exits with 2 on wrong usage and 1 at the first file it cannot write.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/audiogen/AudioGen.h"

// junction-audiogen <resource folder>: writes the game's sounds and their configuration there.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: junction-audiogen <assets/resources>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    size_t bytes = 0;
    // Everything is built in memory before the first write; a later failure leaves the files
    // already written in place.
    const auto files = audiogen::Generate();
    for (const auto& file : files) {
        const auto path = root / file.path;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "junction-audiogen: cannot write %s\n", path.c_str());
            return 1;
        }
        bytes += file.bytes.size();
    }
    std::printf("wrote %zu files, %zu bytes\n", files.size(), bytes);
    return 0;
}
