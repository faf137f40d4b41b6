#pragma once
// The DEPOTS view: the company's forward supply depots. The frame picks a depot
// zone (tabs), draws its header, status chip and stock weight, the section tabs
// and one section, then the depot's bottom row and the caravans in flight.
//
//   section    what it edits or sends                         file
//   ORDER      the standing stock order, automatic recall      camp/DepotOrders.cpp
//   GEAR       spare home gear sent forward ("stock-gear")    camp/DepotTransfers.cpp
//   TRANSFER   depot-to-depot transfers ("transfer-stock")    camp/DepotTransfers.cpp
//   RULES      loading priority and home reserves             camp/DepotRules.cpp
//   (always)   the caravan list                               camp/DepotRules.cpp
//
// Everything the player is about to send is a draft held here; a new company
// state never overwrites a draft, and the ORDER drafts reload from the saved
// order only when another depot is shown.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/OrderedMap.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Set.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EquipmentItem.h"
#include "Quorvane.Domain/LogisticsState.h"
#include "Quorvane.Domain/TroopState.h"

namespace Brindlemoor {

class ScreenContext;

class DepotsPanel {
 public:
  using ItemList = std::vector<Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>>;

  // Draws the view. depotZone and depotSection are the camp screen's choice of
  // depot and section (the command line and other screens preset them).
  void Draw(ScreenContext& ctx, std::int32_t& depotZone, std::int32_t& depotSection);

  // --- Shared functions of the sections -------------------------------------
  // The depot resources' label of the key, else the key upper-cased.
  static std::string ResourceLabel(std::string_view key);
  // Zones of the forward-depot sites, then of forward-depot projects, kept in
  // 1..front zone, without duplicates, ascending.
  static std::vector<std::int32_t> DepotZones(const Quorvane::Domain::CompanyState& state);
  // The troop is a supply runner ready to leave home at the shown tick.
  static bool RunnerReady(const Quorvane::Domain::CompanyState& state, std::int64_t shownTick,
                          const Quorvane::Domain::TroopState& troop);
  // "12 FOOD, 3.5 GOLD" for the entries above 0 in the map's order; "EMPTY".
  static std::string Goods(const Quorvane::Core::Map<std::string, Quorvane::Core::Decimal>& stock);
  // "SWORD / 4 WT / 87%": template name upper-cased, weight, durability.
  static std::string ItemLabel(const Quorvane::Domain::EquipmentItem& item);
  // "--:--" for a tick that never comes, else the countdown to it.
  static std::string Until(const ScreenContext& ctx, std::int64_t tick);
  // The content catalogue's carry weight of one unit of the resource (0 when unknown).
  static Quorvane::Core::Decimal UnitWeight(std::string_view key);

  // --- The stock-order drafts -----------------------------------------------
  // Weight of the five drafts at their unit carry weights.
  Quorvane::Core::Decimal OrderWeight() const;
  // The draft of "food", "gold", "medical" or "timber"; any other key is iron.
  Quorvane::Core::Decimal Draft(std::string_view key) const;
  void SetDraft(std::string_view key, const Quorvane::Core::Decimal& value);

  // --- The sections, drawn by the frame --------------------------------------
  void DrawDepotOrder(ScreenContext& ctx, std::int32_t zone, const std::string& zoneText,
                      const Quorvane::Core::Ref<Quorvane::Domain::ForwardDepotStock>& stock,
                      const Quorvane::Core::Ref<Quorvane::Domain::StockOrder>& saved);
  void DrawDepotGear(ScreenContext& ctx, std::int32_t zone, const ItemList& stored, bool operational, bool travelPhase,
                     const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& runner, const std::string& route);
  void DrawDepotTransfer(ScreenContext& ctx, std::int32_t zone, const std::vector<std::int32_t>& depotZones,
                         const Quorvane::Core::Ref<Quorvane::Domain::ForwardDepotStock>& stock, const ItemList& stored,
                         bool operational, bool travelPhase, const std::string& route);
  void DrawDepotRules(ScreenContext& ctx);
  void DrawCaravans(ScreenContext& ctx, int y);

  // --- View state ---------------------------------------------------------------
  // The depot the ORDER drafts were last loaded from.
  std::int32_t DraftZone = -1;
  bool DraftEnabled = false;
  // The route of every trip this view sends: off-road when set.
  bool DraftOffRoad = false;
  Quorvane::Core::Decimal DraftFood, DraftGold, DraftMedical, DraftTimber, DraftIron;
  // Spare home items picked to send forward, and the page of that list.
  Quorvane::Core::Set<std::string> GearPicks = Quorvane::Core::Set<std::string>::New();
  std::int32_t GearPage = 0;
  // The transfer drafts belong to the depot TransferSource.
  std::int32_t TransferSource = -1;
  std::int32_t TransferTarget = -1;
  Quorvane::Core::OrderedMap<std::string, Quorvane::Core::Decimal> TransferAmounts;
  Quorvane::Core::Set<std::string> TransferItems = Quorvane::Core::Set<std::string>::New();
  // Home reserves being edited, by resource key.
  Quorvane::Core::OrderedMap<std::string, Quorvane::Core::Decimal> ReserveDrafts;
  std::int32_t CaravanPage = 0;

  // The frame's parts: the view without a listed depot, and the bottom row of
  // a depot being built or repaired, or of a standing one.
  void DrawEmpty(ScreenContext& ctx);
  void DrawConstructionRow(ScreenContext& ctx, const Quorvane::Domain::ConstructionProject& project);
  void DrawRunnerRow(ScreenContext& ctx, std::int32_t zone, const std::string& zoneText, bool operational,
                     bool travelPhase, const Quorvane::Core::Decimal& storedWeight,
                     const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& runner);
};

}  // namespace Brindlemoor
