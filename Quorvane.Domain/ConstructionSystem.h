#pragma once
// ConstructionSystem: why a construction project makes no progress, what each
// phase needs in work and draws in materials, and the texts of material
// amounts. The construction and depot panels ask it every frame; the field view
// and the attention markers ask only whether a project is paused and whether it
// waits for materials. Stateless and read only; comparisons are ordinal.
#include <cstdint>
#include <optional>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/ConstructionState.h"

namespace Quorvane::Domain {

class CompanyState;
class TroopState;

// An amount of building materials: timber and iron, always in that order.
struct ConstructionMaterials {
  Core::Decimal Timber;
  Core::Decimal Iron;

  friend bool operator==(const ConstructionMaterials& a, const ConstructionMaterials& b) {
    return a.Timber == b.Timber && a.Iron == b.Iron;
  }
};

class ConstructionSystem {
 public:
  ConstructionSystem() = delete;

  // The sentence saying why the project makes no progress at now (shown after
  // "PAUSED: "), or null when it can progress. A project waiting for materials
  // gets a sentence beginning "Waiting for materials".
  static Core::Text PauseReason(std::int64_t now, const CompanyState& state, const ConstructionProject& project);
  // What the home depot still lacks for the project's pending draw; none when
  // nothing is missing or nothing is pending.
  static std::optional<ConstructionMaterials> MaterialShortfall(const CompanyState& state,
                                                                const ConstructionProject& project);
  // The current phase's materials while they have not been drawn; none when the
  // project does not track its draws, has drawn them, or is past the last phase.
  static std::optional<ConstructionMaterials> PendingDraw(const ConstructionProject& project);
  // The facility's timber and iron (a repair's share for a repair) times the
  // phase's material share, exact. A facility missing from the table or a phase
  // outside the phase list draws nothing.
  static ConstructionMaterials PhaseMaterials(const ConstructionProject& project, std::int32_t phase);
  // The phase's work ticks (halved for a repair), times the work factor of each
  // technique recorded for that phase.
  static double RequiredWork(const ConstructionProject& project, std::int32_t phase);
  // The troop wears functional builder's tools of the company in its main hand.
  static bool HasTools(const CompanyState& state, const TroopState& troop);
  // "12 timber and 2.5 iron", "5 iron" or "0.8 timber".
  static std::string Materials(const ConstructionMaterials& amounts);
  // The amount as "0.##", invariant.
  static std::string Amount(const Core::Decimal& value);
};

}  // namespace Quorvane::Domain
