#pragma once
// Reading the command line, and choosing and checking the game server's
// address.
//
// An option's value is the argument right after the first occurrence of its
// exact, case-sensitive name; an option given as the last argument has no
// value. A flag counts when its exact name occurs anywhere.
//
// Server address, the first present of: "--server", the environment variable
// QUORVANE_SERVER, the build's "DefaultServerUrl", the host's default, else
// plain HTTP on the loopback address, port 5080. Plain http is accepted only
// for a server on this machine: anything else would send the session token
// readable on the network.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brindlemoor {

std::optional<std::string> OptionValue(const std::vector<std::string>& arguments, std::string_view name);
bool HasFlag(const std::vector<std::string>& arguments, std::string_view name);

// environment: the value of QUORVANE_SERVER (none when unset). An empty or
// white-space environment value, build entry or host default counts as unset.
std::string ChooseServer(const std::vector<std::string>& arguments, const std::optional<std::string>& environment,
                         const std::optional<std::string>& buildDefault, const std::optional<std::string>& hostDefault);

// The address names this machine: "localhost", 127.x.x.x or [::1].
bool IsLoopback(const std::string& server);

// The base address of the game API: trailing '/' removed, one '/' added.
// Throws std::runtime_error, with a message for the player, when the address
// is not an absolute http(s) address or is plain http to another machine.
std::string BaseAddress(const std::string& server);

}  // namespace Brindlemoor
