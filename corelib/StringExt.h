#pragma once

#include <string>

namespace StringExt {

// `value` when it has at most maxLength characters; otherwise "[...]", a line feed and its last
// maxLength characters. Characters are UTF-8 code points, so the cut never splits one.
// A negative maxLength throws std::out_of_range.
std::string TruncateLeft(const std::string& value, int maxLength);

}  // namespace StringExt
