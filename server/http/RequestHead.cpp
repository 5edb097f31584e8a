/*
 * Looks for the blank line that ends a request head, reading from the first byte on each call and
 * keeping no state between calls.
 */
#include "server/http/RequestHead.h"

namespace server::http {

HeadScan ScanRequestHead(std::string_view bytes, const HeadLimits& limits) {
    std::size_t lineStart = 0;
    std::size_t lines = 0;  // the request line included
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', lineStart)) {
        if (at == 0 || bytes[at - 1] != '\r') return {HeadState::Malformed, 0};
        if (at + 1 > limits.maxBytes) return {HeadState::TooLarge, 0};
        // The CR is already checked, so an LF one past the line's start means the line is empty.
        bool blank = at == lineStart + 1;
        lineStart = at + 1;
        if (blank) return {HeadState::Complete, lineStart};
        // The extra one is the request line.
        if (++lines > limits.maxHeaderLines + 1) return {HeadState::TooLarge, 0};
    }
    if (bytes.size() >= limits.maxBytes) return {HeadState::TooLarge, 0};
    return {HeadState::Incomplete, 0};
}

}  // namespace server::http
