#pragma once
// FinalStandSystem: who may stand in the home line during a final stand, the
// line as it stands, and the reserves in the order they are committed.
// Stateless: every query reads its arguments and the content tables and
// changes nothing. Every string comparison is ordinal and case-sensitive.
#include <cstdint>
#include <vector>

#include "Quorvane.Content/JobDefinition.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

class CompanyState;

class FinalStandSystem {
 public:
  FinalStandSystem() = delete;

  // A living, loyal person off the lane, at home, and tied up in no shipment,
  // gear delivery, medical refill, depot work or escort.
  static bool Eligible(const CompanyState& state, const TroopState& troop);
  // The troops named by the line's ids, in line order (an id named twice gives
  // its troop twice), leaving out ids without a troop and troops not Eligible.
  // Built afresh on every call.
  static std::vector<Core::Ref<TroopState>> Line(const CompanyState& state);
  // The eligible troops outside the line, by Tier, then health (highest first,
  // a NaN health last), then id (ordinal); stable. Built afresh on every call.
  static std::vector<Core::Ref<TroopState>> Reserves(const CompanyState& state);
  // 0: an armed soldier with a weapon; 1: another trained soldier; 2: a recruit
  // or an economic troop.
  static std::int32_t Tier(const CompanyState& state, const TroopState& troop);
  // A military troop whose job (in the job table) deals damage; job is set to
  // the troop's job definition when the table has it, else to null.
  static bool Armed(const TroopState& troop, const Content::JobDefinition*& job);
  static bool Armed(const TroopState& troop);
};

}  // namespace Quorvane::Domain
