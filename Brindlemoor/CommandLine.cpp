/*
 * Reads options from the argument list and settles which server the client talks to. ChooseServer
 * only picks a text by precedence and does not check it; BaseAddress must then check it and bring
 * it to the form with one closing slash. Both BaseAddress and IsLoopback judge the address through
 * SplitAddress, so the plain-http rule rests on the host parsed there. The functions keep no state
 * between calls.
 */
#include "Brindlemoor/CommandLine.h"

#include <algorithm>
#include <stdexcept>

#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;

namespace {

bool Blank(const std::optional<std::string>& s) { return !s || Core::Trim(*s).empty(); }

// The parts of an absolute address that the client checks.
struct AddressParts {
  std::string Scheme;  // lower case
  std::string Host;    // lower case, IPv6 without brackets
};

std::optional<AddressParts> SplitAddress(const std::string& address) {
  const std::size_t colon = address.find("://");
  // An address without "://", or with nothing before it, has no scheme and is refused.
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  AddressParts parts;
  parts.Scheme = Core::AsciiLower(address.substr(0, colon));
  for (char c : parts.Scheme) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!ok) return std::nullopt;
  }
  std::string authority = address.substr(colon + 3);
  // The authority ends at the first '/', '?' or '#'. Cutting there before looking for '@' keeps an
  // '@' in the path from being taken for the end of a user name.
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
  // An IPv6 host holds colons itself, so it is read up to its bracket: "[::1]:5080" gives "::1".
  // Without brackets the cut at the first ':' would leave an empty host, which is refused below.
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string::npos) return std::nullopt;
    parts.Host = authority.substr(1, close - 1);
  } else {
    parts.Host = authority.substr(0, authority.find(':'));
  }
  for (char c : parts.Host) {
    if (static_cast<unsigned char>(c) <= ' ') return std::nullopt;
  }
  if (parts.Host.empty()) return std::nullopt;
  parts.Host = Core::AsciiLower(parts.Host);
  return parts;
}

// 127.0.0.0/8 written as four decimal parts.
bool IsLoopbackIpv4(const std::string& host) {
  int parts = 0;
  std::size_t at = 0;
  int first = -1;
  // "<=" allows one more round after a closing dot, so "127.0.0." meets an empty part and is
  // refused.
  while (at <= host.size()) {
    // With no further dot, find gives npos, which min turns into the end of the text; that marks
    // the last part.
    const std::size_t dot = std::min(host.find('.', at), host.size());
    const std::string part = host.substr(at, dot - at);
    // At most three digits reach std::stoi, so it can neither throw nor overflow.
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos) return false;
    const int value = std::stoi(part);
    if (value > 255) return false;
    if (parts == 0) first = value;
    ++parts;
    at = dot + 1;
    if (dot == host.size()) break;
  }
  // Short forms fail the count: "127.1" has two parts.
  return parts == 4 && first == 127;
}

}  // namespace

// --- Command line -----------------------------------------------------------

std::optional<std::string> OptionValue(const std::vector<std::string>& arguments, std::string_view name) {
  const auto found = std::find(arguments.begin(), arguments.end(), name);
  // The name as last argument has no successor to read.
  if (found == arguments.end() || found + 1 == arguments.end()) return std::nullopt;
  return *(found + 1);
}

bool HasFlag(const std::vector<std::string>& arguments, std::string_view name) {
  return std::find(arguments.begin(), arguments.end(), name) != arguments.end();
}

// --- Server address -----------------------------------------------------------

std::string ChooseServer(const std::vector<std::string>& arguments, const std::optional<std::string>& environment,
                         const std::optional<std::string>& buildDefault,
                         const std::optional<std::string>& hostDefault) {
  // Unlike the later sources, a blank value given here is not skipped; BaseAddress then rejects
  // it.
  if (auto server = OptionValue(arguments, "--server")) return *server;
  // An environment variable set to nothing counts as unset, as on the other
  // platforms where an empty variable does not exist.
  if (!Blank(environment)) return *environment;
  if (!Blank(buildDefault)) return *buildDefault;
  if (!Blank(hostDefault)) return *hostDefault;
  return "http://127.0.0.1:5080";
}

bool IsLoopback(const std::string& server) {
  const auto parts = SplitAddress(server);
  if (!parts) return false;
  return parts->Host == "localhost" || parts->Host == "::1" || IsLoopbackIpv4(parts->Host);
}

std::string BaseAddress(const std::string& server) {
  // SplitAddress does not trim, and a leading space would fail its scheme check, so the trimmed
  // text is used from here on. The messages quote the text as given.
  const std::string trimmed = Core::Trim(server);
  const auto parts = SplitAddress(trimmed);
  if (!parts) {
    throw std::runtime_error("The server address \"" + server +
                             "\" is not an absolute address such as https://example.org/.");
  }
  if (parts->Scheme != "http" && parts->Scheme != "https") {
    throw std::runtime_error("The server address \"" + server + "\" must start with https://.");
  }
  // Plain HTTP would send the session token readable on the network: it is
  // allowed only for a server on this machine.
  if (parts->Scheme == "http" && !IsLoopback(trimmed)) {
    throw std::runtime_error("The server address \"" + server +
                             "\" uses plain http, which only a server on this machine may use. Use https:// instead.");
  }
  std::string base = trimmed;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/";
}

}  // namespace Brindlemoor
