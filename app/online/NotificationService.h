#pragma once

#include <functional>

// The push notifications the menu start sets up each time the menu scene starts; the backend client
// provides them and installs them at start-up. Until then the menu start sets up nothing.
namespace NotificationService {

using Initializer = std::function<void()>;

void Install(Initializer initialize);
void Initialize();

}  // namespace NotificationService
