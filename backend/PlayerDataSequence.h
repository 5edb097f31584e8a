#pragma once

#include <functional>
#include <string>

// Read-modify-writes of one player-data key run one after another: two that overlapped would read the same
// record, and the later write would lose the earlier one's change.
namespace PlayerDataSequence {

using Done = std::function<void()>;

// Runs `step` once every earlier step of the key has called its `done`; each step must call it once, on
// every path.
void Run(const std::string& key, std::function<void(Done done)> step);

// Steps waiting or running for the key.
size_t Pending(const std::string& key);

}  // namespace PlayerDataSequence
