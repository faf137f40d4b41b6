#pragma once
// Small shared pieces of the dossier's PROFILE and WORK sections: the width
// that means "no cutting", decimal sums that cannot throw on the absurd
// amounts a server may send, and the worn-tool test both sections make.
#include <climits>
#include <string>
#include <string_view>

#include "Brindlemoor/Navigation.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor::DossierRules {

// TextWithin's width for a line that is never cut.
constexpr int NoLimit = INT_MAX;

// A trip to the tab with nothing else changed.
inline Destination Go(GameTab tab) {
  Destination to;
  to.Tab = tab;
  return to;
}

// The list holds the id.
inline bool Holds(const Quorvane::Core::List<Quorvane::Core::Text>& list, std::string_view id) {
  for (const Quorvane::Core::Text& entry : list) {
    if (!entry.IsNull() && entry.Get() == id) return true;
  }
  return false;
}

// a + b and a - b, saturating at the decimal range instead of throwing.
inline Quorvane::Core::Decimal Plus(const Quorvane::Core::Decimal& a, const Quorvane::Core::Decimal& b) {
  try {
    return a + b;
  } catch (const std::exception&) {
    return b.Sign() > 0 ? Quorvane::Core::Decimal::MaxValue() : Quorvane::Core::Decimal::MinValue();
  }
}
inline Quorvane::Core::Decimal Minus(const Quorvane::Core::Decimal& a, const Quorvane::Core::Decimal& b) {
  try {
    return a - b;
  } catch (const std::exception&) {
    return b.Sign() < 0 ? Quorvane::Core::Decimal::MaxValue() : Quorvane::Core::Decimal::MinValue();
  }
}

// The troop wears a functional item of the template.
inline bool WearsFunctional(const Quorvane::Domain::CompanyState& state, std::string_view troopId,
                            std::string_view templateId) {
  for (const auto& item : state.Equipment->Items) {
    if (item.IsNull()) continue;
    if (item->Location().Get() == "Troop" && item->TroopId().Get() == troopId && item->TemplateId.Get() == templateId &&
        item->Functional()) {
      return true;
    }
  }
  return false;
}

}  // namespace Brindlemoor::DossierRules
