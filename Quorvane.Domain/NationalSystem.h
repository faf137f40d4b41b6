#pragma once
// NationalSystem: the questions of the war room, the muster roll and the
// commitment and advantage panels about national service: a job's default
// duty, whether a troop may serve or leave, whether enrolment or a donation is
// open now and how much a purpose can still take. The nation's own figures
// (next muster cutoff, what an event has been funded with, whether it still
// takes donations) come from the world document: callers pass them in.
// A query named for a block, and Ineligible, gives the sentence of the first
// check that applies, or null when the action is allowed.
// Stateless: every query reads its arguments and the content tables and
// changes nothing. Every string comparison is ordinal and case-sensitive.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Quorvane.Content/NationalDuty.h"
#include "Quorvane.Content/NationalTier.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/EquipmentItem.h"
#include "Quorvane.Domain/NationalCompanyState.h"
#include "Quorvane.Domain/TroopState.h"

namespace Quorvane::Domain {

class CompanyState;

class NationalSystem {
 public:
  NationalSystem() = delete;

  // Ticks before the muster cutoff by which enrolments and donations must be in
  // (30 seconds, the march to the muster).
  static constexpr std::int64_t CutoffMargin = 300;
  // Seconds of food or wage debt at which a troop is not ready to serve.
  static constexpr double ShortageLimit = 3600;
  // The purpose that funds the army reserve.
  static constexpr std::string_view ReservePurpose = "reserve";

  // The first duty (table order) that lists the job; "frontline" when none does.
  static std::string DefaultDuty(const Core::Text& jobId);
  // The troop's functional main-hand item (first in item order), or null.
  static Core::Ref<EquipmentItem> MainHand(const CompanyState& state, const TroopState& troop);
  // Why the troop cannot serve the tier and duty, or null.
  static Core::Text Ineligible(const CompanyState& state, const TroopState& troop, const Content::NationalTier& tier,
                               const Content::NationalDuty& duty);
  // The clause that completes "It ..." about why the troop (null for none)
  // cannot depart, or null.
  static Core::Text DepartureBlock(const CompanyState& state, const TroopState* troop);
  // Why enrolment is closed before the muster cutoff at the current tick, or null.
  static Core::Text EnrollWindowBlock(const CompanyState& state, std::int64_t cutoffTick, std::int64_t now);
  // Why the troop (null for none) cannot be committed, or null.
  static Core::Text TroopBlock(const CompanyState& state, const TroopState* troop);
  // Why the home depot cannot prepay that many tours, or null.
  static Core::Text PrepaidBlock(const CompanyState& state, std::int32_t tours);
  // The troop's first enrolment that is an active commitment, or null.
  static Core::Ref<TourEnrollment> Commitment(const CompanyState& state, const Core::Text& troopId);
  // What a purpose takes of a resource per event; none when it takes none.
  static std::optional<Core::Decimal> Capacity(std::string_view purpose, std::string_view resource);
  // Home stock of the resource less its protected part, at least 0.
  static Core::Decimal Donatable(const CompanyState& state, std::string_view resource);
  // Why the donation cannot be made, or null. funded is what the event already
  // holds for this purpose and resource; acceptsDonations whether it still takes any.
  static Core::Text DonateBlock(const CompanyState& state, std::string_view purpose, std::string_view resource,
                                const Core::Decimal& amount, const Core::Decimal& funded, bool acceptsDonations,
                                std::int64_t cutoffTick, std::int64_t now);
  // "the army reserve", an advantage's lower-cased name, or the purpose itself.
  static std::string PurposeName(std::string_view purpose);
};

}  // namespace Quorvane::Domain
