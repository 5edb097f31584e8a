#pragma once

#include <cstddef>
#include <string_view>

namespace server::http {

struct HeadLimits {
    std::size_t maxBytes = 16 * 1024;
    std::size_t maxHeaderLines = 64;
};

enum class HeadState {
    Incomplete,
    Complete,
    TooLarge,   // more bytes or header lines than the limits allow
    Malformed,  // a line that does not end in CR LF
};

struct HeadScan {
    HeadState state = HeadState::Incomplete;
    std::size_t length = 0;  // of a complete head, its blank line included
};

// Finds the end of a request head (request line, header lines, blank line) in the bytes received so far,
// before any of it is parsed, so neither its size nor its line count can grow without bound.
HeadScan ScanRequestHead(std::string_view bytes, const HeadLimits& limits);

}  // namespace server::http
