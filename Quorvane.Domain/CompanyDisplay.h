#pragma once
// The figures the server computes only for display and sends with the state
// (CompanyState::Display, which may be absent). No rule recomputes them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Quorvane.Content/ZoneDefinition.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

// One source or use of a resource with its amount per hour (losses positive
// too). An immutable value: equal when the sources are (ordinal, null equal
// only to null) and the amounts are numerically (2.50 equals 2.5).
struct FlowLine {
  Core::Text Source;
  Core::Decimal PerHour;

  FlowLine() = default;
  FlowLine(Core::Text source, Core::Decimal perHour) : Source(std::move(source)), PerHour(perHour) {}

  friend bool operator==(const FlowLine& a, const FlowLine& b) {
    return Core::FieldEquals(a.Source, b.Source) && Core::FieldEquals(a.PerHour, b.PerHour);
  }
  std::size_t Hash() const { return Core::RecordHash(Source, PerHour); }
  std::string ToString() const {
    return Core::RecordText("FlowLine").Field("Source", Source).Field("PerHour", PerHour).Done();
  }
};

// The hourly forecast of one resource.
class ResourceForecast {
 public:
  Core::List<Core::Ref<FlowLine>> Gains = Core::List<Core::Ref<FlowLine>>::New();
  Core::List<Core::Ref<FlowLine>> Losses = Core::List<Core::Ref<FlowLine>>::New();

  // Sum of the gains' PerHour minus the sum of the losses', exact; 0 when both
  // are empty. A missing line counts nothing.
  Core::Decimal Net() const {
    Core::Decimal net;
    for (const auto& line : Gains)
      if (line) net += line->PerHour;
    for (const auto& line : Losses)
      if (line) net -= line->PerHour;
    return net;
  }
};

// Facts about one enemy kind.
class EnemyKindDisplay {
 public:
  double AttackSeconds = 0;
  bool Ranged = false;
};

// The combat and work figures of one troop.
class TroopDisplay {
 public:
  std::optional<double> DamagePerSecond;
  double VeteranDamage = 0;  // fraction: 0.1 is +10%
  double VeteranHealth = 0;
  Core::Text ExpectedWork;  // null when the job does no work
  std::int32_t WorkCapacity = 0;
  std::optional<Core::Decimal> BaseOutputPerHour;
  std::optional<double> OutputPerHour;
  // Per job id, why that promotion is not open; "" means open, absent means no
  // answer from the server yet.
  Core::Map<std::string, Core::Text> Promotions = Core::Map<std::string, Core::Text>::New();
};

// The figures of quiet-rest recovery.
class RecoveryDisplay {
 public:
  Core::Text AttendantId;
  double BonusHealthPerSecond = 0;
  Core::Decimal MedicalPerBonusHealth;
};

class CompanyDisplay {
 public:
  Core::List<Core::Ref<Content::ZoneDefinition>> Zones = Core::List<Core::Ref<Content::ZoneDefinition>>::New();
  bool EconomyRunning = false;
  Core::Map<std::string, Core::Ref<ResourceForecast>> Forecast =
      Core::Map<std::string, Core::Ref<ResourceForecast>>::New();
  bool InContact = false;
  double SpawnPosition = 0;
  Core::Map<std::string, Core::Ref<EnemyKindDisplay>> EnemyKinds =
      Core::Map<std::string, Core::Ref<EnemyKindDisplay>>::New();
  Core::List<Core::Text> ExceptionalItems = Core::List<Core::Text>::New();
  Core::Map<std::string, Core::Ref<TroopDisplay>> Troops = Core::Map<std::string, Core::Ref<TroopDisplay>>::New();
  double MedicalWorkRate = 0;
  Core::Ref<RecoveryDisplay> Recovery = Core::Ref<RecoveryDisplay>::New();
};

}  // namespace Quorvane::Domain
