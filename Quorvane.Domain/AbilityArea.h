#pragma once
// AbilityArea: which area effects can hit allies; the loadout screen offers the
// friendly-fire switch only for them.
#include <string_view>

namespace Quorvane::Domain {

class AbilityArea {
 public:
  AbilityArea() = delete;

  // True for "line-strike", "area-volley", "burning-cone" and "rime-area".
  static bool UsesFriendlyFire(std::string_view effect);
};

}  // namespace Quorvane::Domain
