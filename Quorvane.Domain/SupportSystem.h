#pragma once
// SupportSystem: the roadside posts beside the road, from which archers shoot
// during setup and defense: how many the zone offers and how many are taken,
// how far a troop shoots, and why a troop cannot take or leave a post.
// A query named for a block runs its checks in order and gives the sentence of
// the first that applies, or null when the action is allowed.
// Stateless: every query reads its arguments and the content tables and
// changes nothing. Every string comparison is ordinal and case-sensitive.
#include <cstdint>

#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

class CompanyState;

class SupportSystem {
 public:
  SupportSystem() = delete;

  // Build plots of a zone, numbered 0..7.
  static constexpr std::int32_t Plots = 8;
  // Posts a zone offers at most, even with every plot free.
  static constexpr std::int32_t MaxPosts = 7;
  // A troop must shoot beyond this many ranks to take a post.
  static constexpr double MinReach = 2;

  // Free build plots of the current zone (at home in a legacy company, past the
  // plots its legacy facilities take), at most MaxPosts.
  static std::int32_t Capacity(const CompanyState& state);
  // Living troops holding a roadside post.
  static std::int32_t Count(const CompanyState& state);
  // How far the troop shoots, in ranks: 0 for a job that deals no damage (or is
  // not in the job table), 1 without a weapon, else the job's range or the
  // weapon's, whichever is smaller.
  static double Reach(const CompanyState& state, const TroopState& troop);
  // Why posts cannot change in the company's phase, or null.
  static Core::Text PhaseBlock(const CompanyState& state);
  // Why the troop (null for none) is unfit for a post, or null.
  static Core::Text TroopBlock(const CompanyState& state, const TroopState* troop);
  // Why the troop (null for none) cannot take a post now, or null.
  static Core::Text Block(const CompanyState& state, const TroopState* troop);
  // Why the troop (null for none) cannot leave its post now, or null.
  static Core::Text LeaveBlock(const CompanyState& state, const TroopState* troop);
};

}  // namespace Quorvane::Domain
