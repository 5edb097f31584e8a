/*
 * Expands numbered placeholders in one pass from left to right, copying other text as it is and
 * reducing doubled braces to single ones. The helpers share the read position by reference and
 * leave it after what they consumed. Every malformed input ends in Fail, which throws, so a caller
 * never receives a partly built string.
 */
#include "corelib/CompositeFormat.h"

#include <cstddef>
#include <stdexcept>

namespace StudioBrisvane::Nexo {

namespace {

// Same ceiling as the callers' runtime: larger indexes and widths are format errors, not overflow.
constexpr int kMaxNumber = 1'000'000;

[[noreturn]] void Fail(std::string_view format, std::size_t position, std::string_view what) {
    throw std::invalid_argument("Input string was not in a correct format: " + std::string(what) +
                                " at position " + std::to_string(position) + " of \"" + std::string(format) +
                                "\"");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void SkipBlanks(std::string_view format, std::size_t& pos) {
    while (pos < format.size() && format[pos] == ' ') ++pos;
}

// Needs at least one digit at pos, so "{}", "{ 0}" and "{0,- 5}" all fail here.
int ReadNumber(std::string_view format, std::size_t& pos, std::string_view what) {
    if (pos >= format.size() || !IsDigit(format[pos])) Fail(format, pos, what);
    int value = 0;
    while (pos < format.size() && IsDigit(format[pos])) {
        value = value * 10 + (format[pos] - '0');
        // Tested after every digit, so value is below 1000000 before the next multiplication and
        // cannot overflow an int. 999999 is the largest number accepted.
        if (value >= kMaxNumber) Fail(format, pos, "number too large");
        ++pos;
    }
    return value;
}

}  // namespace

std::string Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    std::size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos];
        if (c == '}') {
            if (pos + 1 < format.size() && format[pos + 1] == '}') {
                out += '}';
                pos += 2;
                continue;
            }
            Fail(format, pos, "unmatched '}'");
        }
        if (c != '{') {
            out += c;
            ++pos;
            continue;
        }
        // A lone '{' at the very end falls through and fails in ReadNumber for want of an index.
        if (pos + 1 < format.size() && format[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }

        // Kept so that errors about the whole placeholder point at its opening brace.
        const std::size_t start = pos++;
        const int index = ReadNumber(format, pos, "expected an argument index");
        SkipBlanks(format, pos);
        int width = 0;
        bool leftAligned = false;
        if (pos < format.size() && format[pos] == ',') {
            ++pos;
            SkipBlanks(format, pos);
            if (pos < format.size() && format[pos] == '-') {
                leftAligned = true;
                ++pos;
            }
            width = ReadNumber(format, pos, "expected an alignment width");
            SkipBlanks(format, pos);
        }
        if (pos < format.size() && format[pos] == ':')
            Fail(format, pos, "format components are not supported; format the argument before passing it");
        if (pos >= format.size() || format[pos] != '}') Fail(format, start, "unterminated placeholder");
        ++pos;
        if (static_cast<std::size_t>(index) >= args.size())
            Fail(format, start,
                 "index " + std::to_string(index) + " is beyond the " + std::to_string(args.size()) +
                     " argument(s)");

        const std::string& text = args[static_cast<std::size_t>(index)];
        // Compared before subtracting, since the unsigned difference would wrap. For "abc", width
        // 5 adds 2 blanks and width 2 adds none; text is never cut. Widths count chars, so a
        // multi-byte UTF-8 character counts more than once.
        const std::size_t padding =
            static_cast<std::size_t>(width) > text.size() ? static_cast<std::size_t>(width) - text.size() : 0;
        if (!leftAligned) out.append(padding, ' ');
        out += text;
        if (leftAligned) out.append(padding, ' ');
    }
    return out;
}

}  // namespace StudioBrisvane::Nexo
