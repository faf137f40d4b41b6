// The FRONT tab: the strip of views, the national evacuation and the list of
// nations under it.
//
// Evacuation view, top to bottom (x 353):
//   NATIONAL EVACUATION / allegiance / deadline and stage
//   committed:      moved-or-committed line, two convoy buttons, convoy rules,
//                   one line per convoy on the road
//   not committed:  the destinations as buttons, COMMIT TO EVACUATE
//   a rule, then the settled totals or what is still at risk, the national
//   army's withdrawal, and NATIONS (never above y 700)
#include "Brindlemoor/front/FrontScreen.h"

#include <algorithm>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/camp/CampWidgets.h"
#include "Quorvane.Content/EvacuationContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/EvacuationSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Content = Quorvane::Content;
namespace Domain = Quorvane::Domain;
using namespace CampWidgets;

namespace {

constexpr Color Rule(55, 69, 69);
// A convoy's march, and how many may be on the road at once.
constexpr std::int64_t ConvoyTicks = 9000;
// Feeds both the button test and the rules line in DrawEvacuation, so the limit shown and the
// limit applied stay equal.
constexpr std::size_t ConvoysAtOnce = 2;

std::string Upper(std::string_view s) { return Core::InvariantUpper(s); }

std::string Amount(const Core::Decimal& d) { return Core::Format(d, "0.##"); }

void Chars(ScreenContext& ctx, std::string_view text, int x, int y, Color color, int chars) {
  ctx.Canvas().Text(text, x, y, color, 1, chars);
}

}  // namespace

// Evacuation wins over legacy, and trophies count only while legacy is open. DrawFrontTabs tests
// the flags in the same order, so the two must be changed together.
FrontView FrontScreen::View() const {
  if (EvacuationOpen) return FrontView::Evacuation;
  if (LegacyOpen) return TrophiesOpen ? FrontView::Trophies : FrontView::Legacy;
  return FrontView::WarRoom;
}

// The tabs come first because a click there decides the page. DrawFrontTabs returns true when it
// has drawn a page itself; only otherwise is the war room drawn. Without a company state nothing
// appears.
void FrontScreen::Draw(ScreenContext& ctx) {
  const auto& state = ctx.State();
  if (!state) return;
  if (!DrawFrontTabs(ctx, *state)) DrawWarRoom(ctx, *state);
}

bool FrontScreen::AnyCollapse(const JsonElement& world) { return FrontWorld::AnyCollapse(world); }

// Returns whether it drew the page below the tabs. The evacuation tab appears when there is
// something to evacuate or settle, and also while its page is open, so that page never loses its
// own tab when the other reasons end.
bool FrontScreen::DrawFrontTabs(ScreenContext& ctx, const CompanyState& state) {
  auto& c = ctx.Canvas();
  // Each click takes effect before the next tab is tested, so the view clicked
  // this frame is drawn this frame.
  if (EvacuationOpen || state.Evacuation->Committed || !state.Evacuation->OldCamp.IsNull() ||
      AnyCollapse(ctx.World())) {
    // The named control repeats the rectangle of the tab, here and for the other two, so both must
    // be moved together.
    ctx.Control("front.tab.evacuation", {850, 225, 150, 36});
    if (c.Tab("EVACUATION", 850, 225, 150, 36, EvacuationOpen)) {
      EvacuationOpen = true;
      LegacyOpen = false;
    }
  }
  ctx.Control("front.tab.war", {1010, 225, 150, 36});
  // The war room has no flag of its own: it is the view with both others off. TrophiesOpen is left
  // as it was.
  if (c.Tab("WAR", 1010, 225, 150, 36, !EvacuationOpen && !LegacyOpen)) EvacuationOpen = LegacyOpen = false;
  ctx.Control("front.tab.legacy", {1170, 225, 150, 36});
  if (c.Tab("LEGACY \xC2\xB7 " + Core::ToText(state.Valor) + "V", 1170, 225, 150, 36, LegacyOpen && !EvacuationOpen)) {
    EvacuationOpen = false;
    LegacyOpen = true;
  }
  if (EvacuationOpen) {
    DrawEvacuation(ctx, state);
    return true;
  }
  if (LegacyOpen) {
    DrawLegacy(ctx, state);
    return true;
  }
  return false;
}

void FrontScreen::DrawNationList(ScreenContext& ctx, const std::vector<NationEntry>& nations, int y) {
  Line(ctx, "NATIONS", 353, y, C::Accent);
  // Starts at 1 to leave the heading its own line: with y at 700 the first nation stands at 718,
  // the second at 736.
  int k = 1;
  for (const NationEntry& n : nations) {
    Line(ctx, Upper(n.Name) + " / " + Upper(n.Status) + " / FRONTIER " + Core::ToText(n.Frontier), 353, y + 18 * k,
         n.Status == "standing" ? C::Ink : C::Dim, 900);
    ++k;
  }
}

// Draws from the top down, with bottom carrying the height reached from one section to the next.
// Which sections appear depends on whether a nation is collapsing, whether the company has
// committed and whether the deadline is settled. Clicks either change the local choice or send a
// command.
void FrontScreen::DrawEvacuation(ScreenContext& ctx, const CompanyState& state) {
  auto& c = ctx.Canvas();
  const std::vector<NationEntry> nations = FrontWorld::Nations(ctx.World());
  // Points into the local list above, so that list must stay unchanged while this is in use.
  const NationEntry* collapsing = FrontWorld::Collapsing(nations);
  // An id missing from the world's list is shown as the id itself, in capitals.
  const auto nationName = [&nations](std::string_view id) {
    for (const NationEntry& n : nations) {
      if (n.Id == id) return Upper(n.Name);
    }
    return Upper(id);
  };
  const Domain::EvacuationState& evac = *state.Evacuation;

  Line(ctx, "NATIONAL EVACUATION", 353, 234, C::Accent, kUnlimited, 3);
  // Three steps: the company's own allegiance, else the first nation listed, else this general
  // phrase when the list is empty.
  std::string allegiance = "THE PRIMARY NATION";
  if (!state.Allegiance.empty()) {
    allegiance = nationName(state.Allegiance.Get());
  } else if (!nations.empty()) {
    allegiance = Upper(nations.front().Name);
  }
  Line(ctx, "ALLEGIANCE: " + allegiance, 353, 286, C::Ink, 480);

  // Everything below reads the collapsing nation, so this return also guards those uses.
  if (!collapsing) {
    Line(ctx,
         "YOUR NATION STANDS. A NATION FALLS ONLY IN A CONTROLLED SCENARIO IN THIS VERSION; NOTHING NEEDS "
         "EVACUATING.",
         353, 314, C::Dim, 900);
    DrawNationList(ctx, nations, 356);
    return;
  }

  const auto& stages = Content::EvacuationContent::Stages();
  // An unknown stage id falls back to the first stage. Only an empty table leaves this null, and
  // then the name is blank and the capacity factor is 1.
  const Content::EvacuationStage* stage = stages.empty() ? nullptr : &stages.front();
  for (const auto& s : stages) {
    if (s.Id == collapsing->Stage) {
      stage = &s;
      break;
    }
  }
  const std::string stageName = stage ? Upper(stage->Name) : std::string();
  const Core::Decimal capacity = stage ? stage->Capacity : Core::Decimal(1);
  const std::string fallen = Upper(collapsing->Name);
  const std::int64_t now = ctx.ShownTick();
  // Strictly before: at the deadline tick itself the time already counts as passed, and both
  // convoys and committing are disabled.
  const bool beforeDeadline = now < collapsing->DeadlineTick;
  if (beforeDeadline) {
    Line(ctx,
         fallen + " HAS FALLEN / DEADLINE IN " + ctx.Hours(collapsing->DeadlineTick) +
             " OF WORLD TIME / STAGE: " + stageName,
         353, 310, C::Danger, 900);
    Line(ctx, Upper(stage ? stage->Summary : std::string()) + " THE CLOCK PAUSES ONLY WHILE THE SERVER IS STOPPED.",
         353, 330, C::Dim, 900);
  } else {
    Line(ctx, fallen + " HAS FALLEN / THE EVACUATION DEADLINE HAS PASSED", 353, 310, C::Dim, 900);
  }

  // Where the dividing line goes. It keeps this value when the deadline is settled without a
  // commitment, since neither branch below runs then.
  int bottom = 358;
  if (evac.Committed) {
    Line(ctx,
         evac.Relocated
             ? "HEADQUARTERS MOVED TO " + nationName(evac.Destination.Get()) + ": THE NEW CAMP IS THE PRIMARY HOME."
             : "COMMITTED TO " + nationName(evac.Destination.Get()) +
                   ". OLD-LANE SPAWNS STOPPED; THE FIRST ARRIVAL ESTABLISHES THE NEW HOME (10 MIN SETUP).",
         353, 358, C::Good, 900);
    // The march must end no later than the deadline. With a deadline at tick 50000 the last
    // departure is 41000, arriving exactly on it; at 41001 the buttons are disabled.
    const bool convoys =
        beforeDeadline && evac.Convoys.Count() < ConvoysAtOnce && now + ConvoyTicks <= collapsing->DeadlineTick;
    if (Order(ctx, "front.evacuation.convoy.cargo", "CONVOY: PEOPLE + CARGO", 353, 380, 300, convoys)) {
      ctx.Command("send-evacuation-convoy", "auto", "auto");
    }
    if (Order(ctx, "front.evacuation.convoy.people", "CONVOY: PEOPLE ONLY", 663, 380, 250, convoys)) {
      // Differs from the button above only in the last argument, which leaves the cargo out.
      ctx.Command("send-evacuation-convoy", "auto", "none");
    }
    // The stage's capacity scales the base load, and people and items are rounded down to whole
    // units. At 0.75 a convoy takes 7 personnel (from 7.5), 300 weight and 9 items.
    const std::string personnel = Core::ToText(Core::Decimal::Floor(Core::Decimal(10) * capacity));
    const std::string weight = Core::Format(Core::Decimal(400) * capacity, "0");
    const std::string items = Core::ToText(Core::Decimal::Floor(Core::Decimal(12) * capacity));
    Line(ctx,
         "PER CONVOY: " + personnel + " PERSONNEL / " + weight + " WEIGHT / " + items + " STORED ITEMS / " +
             Upper(Domain::EvacuationSystem::Duration(ConvoyTicks)) + " MARCH / " + Core::ToText(ConvoysAtOnce) +
             " ON THE ROAD AT ONCE.",
         353, 424, C::Dim, 900);
    Line(ctx,
         "AUTO TAKES IDLE OFF-LANE PEOPLE (LANE TROOPS ONCE NO ENEMIES REMAIN), EXCHANGE HOLDINGS FIRST, THEN STOCK, "
         "LEAVING " +
             Core::ToText(24) + "H OF UPKEEP FOR THOSE WHO STAY.",
         353, 442, C::Dim, 900);
    int row = 0;
    for (const auto& convoy : evac.Convoys) {
      Core::Decimal goods;
      // Adds the amounts of all resources into one figure, whatever their kind.
      for (const auto& [resource, amount] : convoy->Cargo) goods = FrontWorld::Plus(goods, amount);
      Line(ctx,
           "CONVOY ON THE ROAD: " + Core::ToText(convoy->Troops.Count()) + " PERSONNEL, " + Amount(goods) + " GOODS, " +
               Core::ToText(convoy->ItemIds.Count()) + " ITEMS / ARRIVES " + ctx.Remaining(convoy->ArrivalTick) + " (" +
               Upper(convoy->Stage.Get()) + ")",
           353, 466 + 18 * row, C::Accent, 900);
      ++row;
    }
    // Follows the convoy lines: two of them stand at 466 and 484, so the dividing line falls at
    // 508.
    bottom = 472 + 18 * row;
  } else if (!evac.DeadlineSettled) {
    const std::vector<std::string>& destinations = collapsing->Destinations;
    // A choice that is no longer among the destinations offered (another
    // collapse, or the list changed) is dropped, so that it is never committed.
    if (!EvacuationChoice.empty() &&
        std::find(destinations.begin(), destinations.end(), EvacuationChoice) == destinations.end()) {
      EvacuationChoice.clear();
    }
    std::int32_t frontier = 0;
    for (const NationEntry& n : nations) {
      if (n.Id == destinations.front()) {
        frontier = n.Frontier;
        break;
      }
    }
    Line(ctx,
         "NOT COMMITTED. NOTHING EVACUATES AUTOMATICALLY, EVEN WHILE YOU ARE AWAY. CHOOSE A DESTINATION (STARTING "
         "FRONTIER " +
             Core::ToText(frontier) + "):",
         353, 358, C::Accent, 900);
    int index = 0;
    for (const std::string& id : destinations) {
      // Keeps the plain id as the label when the nation is not in the list.
      std::string label = id;
      for (const NationEntry& n : nations) {
        if (n.Id == id) {
          label = Upper(n.Name);
          break;
        }
      }
      // Buttons are 300 wide with a gap of 10, so the second starts at 663.
      const int x = 353 + 310 * index;
      if (Plain(ctx, "front.evacuation.destination." + id, label, x, 376, 300, 32, true, EvacuationChoice == id)) {
        // Only marks the choice; nothing is sent until COMMIT TO EVACUATE is pressed.
        EvacuationChoice = id;
      }
      ++index;
    }
    // A defeated company cannot commit. The choice was checked against the current destinations
    // above, so one that is not empty is still on offer.
    const bool commit = beforeDeadline && !EvacuationChoice.empty() && state.Phase != "Defeated";
    if (Order(ctx, "front.evacuation.commit", "COMMIT TO EVACUATE", 353, 418, 300, commit)) {
      // The destination travels in the second argument; the first is left unset.
      ctx.Command("commit-evacuation", Core::Text(), EvacuationChoice);
    }
    Line(ctx, "COMMITTING STOPS NEW SPAWNS IN THE OLD LANE; ENEMIES ALREADY ON THE ROAD REMAIN.", 665, 430, C::Dim,
         660);
    bottom = 468;
  }

  c.Fill(345, bottom, 980, 1, Rule);
  // Settlement is a flag in the state, not the clock: after the deadline has passed but before
  // this is set, the risk section below still shows.
  if (evac.DeadlineSettled) {
    const Domain::EvacuationTotals& t = *evac.Totals;
    Chars(ctx,
          "DEADLINE SETTLED. ARRIVED " + Core::ToText(t.PersonnelArrived) + " PERSONNEL AND " + Amount(t.CargoArrived) +
              " GOODS; LOST ON THE MARCH " + Core::ToText(t.PersonnelLostOnMarch) + " / " + Amount(t.CargoLostOnMarch) +
              "; LOST AT THE DEADLINE " + Core::ToText(t.PersonnelLostAtDeadline) + " PERSONNEL, " +
              Amount(t.GoodsLostAtDeadline) + " GOODS; " + Core::ToText(t.ItemsLost) + " ITEMS LOST.",
          353, bottom + 10, C::Dim, 150);
    // A fixed allowance for the paragraph, not measured from it, so longer text needs a larger
    // step.
    bottom += 50;
  } else {
    const Domain::EvacuationRisk risk = Domain::EvacuationSystem::AtRisk(state);
    std::string heading = "AT RISK IN THE FALLEN NATION:";
    // Three cases: not yet relocated keeps the general heading, relocated with the old camp still
    // there describes that camp, and relocated without it gives the camp's outcome.
    if (evac.Relocated && !evac.OldCamp.IsNull()) {
      int enemies = 0;
      // Counts only enemies with health left, since the list may also hold dead ones.
      for (const auto& enemy : evac.OldCamp->Enemies) enemies += enemy->Health > 0 ? 1 : 0;
      heading = "STILL AT THE OLD CAMP (ZONE " + Core::ToText(evac.OldCamp->Zone) + ", " + Core::ToText(enemies) +
                " ENEMIES ON ITS ROAD, NO NEW SPAWNS):";
    } else if (evac.Relocated) {
      heading = "OLD CAMP CLOSED (" + Upper(evac.OldCampOutcome.Get()) + ").";
    }
    Chars(ctx, heading, 353, bottom + 10, C::Accent, 150);
    const bool atRisk =
        risk.Personnel + risk.StoredItems > 0 || FrontWorld::Plus(risk.Stock, risk.ExchangeHoldings) > Core::Decimal();
    // Its two line breaks make three lines, which is why the next text starts 56 pixels further
    // down.
    Chars(ctx,
          "PERSONNEL " + Core::ToText(risk.Personnel) + " / STOCK " + Amount(risk.Stock) + " / STORED ITEMS " +
              Core::ToText(risk.StoredItems) + "\nEXCHANGE HOLDINGS " + Amount(risk.ExchangeHoldings) + " GOODS, " +
              Core::ToText(risk.ExchangeItems) + " ITEMS (COLLECT PHYSICALLY OR LOSE THEM)\nON THE ROAD " +
              Core::ToText(risk.PersonnelOnTheRoad) + " PERSONNEL",
          353, bottom + 30, atRisk ? C::Danger : C::Good, 150);
    Chars(ctx,
          "AT THE DEADLINE EVERYTHING STILL IN THE FALLEN NATION IS LOST. A RELOCATED COMPANY THEN RECEIVES MODEST "
          "HOME-USE RESETTLEMENT SUPPLIES, NO PERSONNEL.",
          353, bottom + 86, C::Dim, 150);
    bottom += 114;
  }

  if (!evac.ArmyWithdrawal.empty()) {
    Line(ctx, "NATIONAL ARMY WITHDRAWAL", 353, bottom, C::Accent);
    int lines = 0;
    for (const auto& entry : evac.ArmyWithdrawal) {
      // Shows at most six entries, in list order, which bounds how far this section can push the
      // nations down.
      if (lines == 6) break;
      // Stands when no case below applies: the unit survived and its arrival tick has passed, but
      // it has not been reunited. A loss is tested first, so it overrides the other states.
      std::string status = "WAITING FOR A DESTINATION HOME";
      if (!entry->Survived) {
        status = "LOST DURING THE WITHDRAWAL";
      } else if (entry->Reunited) {
        status = "REUNITED";
      } else if (now < entry->ArrivalTick) {
        status = "WITHDRAWING / REACHES THE DESTINATION IN " + ctx.Hours(entry->ArrivalTick);
      }
      Chars(ctx, Upper(entry->Name.Get()) + ": " + status, 353, bottom + 20 + 18 * lines,
            entry->Survived ? C::Ink : C::Danger, 150);
      ++lines;
    }
    bottom += 20 + 18 * lines;
  }
  // With bottom at 572 the list stays at 700; with bottom at 720 it moves down to 728 rather than
  // overlap the section above.
  DrawNationList(ctx, nations, std::max(bottom + 8, 700));
}

}  // namespace Brindlemoor
