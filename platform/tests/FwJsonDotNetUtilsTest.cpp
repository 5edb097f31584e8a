/*
 * Pins down the compact JSON text that SerializeByIgnoringNull produces, first from ready-made
 * json values and then from C++ types that nlohmann::json can convert. Null object members
 * disappear, while nulls in arrays and at the top level remain.
 */
#include "platform/FwJsonDotNetUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using Quarnell::Utils::Json::FwJsonDotNetUtils::SerializeByIgnoringNull;

TEST(FwJsonDotNetUtils, NullMembersAreLeftOutAtEveryDepthAndNothingIsIndented) {
    struct Case {
        json value;
        const char* text;
    } cases[] = {
        {json::parse(R"({"a": 1, "b": null, "c": "x"})"), R"({"a":1,"c":"x"})"},
        {json::parse(R"({"outer": {"gone": null, "kept": {"deep": null, "v": false}}})"),
         R"({"outer":{"kept":{"v":false}}})"},
        // An array element holds a place, so it stays; objects inside arrays lose their null members.
        {json::parse(R"([null, {"x": null, "y": 2}, [null]])"), R"([null,{"y":2},[null]])"},
        {json::parse(R"({"only": null})"), "{}"},
        {json(), "null"},
        {json("text with \"quotes\""), R"("text with \"quotes\"")"},
        {json::parse(R"({"empty": {}, "list": [], "zero": 0, "blank": ""})"),
         R"({"blank":"","empty":{},"list":[],"zero":0})"},
    };
    // Expected texts list keys alphabetically because json keeps its objects sorted: "blank" comes
    // out first although the input has it last.
    for (const auto& c : cases) EXPECT_EQ(SerializeByIgnoringNull(c.value), c.text) << c.value.dump();
}

struct Score {
    std::string player;
    std::optional<int> points;
};
// Found by argument-dependent lookup, so it must stay in the same namespace as Score. Missing
// points become an explicit null, which the serializer then drops.
void to_json(json& out, const Score& s) {
    out = {{"player", s.player}, {"points", s.points ? json(*s.points) : json()}};
}

TEST(FwJsonDotNetUtils, TakesAnyConvertibleValue) {
    EXPECT_EQ(SerializeByIgnoringNull(Score{"Ann", std::nullopt}), R"({"player":"Ann"})");
    EXPECT_EQ(SerializeByIgnoringNull(std::vector<Score>{{"Ann", 3}, {"Bob", std::nullopt}}),
              R"([{"player":"Ann","points":3},{"player":"Bob"}])");
    EXPECT_EQ(SerializeByIgnoringNull(std::map<std::string, std::vector<int>>{{"dice", {1, 2}}}),
              R"({"dice":[1,2]})");
    // The byte 0xFF is not valid UTF-8; the library's error reaches the caller instead of altered
    // text.
    EXPECT_THROW(SerializeByIgnoringNull(json("\xFF")), json::type_error);
}

}  // namespace
