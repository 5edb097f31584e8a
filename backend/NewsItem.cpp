/*
 * Turns a title and a body into a popup setup, taking the first link as the picture address and
 * stripping the tags from the description.
 */
#include "backend/NewsItem.h"

namespace {

constexpr std::string_view kOpen = "<link>";
constexpr std::string_view kClose = "</link>";

void RemoveAll(std::string& text, std::string_view part) {
    // An empty part is found at every position and erases nothing, so the loop would not end.
    if (part.empty()) return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

}  // namespace

NewsPopupSetup NewsItemPopupSetup(const std::string& title, const std::string& body) {
    NewsPopupSetup setup;
    setup.title = title;
    setup.confirm = "POPUP_BTN_OK";
    setup.description = body;
    const size_t start = body.find(kOpen);
    if (start == std::string::npos) return setup;
    const size_t end = body.find(kClose);
    std::string text = body;
    RemoveAll(text, kOpen);
    RemoveAll(text, kClose);
    // Both are first occurrences, so a pair in this order has no tag before start and start still
    // fits the cleaned text. In "Hi <link>abc</link>" start is 3 and end 12: 12 - 3 - 6 = 3
    // characters from 3 give "abc".
    if (end != std::string::npos && end >= start + kOpen.size()) {
        // Positions are those of the body as received; the address is read from the cleaned text.
        std::string address = text.substr(start, end - start - kOpen.size());
        if (!address.empty()) {
            setup.imgurl = address;
            RemoveAll(text, address);
        }
    }
    setup.description = text;
    return setup;
}
