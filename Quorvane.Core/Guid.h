#pragma once
#include <string>

namespace Quorvane::Core {

// A new random GUID as 32 lower-case hexadecimal digits (C#'s Guid.ToString("N")),
// from OpenSSL's random bytes, with the version-4 and variant bits set.
std::string NewGuid();

}  // namespace Quorvane::Core
