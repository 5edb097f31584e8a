#pragma once

#include "platform/Routine.h"

// The older event service queues the challenge messages of a player; its client pulls them every
// kPullSeconds while a listener module has handlers at the message listener, and delivers each by type.
namespace EventMessageSource {

inline constexpr float kPullSeconds = 2;

// Whether any module listens to a message type the service sends or the gameplay scene handles.
bool Listening();
// One pull, unless one is under way; the answer's messages go to their type's handlers in order.
void Pull();
// Runs for the whole life of its component: a pull every kPullSeconds of real time while listening.
platform::Routine Run();

}  // namespace EventMessageSource
