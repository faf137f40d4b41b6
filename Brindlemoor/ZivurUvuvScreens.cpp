// [SECTION] Screens: the game object's screen objects, the context they draw
// from, and Navigate, the one way for a screen to send the player elsewhere.
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/camp/CampFormat.h"
#include "Brindlemoor/camp/CampScreen.h"
#include "Brindlemoor/company/AbilitiesSection.h"
#include "Brindlemoor/company/GearSection.h"
#include "Brindlemoor/company/PersonnelSection.h"
#include "Brindlemoor/company/RecruitScreen.h"
#include "Brindlemoor/company/RosterScreen.h"
#include "Brindlemoor/company/WorkSection.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Brindlemoor/front/FrontScreen.h"
#include "Brindlemoor/market/MarketScreen.h"

namespace Brindlemoor {

// Connects the game object to its screen objects. The drawing methods and ScrollGear build a fresh
// ScreenContext over this object and pass it to the screen that does the work. Navigate runs the
// other way, spreading one Destination over the state those screens hold.
ScreenContext ZivurUvuv::Screens() { return ScreenContext(*this); }

// Tab is always assigned; the optional parts change state only when set, so whatever a destination
// omits stays as it was.
void ZivurUvuv::Navigate(const Destination& to) {
  Tab = to.Tab;
  // CampOnly writes just these three flags, bypassing Camp->Open; a view other than these three
  // closes them all.
  if (to.Camp && to.CampOnly) {
    Camp->OperationsOpen = *to.Camp == CampView::Operations;
    Camp->MedicBagsOpen = *to.Camp == CampView::MedicBags;
    Camp->DepotsOpen = *to.Camp == CampView::Depots;
  } else if (to.Camp) {
    Camp->Open(*to.Camp);
  }
  if (to.DepotZone) Camp->DepotZone = *to.DepotZone;
  if (to.DepotSection) Camp->DepotSection = *to.DepotSection;
  // Clearing comes first, so a destination carrying both ends with the new site.
  if (to.ClearBuildSite) Camp->BuildSite.reset();
  if (to.BuildSite) Camp->BuildSite = *to.BuildSite;
  if (to.PouchQuantity) Camp->PouchQuantity = *to.PouchQuantity;
  if (to.GearTrade) GearView->GearTrade = *to.GearTrade;
  if (to.Progression) AbilitiesView->ProgressionOpen = *to.Progression;
  if (to.Front) {
    Front->EvacuationOpen = *to.Front == FrontView::Evacuation;
    // Trophies sits inside Legacy: asking for Trophies sets both flags and drops Evacuation.
    Front->LegacyOpen = *to.Front == FrontView::Legacy || *to.Front == FrontView::Trophies;
    Front->TrophiesOpen = *to.Front == FrontView::Trophies;
  }
  if (to.Market) Market->View = *to.Market;
  if (to.MarketCategory) Market->Category = *to.MarketCategory;
  // KeepRoster stores the id unchecked, even with no state loaded; otherwise an id matching no
  // troop leaves the selection alone.
  if (to.TroopId && to.KeepRoster) {
    SelectedId = *to.TroopId;
  } else if (to.TroopId && State) {
    for (const auto& troop : State->Troops) {
      if (troop->Id().Get() == *to.TroopId) {
        Select(troop);
        break;
      }
    }
  }
  if (to.OwnZone) FieldView->Viewer.ViewZone.reset();
  // An empty ViewZone stands for the company's own zone, so naming that zone resets it rather than
  // storing its number.
  if (to.ViewZone) {
    if (State && *to.ViewZone == State->Zone) {
      FieldView->Viewer.ViewZone.reset();
    } else {
      FieldView->Viewer.ViewZone = *to.ViewZone;
    }
  }
  if (to.Orders) FieldView->Orders.OrdersOpen = *to.Orders;
  // Runs after Select, so an explicit roster value has the last word.
  if (to.Roster) Roster->RosterOpen = *to.Roster;
}

std::string ZivurUvuv::Amount(const Quorvane::Core::Decimal& amount) { return Brindlemoor::Amount(amount); }

void ZivurUvuv::DrawCamp() {
  ScreenContext ctx = Screens();
  Camp->Draw(ctx);
}

void ZivurUvuv::DrawMarket() {
  ScreenContext ctx = Screens();
  Market->Draw(ctx);
}

void ZivurUvuv::DrawFront() {
  ScreenContext ctx = Screens();
  Front->Draw(ctx);
}

void ZivurUvuv::DrawRecruitment() {
  ScreenContext ctx = Screens();
  Recruitment->Draw(ctx);
}

void ZivurUvuv::DrawPersonnel() {
  ScreenContext ctx = Screens();
  Personnel->Draw(ctx);
}

void ZivurUvuv::DrawGear() {
  ScreenContext ctx = Screens();
  GearView->Draw(ctx);
}

void ZivurUvuv::DrawTroopWork() {
  ScreenContext ctx = Screens();
  WorkView->Draw(ctx);
}

// The pointer position is ignored; only the wheel reaches the gear view.
void ZivurUvuv::ScrollGear(Point, int wheel) {
  ScreenContext ctx = Screens();
  GearView->Scroll(ctx, wheel);
}

}  // namespace Brindlemoor
