#pragma once
// ProgressionSystem: how far a troop has come in a discipline.
#include <cstdint>
#include <string_view>

namespace Quorvane::Domain {

class TroopState;

class ProgressionSystem {
 public:
  ProgressionSystem() = delete;

  // Known abilities that the ability table holds, marks supported, and whose
  // job lies in the discipline.
  static std::int32_t DisciplineTechniques(const TroopState& troop, std::string_view discipline);
};

}  // namespace Quorvane::Domain
