#pragma once
// The FRONT (campaign) tab. A strip of three tabs chooses the view:
//
//   view         drawn by                                   file
//   EVACUATION   DrawEvacuation, DrawNationList             front/FrontScreen.cpp
//   WAR          DrawWarRoom, DrawEventStrip                front/FrontWarRoom.cpp
//                DrawMusterRoll, CourierFor, CourierTip     front/FrontMusterRoll.cpp
//                DrawCommitment, DrawAdvantages,
//                DrawLastEvent                              front/FrontCommitment.cpp
//   LEGACY       DrawLegacy (VALOR), DrawTrophies           front/FrontLegacy.cpp
//
// The screen holds the view state of all of them; the world document is read
// afresh every frame (front/FrontWorld.h). Every order goes through the
// context's Command, and every button is recorded in the control registry
// under an id beginning "front.".
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Brindlemoor/Navigation.h"
#include "Brindlemoor/front/FrontWorld.h"
#include "Quorvane.Content/ValorPurchase.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Set.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Engine/Color.h"

namespace Brindlemoor {

class ScreenContext;

class FrontScreen {
 public:
  using Color = Quorvane::Engine::Color;
  using CompanyState = Quorvane::Domain::CompanyState;
  using TroopState = Quorvane::Domain::TroopState;

  // The whole tab: the strip and its view, else the war room.
  void Draw(ScreenContext& ctx);
  // The open view by the flags.
  FrontView View() const;

  // --- Tabs and evacuation -------------------------------------------------------
  // Draws the strip, then the evacuation or legacy view; false when the war
  // room is to be drawn instead.
  bool DrawFrontTabs(ScreenContext& ctx, const CompanyState& state);
  static bool AnyCollapse(const JsonElement& world);
  void DrawEvacuation(ScreenContext& ctx, const CompanyState& state);
  static void DrawNationList(ScreenContext& ctx, const std::vector<NationEntry>& nations, int y);

  // --- War room ------------------------------------------------------------------
  void DrawWarRoom(ScreenContext& ctx, const CompanyState& state);
  void DrawEventStrip(ScreenContext& ctx, const CompanyState& state, std::int64_t departureTick,
                      std::int64_t battleTick, std::int64_t toursEndTick, std::int32_t frontier);
  // A compact button with a centred label, recorded under id.
  static bool Small(ScreenContext& ctx, std::string_view id, std::string_view label, int x, int y, int width,
                    int height, bool enabled);
  // The short status label of a block sentence and its colour.
  static std::pair<std::string, Color> ShortBlock(std::string_view reason);
  struct Freedom {
    bool NotFree = false;
    std::string Tag;     // "" when free
    std::string Phrase;  // "" when free
  };
  static Freedom NotFree(const CompanyState& state, const TroopState& troop);

  // --- Muster roll ---------------------------------------------------------------
  void DrawMusterRoll(ScreenContext& ctx, const CompanyState& state, std::int64_t departureTick);
  static Quorvane::Core::Ref<Quorvane::Domain::NationalCourierTrip> CourierFor(const CompanyState& state,
                                                                               const TroopState& troop);
  static std::string CourierTip(const ScreenContext& ctx, const TroopState& troop,
                                const Quorvane::Domain::TourEnrollment& tour,
                                const Quorvane::Domain::NationalCourierTrip* trip);

  // --- Commitment, shared advantages, last event -------------------------------------
  void DrawCommitment(ScreenContext& ctx, const CompanyState& state, const Quorvane::Core::Text& windowBlock,
                      std::int64_t toursEndTick);
  void DrawAdvantages(ScreenContext& ctx, const CompanyState& state, std::int32_t nextEvent,
                      std::int64_t nextBattleTick, const JsonElement& events);
  static void DrawLastEvent(ScreenContext& ctx, const JsonElement& events, const JsonElement& reports);
  // "LAST EVENT: ..." of the last settled event of "events".
  static std::string LastEventLine(const JsonElement& events);

  // --- Legacy, valor and trophies ----------------------------------------------------
  void DrawLegacy(ScreenContext& ctx, const CompanyState& state);
  // The status beside a purchase and whether it can be bought now.
  static std::pair<std::string, bool> PurchaseStatus(const ScreenContext& ctx, const CompanyState& state,
                                                     const Quorvane::Content::ValorPurchase& purchase,
                                                     std::optional<std::int32_t> cost);
  void DrawTrophies(ScreenContext& ctx, const CompanyState& state);
  static std::string TrophyName(const Quorvane::Domain::Trophy& trophy);
  static void DrawTrophyCard(ScreenContext& ctx, const Quorvane::Domain::Trophy& trophy, int x, int y, Color color);

  // The number of trophies on display at once.
  static constexpr std::int32_t DisplayPlaces = 3;

  // --- View state (none of it is saved; signing out keeps it) --------------------------
  std::string RiskChoice = "standard";  // tier of the next enrolment
  bool EvacuationOpen = false;
  bool LegacyOpen = false;
  bool TrophiesOpen = false;
  // The destination picked and not yet committed to; "" for none.
  std::string EvacuationChoice;
  // Soldiers ticked in the muster roll for the next enrolment.
  Quorvane::Core::Set<std::string> ChosenTroops = Quorvane::Core::Set<std::string>::New();
  // The enrolled soldier whose commitment is being handed over; "" for none.
  std::string SwapFromId;
  // Enrol orders waiting to be sent, one a frame: (troop id, tier:duty).
  std::deque<std::pair<std::string, std::string>> EnrollQueue;
  std::int32_t MusterPage = 0;
  std::int32_t TrophyPage = 0;
};

}  // namespace Brindlemoor
