#pragma once

#include <cstdint>
#include <vector>

#include "rules/Enums.h"

namespace ZEV::Rules {

// A per-player record the match creates and carries along but never fills.
class ZEVStatistics {
public:
    struct ZEVPlayerStatistics {
        std::vector<FaceType> exampleList;
        int32_t statExample = 0;

        const std::vector<FaceType>& ExampleList() const { return exampleList; }
        int32_t StatExample() const { return statExample; }
    };

    explicit ZEVStatistics(int32_t playerCount = 1) : playerStatistics(static_cast<size_t>(playerCount)) {}
    // New records for playerCount players taking statExample from the source's record at the same
    // position; example lists start empty.
    ZEVStatistics(const ZEVStatistics& source, int32_t playerCount) : ZEVStatistics(playerCount) {
        for (size_t i = 0; i < playerStatistics.size() && i < source.playerStatistics.size(); ++i)
            playerStatistics[i].statExample = source.playerStatistics[i].statExample;
    }
    ZEVStatistics(const ZEVStatistics& source)
        : ZEVStatistics(source, static_cast<int32_t>(source.playerStatistics.size())) {}
    ZEVStatistics& operator=(const ZEVStatistics& source) {
        if (this != &source) *this = ZEVStatistics(source);
        return *this;
    }
    ZEVStatistics(ZEVStatistics&&) = default;
    ZEVStatistics& operator=(ZEVStatistics&&) = default;

    std::vector<ZEVPlayerStatistics> playerStatistics;
};

}  // namespace ZEV::Rules
