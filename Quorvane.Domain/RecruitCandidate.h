#pragma once
#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

// A recruit on offer.
class RecruitCandidate {
 public:
  Core::Text Id = "";
  Core::Text Name = "";
  Core::Text Career = "Military";
  Core::Text Trait = "Steady";
  Core::Text Potential = "Average";
  Core::Decimal Cost = 8;
  bool Unusual = false;
  Core::Map<std::string, std::int32_t> Aptitudes;  // grades by aptitude id; none by default
};

}  // namespace Quorvane::Domain
