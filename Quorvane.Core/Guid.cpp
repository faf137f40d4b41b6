#include "Quorvane.Core/Guid.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace Quorvane::Core {

std::string NewGuid() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a new GUID");
  // Version 4 (random) in the high nibble of byte 6, the RFC 4122 variant (10xx) in
  // byte 8: the 13th hexadecimal digit is '4' and the 17th one of '8', '9', 'a', 'b'.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(32, '0');
  for (std::size_t i = 0; i < sizeof bytes; ++i) {
    text[2 * i] = kHex[bytes[i] >> 4];
    text[2 * i + 1] = kHex[bytes[i] & 0x0F];
  }
  return text;
}

}  // namespace Quorvane::Core
