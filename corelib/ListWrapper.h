#pragma once

#include <string>
#include <vector>

// One list of texts, so that a list of lists can be stored as data.
struct ListWrapper {
    std::vector<std::string> list;
};
