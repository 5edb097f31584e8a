/*
 * Checks the placeholder language of Format: indexes, alignment and doubled braces, then the
 * inputs it must refuse. FormatValues is checked for how it turns each kind of value into text
 * before the same formatting.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "corelib/CompositeFormat.h"

using StudioBrisvane::Nexo::Format;
using StudioBrisvane::Nexo::FormatValues;

namespace {

enum class Colour { Red, Green };
// Sits in the namespace of Colour so that argument-dependent lookup can find it from a template
// defined earlier.
std::string to_string(Colour c) {
    return c == Colour::Red ? "Red" : "Green";
}

struct Named {
    std::string ToString() const { return "named"; }
};

}  // namespace

TEST(CompositeFormat, Placeholders) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    };
    // A positive width pads on the left and a negative one on the right: "ab" in width 4 gets two
    // spaces. A width of 1 does not cut "abc". Doubled braces give one literal brace, so {{{0}}}
    // puts braces around the argument.
    const Case cases[] = {
        {"", {}, ""},
        {"plain text", {"unused"}, "plain text"},
        {"({0},{1})", {"3", "5"}, "(3,5)"},
        {"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
        {"[{0}]", {""}, "[]"},
        {"{{0}} {{{0}}}", {"x"}, "{0} {x}"},
        {"}}{{", {}, "}{"},
        {"[{0,4}]", {"ab"}, "[  ab]"},
        {"[{0,-4}]", {"ab"}, "[ab  ]"},
        {"[{0,1}]", {"abc"}, "[abc]"},
        {"[{0 , 3 }]", {"a"}, "[  a]"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"{0}", {"{1}"}, "{1}"},  // argument text is not formatted again
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.args), c.expected) << c.format;
}

TEST(CompositeFormat, MalformedFormatsThrow) {
    // The last two are well formed but ask for index 1 when one argument is given. A space before
    // the index is refused, though spaces around the comma are accepted above.
    const char* bad[] = {"{0",    "{",      "}",     "a } b",         "{}",     "{x}", "{-1}", "{ 0}", "{0,}",
                         "{0,x}", "{0:X2}", "{0 1}", "{99999999999}", "{0}{1}", "{1}"};
    for (const char* format : bad) EXPECT_THROW(Format(format, {"only"}), std::invalid_argument) << format;
}

TEST(CompositeFormat, MissingArgumentMessageNamesTheIndex) {
    try {
        Format("a {2} b", {"x", "y"});
        // Reached only if nothing was thrown, which must not pass unnoticed.
        FAIL() << "expected a format error";
    } catch (const std::invalid_argument& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("index 2"), std::string::npos) << message;
        EXPECT_NE(message.find("a {2} b"), std::string::npos) << message;
    }
}

TEST(CompositeFormat, FormatValuesStringifiesEachKind) {
    const std::string text = "txt";
    // Booleans are expected as True and False, not as the 1 and 0 a stream would give.
    EXPECT_EQ(FormatValues("{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}", -12, text, "lit", true, false, Colour::Green,
                           Named{}, 'c'),
              "-12|txt|lit|True|False|Green|named|c");
    EXPECT_EQ(FormatValues("no arguments"), "no arguments");
    EXPECT_THROW(FormatValues("{1}", 5), std::invalid_argument);
}
