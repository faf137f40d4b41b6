#pragma once
// The smithing records of a company's equipment state: repairs pinned to an
// artisan with a technique, and field patches on items. Read-only for the
// client, but for the one removal of a stale repair pin.
#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class RepairTechniqueJob {
 public:
  Core::Text ArtisanId = "";
  Core::Text ItemId = "";
  Core::Text AbilityId = "";  // the repair technique
};

class FieldPatch {
 public:
  Core::Text ItemId = "";
  Core::Text ArtisanId = "";
  double Points = 0;  // durability the patch adds
  std::int64_t UntilTick = 0;
  bool Expired = false;
};

class SmithingState {
 public:
  bool RapidService = false;
  Core::Decimal ExtraTimberAllowance;
  Core::Decimal ExtraIronAllowance;
  Core::Map<std::string, Core::Text> LastRecipe = Core::Map<std::string, Core::Text>::New();
  Core::List<Core::Ref<RepairTechniqueJob>> RepairJobs = Core::List<Core::Ref<RepairTechniqueJob>>::New();
  Core::Map<std::string, Core::Decimal> PatchKits = Core::Map<std::string, Core::Decimal>::New();
  Core::List<Core::Ref<FieldPatch>> Patches = Core::List<Core::Ref<FieldPatch>>::New();
};

}  // namespace Quorvane::Domain
