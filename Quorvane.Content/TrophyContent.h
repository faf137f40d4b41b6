#pragma once
// Which benefit an item retired into the company's trophies gives, by the
// item's template. A template belongs to at most one benefit.
#include <string>

#include "Quorvane.Content/TrophyBenefit.h"
#include "Quorvane.Core/OrderedMap.h"

namespace Quorvane::Content {

class TrophyContent {
 public:
  TrophyContent() = delete;

  // guard, industry, mending, mentorship.
  static const Core::OrderedMap<std::string, TrophyBenefit>& Benefits();
};

}  // namespace Quorvane::Content
