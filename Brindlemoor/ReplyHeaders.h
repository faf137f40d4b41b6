#pragma once
// Readers of the game API's reply headers that need nothing of the game object.
#include <cstdint>
#include <optional>

#include "Brindlemoor/HttpClient.h"

namespace Brindlemoor {

// The "X-Elapsed-Ticks" header: decimal digits only, within 64 bits; else none.
std::optional<std::int64_t> ServerTicks(const HttpResponse& reply);

}  // namespace Brindlemoor
