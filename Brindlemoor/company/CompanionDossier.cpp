// Companions, summons and the national kennel in the dossier.
#include "Brindlemoor/company/CompanionDossier.h"

#include "Brindlemoor/ScreenContext.h"
#include "Quorvane.Content/CompanionContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/CompanionSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Core::Format;
using Domain::CompanionSystem;
using Quorvane::Content::CompanionContent;
using C = ZivurUvuvConstants;

namespace {

// Draws the personnel section of units that are not persons and the kennel block of a handler,
// straight from the current company state on each call. DrawUnitPersonnel checks its references
// and hands over to DrawSummon or DrawCompanion, which dereference state and unit without testing
// them again. FindTroop turns stored ids into troops, while BondCandidates and CanBond settle
// which bond buttons appear and which of them are live. A click changes nothing here: it goes to
// ctx.Command with the ids involved.
constexpr int Wide = 600;
// Four button rows of 46 pixels starting at y 445 put the last button at 583 to 619. A higher
// limit makes the block grow downwards.
constexpr std::size_t MaxCandidates = 4;

// Linear search in roster order. An empty id returns a null reference before the loop, so it can
// never match a troop, and callers must test the result.
CompanionDossier::TroopRef FindTroop(const Domain::CompanyState& state, const Core::Text& id) {
  if (id.IsNullOrEmpty()) return {};
  for (const auto& troop : state.Troops) {
    if (troop->Id() == id) return troop;
  }
  return {};
}

// Both tests are needed, since the assignment alone says nothing about the cell. Cell 0 counts as
// a place on the lane; only a negative value means off it.
bool IdleAtHome(const Domain::TroopState& troop) { return troop.Assignment == "idle" && troop.Cell < 0; }

}  // namespace

// The limit counts bonders that are alive, whether or not they can bond now. With four busy
// bonders early in the roster, an idle fifth is not listed.
std::vector<CompanionDossier::TroopRef> CompanionDossier::BondCandidates(const Domain::CompanyState& state) {
  std::vector<TroopRef> handlers;
  for (const auto& troop : state.Troops) {
    if (handlers.size() >= MaxCandidates) break;
    if (troop->Health > 0 && CompanionSystem::IsBeastBonder(*troop)) handlers.push_back(troop);
  }
  return handlers;
}

// Tests neither health nor the beast bonder skill; DrawCompanion gets both from BondCandidates, so
// another caller has to check them itself.
bool CompanionDossier::CanBond(const Domain::CompanyState& state, const Domain::TroopState& handler) {
  return IdleAtHome(handler) && CompanionSystem::CompanionOf(state, handler).IsNull();
}

std::string CompanionDossier::HandlerText(const Domain::CompanyState& state, const Domain::TroopState& unit) {
  // "NONE" needs both signs to be missing. A unit marked Bonded with an empty handler id passes
  // this test, finds no troop and reads "LOST".
  if (!unit.Bonded && unit.HandlerId.IsNullOrEmpty()) return "NONE";
  const TroopRef handler = FindTroop(state, unit.HandlerId);
  return handler.IsNull() ? std::string("LOST") : handler->Name.Get();
}

void CompanionDossier::DrawUnitPersonnel(ScreenContext& ctx, const TroopRef& unit) {
  // The only null check on the way to DrawCompanion and DrawSummon, so it has to stay ahead of
  // both.
  if (ctx.State().IsNull() || unit.IsNull()) return;
  ctx.Portrait(unit);
  // Cut to end at the panel's right edge (1322).
  ctx.Canvas().TextWithin(unit->Name.Get(), 353, 232, C::Ink, 3, 1322 - 353);
  // Any kind other than "Summon" is drawn as a companion, so a further kind of unit would need its
  // own branch here.
  if (unit->Kind == "Summon") {
    DrawSummon(ctx, unit);
  } else {
    DrawCompanion(ctx, unit);
  }
}

void CompanionDossier::DrawCompanion(ScreenContext& ctx, const TroopRef& unit) {
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  const Domain::TroopState& u = *unit;
  // Null when the job id is not in the catalogue. The description line is then blank and holding
  // training is not offered, but the rest is still drawn.
  const auto* creature = CompanionContent::Creatures().TryGet(u.JobId.Get());
  const TroopRef handler = FindTroop(state, u.HandlerId);

  c.Text("COMPANION / " + CompanionSystem::Status(u, ctx.ShownTick()), 353, 273, C::Accent, 2);
  c.TextWithin("HEALTH " + Format(u.Health, "0") + "/" + Format(u.MaxHealth, "0") + "  OWN EXPERIENCE " +
                   Format(u.Experience, "0.0") + "  HANDLER " + HandlerText(state, u),
               353, 307, C::Dim, 1, Wide);
  c.TextWithin(creature != nullptr ? Core::InvariantUpper(creature->Description) : std::string(), 353, 333, C::Dim, 1,
               Wide);
  c.TextWithin("FOOD " + Format(CompanionSystem::FoodPerHour(state, u, ctx.ShownTick()), "0.##") +
                   "/H, NO WAGES. NO HUMAN GEAR SLOTS. NEVER DESERTS. DIES PERMANENTLY.",
               353, 355, C::Dim, 1, Wide);
  if (CompanionSystem::Blocks(u)) {
    c.TextWithin("HOLDS THE ROAD", 353, 381, C::Good, 1, Wide);
  } else {
    c.TextWithin("DOES NOT HOLD THE ROAD: ENEMIES WALK PAST UNLESS A BLOCKER STANDS", 353, 381, C::Accent, 1, Wide);
  }
  // A dead companion keeps its facts above but gets no orders and no deploy hint.
  if (!(u.Health > 0)) return;

  // Bonding and training exclude each other: the first needs an empty handler id, the second a
  // unit already Bonded.
  if (u.HandlerId.IsNullOrEmpty() && u.Assignment == "idle") {
    c.Text("BOND WITH AN IDLE OFF-LANE HANDLER (5 FOOD, 4 MINUTES WITH KENNEL LORE)", 353, 415, C::Accent, 1);
    const std::vector<TroopRef> handlers = BondCandidates(state);
    int y = 445;
    for (const TroopRef& h : handlers) {
      ctx.Control("companion.bond." + h->Id().Get(), {353, y, 315, 36});
      // A candidate that cannot bond right now keeps its row with a dead button, so the player
      // sees that the handler exists.
      if (ctx.Btn("BOND WITH " + h->Name.Get(), 353, y, 315, CanBond(state, *h))) {
        // The handler's id goes first and the animal's second; swapping them would name the wrong
        // unit as handler.
        ctx.Command("bond-companion", h->Id(), u.Id());
      }
      y += 46;
    }
    if (handlers.empty()) c.Text("TRAIN A MILITARY RECRUIT AS A HANDLER FIRST.", 353, 445, C::Dim, 1);
  } else if (creature != nullptr && creature->CanHold && u.Bonded && !u.HoldingTrained) {
    // The animal and its handler must both be idle and off the lane. The null test guards the two
    // reads after it, so a lost handler leaves the button dead.
    const bool ready = IdleAtHome(u) && !handler.IsNull() && handler->Health > 0 && IdleAtHome(*handler);
    ctx.Control("companion.train", {353, 415, 315, 36});
    if (ctx.Btn("HOLDING TRAINING " + Format(creature->HoldingTrainingGold, "0") + " GOLD", 353, 415, 315, ready)) {
      ctx.Command("train-companion", u.Id());
    }
    c.Text("HANDLER AND ANIMAL MUST BE IDLE AT HOME; TEN MINUTES BEFORE KENNEL LORE.", 353, 460, C::Dim, 1);
  }
  if (u.Bonded) {
    c.TextWithin("DEPLOY: SELECT THIS COMPANION, THEN A CELL ON THE DEFENSE TAB. IT USES ITS OWN SQUAD SLOT.", 353, 490,
                 C::Dim, 1, Wide);
  }
}

void CompanionDossier::DrawSummon(ScreenContext& ctx, const TroopRef& unit) {
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  const Domain::TroopState& u = *unit;
  const auto* summon = CompanionContent::Summons().TryGet(u.JobId.Get());
  // The caster may be gone from the roster while its summon is still shown, in which case the line
  // says "UNKNOWN".
  const TroopRef caster = FindTroop(state, u.CasterId);
  c.Text("TEMPORARY SUMMON / " + CompanionSystem::Status(u, ctx.ShownTick()), 353, 273, C::Accent, 2);
  c.TextWithin("HEALTH " + Format(u.Health, "0") + "/" + Format(u.MaxHealth, "0") + "  CASTER " +
                   (caster.IsNull() ? std::string("UNKNOWN") : caster->Name.Get()) + "  CREDIT GOES TO THE CASTER",
               353, 307, C::Dim, 1, Wide);
  c.TextWithin(summon != nullptr ? Core::InvariantUpper(summon->Disclosure) : std::string(), 353, 333, C::Accent, 1,
               Wide);
  // The text carries its own line breaks, so it is drawn without a width limit.
  c.TextWithin(
      "SUMMONS STAND IN ROAD SLOTS AHEAD OF THE FRONT ROW AND TAKE NO SQUAD SLOT.\n"
      "ENEMIES HELD AT THE LINE STRIKE THEM FIRST, BUT THEY NEVER HOLD THE ROAD ALONE\n"
      "AND CANNOT BE DEPLOYED BY HAND.",
      353, 365, C::Dim, 1, Quorvane::Engine::PixelCanvas::Unlimited);
}

void CompanionDossier::DrawKennel(ScreenContext& ctx, const TroopRef& handler) {
  if (ctx.State().IsNull() || handler.IsNull()) return;
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  c.TextWithin("NATIONAL KENNEL: UNTRAINED ANIMALS, PAID FROM HOME GOLD, DELIVERED TO THE DEPOT", 353, 410, C::Accent,
               1, Wide);
  // Each animal moves y down by 46, and the lines below are placed from the final y. With three
  // animals it ends at 574, so the bond line stands at 582 and the last note at 604.
  int y = 436;
  for (const auto& [id, creature] : CompanionContent::Creatures()) {
    // The kennel is dereferenced without a test, so the state must have one whenever this block is
    // drawn.
    const int available = CompanionSystem::Available(*state.Kennel, id, ctx.ShownTick());
    ctx.Control("kennel.buy." + id, {353, y, 315, 36});
    if (ctx.Btn("BUY " + creature.Name + " " + Format(creature.Price, "0") + " GOLD", 353, y, 315,
                available > 0 && state.Phase != "Defeated")) {
      // No unit is involved yet, so the first id stays empty and the kind of animal goes in second
      // place.
      ctx.Command("buy-companion", {}, id);
    }
    c.TextWithin(Core::ToText(available) + "/" + Core::ToText(creature.MaxStock) + " ALLOTTED  " +
                     Format(creature.FoodPerHour, "0.##") + " FOOD/H  " +
                     (creature.CanHold ? "CAN TRAIN TO HOLD" : "NEVER HOLDS"),
                 680, y + 12, C::Dim, 1, 288);
    y += 46;
  }
  const TroopRef companion = CompanionSystem::CompanionOf(state, *handler);
  if (!companion.IsNull()) {
    c.TextWithin("BOND: " + companion->Name.Get() + " / " + CompanionSystem::Status(*companion, ctx.ShownTick()) +
                     " / EXP " + Format(companion->Experience, "0.0"),
                 353, y + 8, C::Good, 1, Wide);
  } else {
    c.TextWithin("NO COMPANION: SELECT A DELIVERED ANIMAL IN THE ROSTER TO BOND IT.", 353, y + 8, C::Dim, 1, Wide);
  }
  c.TextWithin("BOND COMMAND ADDS UP TO HALF A COMPANION HIT; ONLY THAT BONUS CREDITS THE HANDLER.", 353, y + 30,
               C::Dim, 1, Wide);
}

}  // namespace Brindlemoor
