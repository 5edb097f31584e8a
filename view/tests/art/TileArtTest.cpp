/*
 * Checks the drawn tile sprites and the data the board views look up by name. The first tests read
 * pixels straight from the sprite registry, turning rows or columns into runs of opaque pixels and
 * measuring them against the geometry and colours of the tile art. A further test turns real dice
 * faces through their orientations and compares the links the rules give with what a few sample
 * points of the sprite show. The later tests run on an engine fixture and check that names used as
 * keys lead to templates, sprites, palette colours and animator parameters. Loops over listed
 * files are followed by a minimum count, because an empty listing would otherwise pass without
 * checking anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "app/ColorMap.h"
#include "platform/anim/AnimatorController.h"
#include "platform/sdl/SpriteRegistry.h"
#include "rules/Cell.h"
#include "rules/DiceFace.h"
#include "rules/EnumNames.h"
#include "view/art/TileArt.h"
#include "view/board/BoardCellPlan.h"
#include "view/tests/ViewTestSupport.h"

namespace ViewTest {
namespace {

using platform::Color;
using platform::SpriteRegistry;
using ViewArt::TileGeometry;
using ZEV::Rules::FaceType;
using ZEV::Rules::LinkType;

// Scales the colour's 0 to 1 channels to bytes and allows each channel its own deviation. Alpha
// must be above 200 as well, so a transparent or half-blended pixel never matches, whatever its
// colour bytes hold.
bool Near(const uint8_t* p, Color c, int tolerance = 24) {
    return std::abs(p[0] - c.r * 255) <= tolerance && std::abs(p[1] - c.g * 255) <= tolerance &&
           std::abs(p[2] - c.b * 255) <= tolerance && p[3] > 200;
}

// The end is exclusive: a run over pixels 10, 11 and 12 is {10, 13} with width 3, and its last
// opaque pixel is to - 1.
struct Span {
    int from, to;  // pixels, to exclusive
    int width() const { return to - from; }
};

// Runs of opaque pixels along one row of a sprite.
std::vector<Span> OpaqueRuns(const platform::Picture& picture, int row) {
    std::vector<Span> runs;
    // The loop header has no increment because both branches move x on: by one over a clear pixel,
    // or past the whole run. Alpha 128 is the limit between clear and opaque, so softly blended
    // edge pixels fall on one side or the other.
    for (int x = 0; x < picture.width;) {
        if (picture.at(x, row)[3] < 128) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < picture.width && picture.at(x, row)[3] >= 128) ++x;
        // A run that touches the right edge is closed here too, with to equal to the picture's
        // width.
        runs.push_back({start, x});
    }
    return runs;
}

// Registers the sprites first, since the plain tests here have no fixture to do it. A missing
// sprite only records a failure and yields an empty pointer, so callers must assert the result
// before using it.
std::shared_ptr<const platform::Sprite> Tile(const std::string& art) {
    RegisterEverything();
    auto sprite = SpriteRegistry::Find(TileSpriteName(art));
    EXPECT_TRUE(sprite) << art;
    return sprite;
}

TEST(TileArt, AcrossAStraightRoadIsOneWideGreyRun) {
    auto sprite = Tile("HighwayStraight_0");  // north to south
    ASSERT_TRUE(sprite);
    const auto& picture = sprite->picture;
    const int size = picture.width;
    int rows = 0;
    // Stays between 5% and 40% of the height, away from the tile's edge and its middle. For a
    // sprite 256 pixels high these are rows 12 to 102.
    for (int row = size / 20; row < size / 2 - size / 10; ++row) {
        const auto runs = OpaqueRuns(picture, row);
        ASSERT_EQ(runs.size(), 1u) << "row " << row;
        // Measured as a fraction of the tile, so the check holds at whatever size the sprite is
        // drawn; the tolerance is 3% of the tile.
        const float width = static_cast<float>(runs[0].width()) / static_cast<float>(size);
        EXPECT_NEAR(width, 2 * TileGeometry::kRoadHalfWidth, 0.03f) << "row " << row;
        // Both samples lie two pixels inside the run, past blended edge pixels. As the end is
        // exclusive, to - 3 mirrors from + 2.
        EXPECT_TRUE(Near(picture.at(runs[0].from + 2, row), ViewArt::kRoadGrey)) << "row " << row;
        EXPECT_TRUE(Near(picture.at(runs[0].to - 3, row), ViewArt::kRoadGrey)) << "row " << row;
        ++rows;
    }
    EXPECT_GT(rows, 20);
    // The dashed centre: white on some rows of the middle column, grey between the dashes.
    int white = 0, grey = 0;
    for (int row = 0; row < size; ++row) {
        white += Near(picture.at(size / 2, row), ViewArt::kRoadDash);
        grey += Near(picture.at(size / 2, row), ViewArt::kRoadGrey);
    }
    // Each colour must fill more than a fifth of the column: an unbroken white line would fail the
    // grey count, a missing line the white one.
    EXPECT_GT(white, size / 5);
    EXPECT_GT(grey, size / 5);
}

TEST(TileArt, AcrossARailAreTwoThinRunsWithSleepersBetween) {
    auto sprite = Tile("RailwayStraight_1");  // west to east: scan the columns
    ASSERT_TRUE(sprite);
    const auto& picture = sprite->picture;
    const int size = picture.width;
    // Rotated into rows: column c of the east–west rail is row c of a north–south one.
    auto column = [&](int x) {
        // Copies one column into a picture a single row high, so that OpaqueRuns can scan it. The
        // sprite's width serves as its height too, which needs a square tile.
        platform::Picture turned = platform::Picture::Blank(size, 1, platform::PixelFormat::RGBA32);
        for (int y = 0; y < size; ++y)
            for (int c = 0; c < 4; ++c) turned.at(y, 0)[c] = picture.at(x, y)[c];
        return turned;
    };
    int twoRuns = 0, sleepers = 0;
    for (int x = size / 20; x < size / 2 - size / 8; ++x) {
        const auto line = column(x);
        const auto runs = OpaqueRuns(line, 0);
        ASSERT_GE(runs.size(), 1u) << "column " << x;
        // Two runs mean the column passes between sleepers and cuts only the rails; one run means
        // a sleeper joins them. No run at all fails the assertion above, three or more the one in
        // the else branch.
        if (runs.size() == 2) {
            ++twoRuns;
            for (const Span& r : runs) {
                // The limits scale with the tile. At 256 pixels a rail is at most 15 wide, the gap
                // at least 35 and a sleeper at least 76.
                EXPECT_LE(r.width(), static_cast<int>(size * 0.06f)) << "column " << x;
                EXPECT_TRUE(Near(line.at((r.from + r.to) / 2, 0), ViewArt::kRail)) << "column " << x;
            }
            EXPECT_GE(runs[1].from - runs[0].to,
                      static_cast<int>(size * 0.14f));  // the gap between the rails
        } else {
            ASSERT_EQ(runs.size(), 1u) << "column " << x;
            EXPECT_GE(runs[0].width(), static_cast<int>(size * 0.3f));  // a sleeper across both rails
            ++sleepers;
        }
    }
    // Both patterns must turn up, otherwise a rail without sleepers, or a solid band, could pass
    // the loop.
    EXPECT_GT(twoRuns, 10);
    EXPECT_GT(sleepers, 5);
}

// What the art shows just inside one side: a highway's grey, a rail, or nothing.
LinkType DrawnAt(const platform::Picture& picture, int slot) {
    const int size = picture.width;
    const float edge = 0.03f, across = TileGeometry::kRailOffset;
    float u = 0.5f, v = 0.5f, du = 0, dv = 0;
    switch (slot) {
        case 1:
            v = edge, du = 1;
            break;
        case 7:
            v = 1 - edge, du = 1;
            break;
        case 3:
            u = edge, dv = 1;
            break;
        default:
            u = 1 - edge, dv = 1;
            break;
    }
    auto px = [&](float pu, float pv) {
        // Turns tile fractions into pixels: at 256 pixels, 0.03 gives 7 and 0.97 gives 248. The
        // clamp keeps the index inside the picture even for a fraction of 1.
        return picture.at(std::clamp(static_cast<int>(pu * size), 0, size - 1),
                          std::clamp(static_cast<int>(pv * size), 0, size - 1));
    };
    const uint8_t* a = px(u + du * across, v + dv * across);
    const uint8_t* b = px(u - du * across, v - dv * across);
    // Both points must agree. One on a road and one on clear ground, or half-transparent art,
    // falls through to Meteor, which then differs from the expected link and fails the caller's
    // check. Rails get the wider tolerance of 40.
    if (Near(a, ViewArt::kRoadGrey) && Near(b, ViewArt::kRoadGrey)) return LinkType::Highway;
    if (Near(a, ViewArt::kRail, 40) && Near(b, ViewArt::kRail, 40)) return LinkType::Railway;
    return a[3] < 40 && b[3] < 40 ? LinkType::None : LinkType::Meteor;  // Meteor: something else
}

TEST(TileArt, EveryOrientationDrawsTheLinksTheRulesGiveItMirroredWhereFlipped) {
    RegisterEverything();
    ZEV::Rules::FileAssetSource assets(JUNCTION_ASSETS_DIR);
    int checked = 0;
    for (const char* folder : {"DiceFaces/Base", "DiceFaces/Route", "DiceFaces/Desert"}) {
        for (const auto& path : assets.List(folder)) {
            auto face = assets.LoadDiceFace(path);
            ASSERT_TRUE(face) << path;
            ZEV::Rules::Cell cell;
            cell.PopulateWithDiceFace(ZEV::Rules::DiceFace(*face));
            // The cell moves to its next orientation after each pass, so the first pass checks the
            // one it was populated with and the count of passes equals the face's allowed
            // rotations.
            for (size_t r = 0; r < face->possibleRotations.size(); ++r, cell.SetNextRotation()) {
                const auto art = BoardPlan::ArtOf(cell);
                // Values 0 to 3 are plain quarter turns and 4 to 7 their mirrored forms. A value
                // of 6 gives turn 2 and flipped: the art named with "_2", drawn mirrored.
                const int turn = static_cast<int>(cell.CurrentOrientation()) % 4;
                SCOPED_TRACE(path + " " + ZEV::Rules::EnumName(cell.CurrentOrientation()));
                // Only the part before the last underscore is used, so the dictionary's first
                // entry serves for all turns: "StationCurve_0" with turn 2 becomes
                // "StationCurve_2".
                const std::string& first = face->prefabNameDictionary.front().second.prefabName;
                EXPECT_EQ(art.name, first.substr(0, first.rfind('_')) + "_" + std::to_string(turn));
                EXPECT_EQ(art.flipped, static_cast<int>(cell.CurrentOrientation()) >= 4);
                auto sprite = SpriteRegistry::Find(TileSpriteName(art.name));
                ASSERT_TRUE(sprite) << art.name;
                // The odd slots are the four sides. The registry holds the art unmirrored, so for
                // a flipped tile slots 3 and 5 trade places through 8 - slot, while 1 and 7 stay.
                for (int slot : {1, 3, 5, 7}) {
                    // A mirrored tile is drawn with its art flipped west to east.
                    const int drawnSlot = art.flipped && (slot == 3 || slot == 5) ? 8 - slot : slot;
                    // A face with two separate lines, such as an overpass, keeps the second in its
                    // secondary links. These are asked only where the first line has nothing on
                    // this side.
                    LinkType want = cell.CellLinks()[slot].Type();
                    if (want == LinkType::None && cell.HasSecondaryCellLinks())
                        want = cell.SecondaryCellLinks()[slot].Type();
                    const LinkType drawn = DrawnAt(sprite->picture, drawnSlot);
                    // Skips just the sides without a link, where the pool may reach the sample
                    // points; the oasis's linked sides are still compared.
                    if (face->type == FaceType::Desert_Oasi && want == LinkType::None) continue;  // its pool
                    EXPECT_EQ(ZEV::Rules::EnumName(drawn), ZEV::Rules::EnumName(want)) << "slot " << slot;
                }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 60);
}

// Every node of a template and its nested copies, inactive ones included.
void Walk(const GameObject& node, const std::function<void(const GameObject&)>& visit) {
    visit(node);
    for (int i = 0; i < node.childCount(); ++i) Walk(*node.GetChild(i), visit);
}

// Adds nothing to the board fixture but a suite name of its own; the fixture sets the resource
// root and registers the sprites before each test.
class ViewData : public ViewEngineTest {};

TEST_F(ViewData, EveryArtNameHasItsTileTemplateAndSprite) {
    ZEV::Rules::FileAssetSource assets(JUNCTION_ASSETS_DIR);
    std::set<std::string> arts;
    for (const char* folder :
         {"DiceFaces/Base", "DiceFaces/Route", "DiceFaces/Wood", "DiceFaces/Desert", "DiceFaces/Mountain"})
        for (const auto& path : assets.List(folder))
            for (const auto& [rotation, graphic] : assets.LoadDiceFace(path)->prefabNameDictionary)
                arts.insert(graphic.prefabName);
    // The set holds a name shared by several rotations or faces once, so this counts distinct art
    // names.
    ASSERT_GT(arts.size(), 80u);
    for (const auto& art : arts) {
        EXPECT_TRUE(SpriteRegistry::Contains(TileSpriteName(art))) << art;
        GameObject* stripe = ZEVGraphicHelper::GetStripe(art);
        ASSERT_NE(stripe, nullptr) << art;
        EXPECT_NE(stripe->GetComponent<ZEVGraphicStripe>(), nullptr) << art;
        // A bed is optional and its absence is no failure, unlike the sprite and the stripe; one
        // that exists must carry its component.
        if (GameObject* bed = ZEVGraphicHelper::GetBed(art)) {
            EXPECT_NE(bed->GetComponent<ZEVGraphicBed>(), nullptr) << art;
        }
    }
}

TEST_F(ViewData, EverySpriteTheBoardTemplatesNameIsDrawn) {
    // The list mixes resource paths with the node names of stripe templates, which the loop below
    // tells apart by their ending.
    std::vector<std::string> templates{"Board/CellBorder", "Board/CellProps"};
    for (const char* e : {"None", "Classic", "Wood", "Desert"}) templates.push_back(std::string("Board") + e);
    for (const auto& path : platform::Resources::LoadAll<GameObject>("Stripe"))
        templates.push_back(path->name());
    size_t images = 0;
    for (const auto& path : templates) {
        // Cuts the seven characters of "_stripe" to get the art name GetStripe takes, so
        // "HighwayStraight_0_stripe" becomes "HighwayStraight_0". Other entries are loaded as
        // paths.
        GameObject* root = path.ends_with("_stripe")
                               ? ZEVGraphicHelper::GetStripe(path.substr(0, path.size() - 7))
                               : platform::Resources::LoadTemplate(path);
        ASSERT_NE(root, nullptr) << path;
        Walk(*root, [&](const GameObject& node) {
            for (auto* image : node.GetComponents<platform::Image>()) {
                ++images;
                EXPECT_TRUE(SpriteRegistry::Contains(image->sprite))
                    << path << ": " << node.name() << " " << image->sprite;
            }
        });
    }
    EXPECT_GT(images, 1000u);
}

TEST_F(ViewData, ThePaletteHoldsEveryKeyTheViewsAskFor) {
    const ColorMap* palette = ZEVGraphicHelper::ColorMap();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(ZEVGraphicHelper::ColorMap(), palette);  // loaded once
    // The keys under "None" act as the reference list: each expansion is asked for all of them
    // further down, so a key added there is required everywhere.
    const auto& valid = palette->expansionUiColor.at("None");
    for (const char* key : {"Dice", "Secondary", "SecondaryBright", "SecondaryDimm"})
        EXPECT_TRUE(valid.contains(key));
    using ZEV::Rules::CellSpecialContent;
    using ZEV::Rules::Expansion;
    for (Expansion e : ZEV::Rules::EnumValues<Expansion>()) {
        const std::string name = ZEV::Rules::EnumName(e);
        EXPECT_TRUE(palette->expansionBaseColor.contains(name)) << name;
        EXPECT_TRUE(palette->expansionSecondaryColor.contains(name)) << name;
        // A missing content key records a failure and the loop goes on, but at() throws when the
        // expansion itself has no entry, which ends the test.
        for (auto content : {CellSpecialContent::University, CellSpecialContent::Factory,
                             CellSpecialContent::Village, CellSpecialContent::Research})
            EXPECT_TRUE(palette->specialContentColors.at(name).contains(ZEV::Rules::EnumName(content)))
                << name;
        for (const auto& [key, colour] : valid)
            EXPECT_TRUE(palette->HasUiColor(e, key)) << name << " " << key;
        for (auto group : {ExpansionGroup::Primary, ExpansionGroup::Secondary, ExpansionGroup::Tertiary})
            EXPECT_TRUE(palette->expansionGroupColors.at(name).contains(ExpansionGroupName(group))) << name;
        EXPECT_GE(palette->networkColors.at(name).size(), 7u) << name;
    }
    for (auto score : {ScoreColor::White, ScoreColor::Yellow, ScoreColor::Red})
        EXPECT_TRUE(palette->scoreColors.contains(ScoreColorName(score)));
}

// The views address parameters and states by string, so a misspelt or renamed one would not show
// at compile time. Parameters are checked by name and type, states by name alone; extra ones in a
// controller are not reported.
TEST_F(ViewData, AnimatorsCarryTheVocabularyTheViewsUse) {
    using platform::AnimatorParameterType;
    struct Expect {
        const char* controller;
        std::vector<std::pair<const char*, AnimatorParameterType>> parameters;
        std::vector<const char*> states;
    };
    const Expect expected[] = {
        {"Animators/DieBox",
         {{"State", AnimatorParameterType::Int},
          {"Unavailable", AnimatorParameterType::Bool},
          {"Consumed", AnimatorParameterType::Bool},
          {"Disabled", AnimatorParameterType::Bool},
          {"IsPlaced", AnimatorParameterType::Bool},
          {"Consolidate", AnimatorParameterType::Trigger},
          {"Destroy", AnimatorParameterType::Trigger},
          {"RotateClockwise", AnimatorParameterType::Trigger},
          {"Rotate180", AnimatorParameterType::Trigger},
          {"RotateCounterClockwise", AnimatorParameterType::Trigger},
          {"FlipVertical", AnimatorParameterType::Trigger},
          {"Blocked", AnimatorParameterType::Trigger},
          {"Blocking", AnimatorParameterType::Trigger},
          {"RotateBlocked", AnimatorParameterType::Trigger}},
         {"Unavailable", "SpecialConsumed"}},
        {"Animators/Cactus",
         {{"burn", AnimatorParameterType::Trigger}, {"reset", AnimatorParameterType::Trigger}},
         {}},
    };
    for (const Expect& e : expected) {
        auto controller = platform::Resources::Load<platform::AnimatorController>(e.controller);
        ASSERT_TRUE(controller) << e.controller;
        for (const auto& [name, type] : e.parameters) {
            const auto* parameter = controller->FindParameter(name);
            // Stops the test here because the next check reads through the pointer.
            ASSERT_NE(parameter, nullptr) << e.controller << " " << name;
            EXPECT_EQ(parameter->type, type) << e.controller << " " << name;
        }
        for (const char* state : e.states)
            EXPECT_GE(controller->StateIndex(state), 0) << e.controller << " " << state;
    }
}

}  // namespace
}  // namespace ViewTest
