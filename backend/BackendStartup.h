#pragma once

#include <string>

// What the game needs of the backend client when it starts.
namespace BackendStartup {

// Makes the backend client known to the game: the facade's component type, a facade in every menu scene
// (the first one lives on), the games manager of each menu start, the push notifications it sets up and
// the push-message service.
void Register();

// Forgets the previous run in this process: the back-off counters and the login state.
void ResetRunState();

// The transport of every call: the built-in service on <data folder>/backend when `server` is empty, else
// the junction-server at that http or https address, trusting `caCertFile` when one is given. Returns ""
// or the reason the backend cannot be used.
std::string Connect(const std::string& server, const std::string& caCertFile);

}  // namespace BackendStartup
