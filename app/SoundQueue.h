#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Deals names out of a pool in turn (from the last name to the first) or shuffled, keeping the most
// recently dealt ones (the gap) out of the start of the next round.
class SoundQueue {
public:
    // The most recently dealt names, oldest first; a slot stays empty until the gap has seen enough names.
    class Gap {
    public:
        explicit Gap(int32_t length);
        void Push(const std::string& name);
        bool Contains(const std::string& name) const;
        const std::vector<std::optional<std::string>>& gap() const { return gap_; }

    private:
        std::vector<std::optional<std::string>> gap_;
    };

    // A gap exists only when randomGap is above 0 and below the pool's size minus 1.
    SoundQueue(std::vector<std::string> pool, bool randomize, int32_t randomGap);

    std::string GetNext();  // empty for an empty pool

    const std::vector<std::string>& soundPool() const { return soundPool_; }
    const std::vector<std::string>& queue() const { return queue_; }
    bool randomReproduction() const { return randomReproduction_; }
    const std::optional<Gap>& gap() const { return gap_; }

private:
    void Refill();

    std::vector<std::string> soundPool_;
    std::vector<std::string> queue_;  // dealt from its end
    bool randomReproduction_ = false;
    std::optional<Gap> gap_;
};
