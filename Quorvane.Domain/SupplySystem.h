#pragma once
// Supply pressure on a troop: how desertion under supply debt is spread over
// the company's people, and how food and wage debt slow a troop's work.
#include "Quorvane.Core/Decimal.h"

namespace Quorvane::Domain {

class CompanyState;
class TroopState;

class SupplySystem {
 public:
  // The desertion stagger factor: over the company's persons in list order, the
  // first gets 2.5, the last 1.0, those between evenly spaced. A companion, a
  // summon, a troop not in the list, or a company of fewer than two persons
  // gets 1.0. The troop is found by identity, not by id.
  static double Stagger(const CompanyState& company, const TroopState& troop);

  // The work multiplier under debt: food factor (6 h or more: 0.5, 1 h or more:
  // 0.75) times wage factor (6 h or more: 0.75), exact; a NaN debt counts as none.
  static Core::Decimal ProductionMultiplier(const TroopState& troop);
};

}  // namespace Quorvane::Domain
