#pragma once
// GatheringSites (CompanyState::Gathering) and SiteBatch: the batches waiting in
// the worksites' stores until a runner carries them home.
#include <cstdint>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class SiteBatch {
 public:
  Core::Text Id = "";
  Core::Text Kind = "";
  Core::Text Facility = "";  // worksite whose store holds the batch
  Core::Text Assignment = "";
  Core::Text Resource = "";
  Core::Decimal Amount;
  Core::Decimal Reserved;  // store space held while "reserved" or "gathering"
  Core::Text WorkerId;
  Core::Text CarrierId;
  Core::Text State = "reserved";
  std::int64_t LastWorkTick = 0;
  std::int64_t DueTick = 0;
};

class GatheringSites {
 public:
  Core::List<Core::Ref<SiteBatch>> Batches = Core::List<Core::Ref<SiteBatch>>::New();
};

}  // namespace Quorvane::Domain
