#pragma once
// The MEDIC BAGS view: the home depot's medical stock, the selected field
// medic's pouch with manual load and unload, the medic's refill policy drafts
// and APPLY POLICY, the paged list of refill trips, and help to find or train
// a medic when none is selected.
#include <cstdint>
#include <optional>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor {

class ScreenContext;

class MedicBagsPanel {
 public:
  // A pouch holds at most this many doses.
  static constexpr int kPouchCapacity = 20;

  // pouchQuantity is the camp screen's doses to load or unload (the guide
  // steers it too), 1..20, shared by all medics.
  void Draw(ScreenContext& ctx, Quorvane::Core::Decimal& pouchQuantity);

  // Why the medic's pouch cannot be handled by hand now, first reason first;
  // none when it can.
  static std::optional<std::string> MedicalPouchUnavailable(const Quorvane::Domain::CompanyState& state,
                                                            std::int64_t shownTick,
                                                            const Quorvane::Domain::TroopState& medic);

  // Keeps the policy drafts in the editor's range: the target 1..20, the
  // trigger 0..target-1 (a saved policy from the server may lie outside it).
  void KeepDraftsInRange();

  // The medic whose saved policy the drafts were copied from; "" while no
  // living field medic is selected.
  std::string PolicyMedicId;
  bool RefillEnabledDraft = false;
  Quorvane::Core::Decimal RefillThresholdDraft = Quorvane::Core::Decimal(5);
  Quorvane::Core::Decimal RefillLoadDraft = Quorvane::Core::Decimal(20);
  bool RefillOffRoadDraft = false;
  bool RefillEmergencyDraft = false;
  // The page of the trip list, three trips a page.
  std::int32_t RefillTripPage = 0;

 private:
  void DrawMedic(ScreenContext& ctx, const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& medic,
                 Quorvane::Core::Decimal& pouchQuantity);
  void DrawNoMedic(ScreenContext& ctx);
  void DrawTrips(ScreenContext& ctx);
};

}  // namespace Brindlemoor
