/*
 * Registers sprites under the names the score views ask for, each a deferred copy of a sprite
 * registered elsewhere. Register first handles the letters, then the die faces, then the tiles
 * that no die face has covered.
 */
#include "results/ResultsArt.h"

#include <cctype>
#include <set>

#include "platform/Resources.h"
#include "platform/sdl/SpriteRegistry.h"
#include "results/ScorePopupPlan.h"
#include "rules/assets/JsonAssetSource.h"
#include "view/art/DiceArt.h"
#include "view/art/TileArt.h"

namespace ResultsArt {

namespace {

// A copy of another registered sprite, looked up when first drawn.
platform::SpriteRegistry::Draw CopyOf(std::string name) {
    // The lookup waits until drawing, so the source sprite may be registered after its copy. A
    // source that is still absent yields an empty sprite.
    return [name = std::move(name)] {
        auto sprite = platform::SpriteRegistry::Find(name);
        return sprite ? *sprite : platform::Sprite{};
    };
}

}  // namespace

std::vector<std::string> LetterNames() {
    return {"a", "b", "c", "d", "e", "f", "ERROR"};
}

void Register() {
    // The static initialiser runs its body once per process, which makes repeated calls to
    // Register cheap.
    static const bool registered = [] {
        for (const std::string& letter : LetterNames()) {
            if (letter == "ERROR") {
                platform::SpriteRegistry::Register(letter, CopyOf("Icon/Cross"));
            } else {
                // "a" becomes a copy of "Letter/A". The cast to unsigned char is needed because
                // toupper is undefined for negative values.
                const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
                platform::SpriteRegistry::Register(letter, CopyOf(std::string("Letter/") + upper));
            }
        }
        ZEV::Rules::FileAssetSource assets(platform::Resources::Root());
        std::set<std::string> done;
        // A face reads best on its die plate, as in the tray; art no die carries takes its bare tile.
        for (const DiceAtlasEntry& entry : DataSetAtlas(assets)) {
            const std::string name = ScorePopupPlan::FaceSpriteName(entry.artName);
            // The first art to claim a name keeps it. Running the dice before the tiles is
            // therefore what gives the die plate preference over the bare tile.
            if (name.empty() || !done.insert(name).second) continue;
            platform::SpriteRegistry::Register(name,
                                               CopyOf(DiceAtlasSpriteName(entry.cell[0], entry.cell[1])));
        }
        for (const auto& [art, tile] : ViewArt::TileDrawings(assets)) {
            const std::string name = ScorePopupPlan::FaceSpriteName(art);
            if (name.empty() || !done.insert(name).second) continue;
            platform::SpriteRegistry::Register(name, CopyOf(TileSpriteName(art)));
        }
        return true;
    }();
    (void)registered;
}

}  // namespace ResultsArt
