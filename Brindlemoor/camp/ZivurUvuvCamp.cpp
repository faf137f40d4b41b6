// [SECTION] Camp: the CAMP tab (construction, operations, medic bags, depots).
#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

std::string ZivurUvuv::Amount(const Quorvane::Core::Decimal& amount) { return Quorvane::Core::Format(amount, "0.##"); }

void ZivurUvuv::DrawCamp() { DrawPlaceholder("CAMP"); }

}  // namespace Brindlemoor
