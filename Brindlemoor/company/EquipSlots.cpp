// The EQUIP view of the GEAR section: slot rows, the selected item with its
// equip and repair orders, and the company's gear controls.
#include "Brindlemoor/company/EquipSlots.h"

#include <string>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/GearRules.h"
#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/AbilitySmithing.h"
#include "Quorvane.Domain/EquipmentSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Core::Decimal;
using Core::Format;
using Domain::EquipmentSystem;
using C = ZivurUvuvConstants;

namespace {

// One wording for both places that refuse a slot with gear on its way to it: the UNEQUIP button of
// a row and EquipReason.
constexpr const char* DeliveryOnTheWay = "A delivery for this slot is on the way.";

std::string Upper(std::string_view s) { return Core::InvariantUpper(s); }
std::string Lower(std::string_view s) { return Core::InvariantLower(s); }

}  // namespace

// Works out the troop's block reason once and hands it to the rows and to the selected item, so
// both refuse for the same cause. The rows come first because a click there changes view.GearSlot,
// and the hint below then already names the new slot. The item was picked by the caller: a slot
// click clears view.SelectedItemId, but this call still draws the item it was given.
void EquipSlots::Draw(ScreenContext& ctx, GearSection& view, const TroopRef& troop, const ItemRef& item,
                      bool runnerAvailable) {
  const std::optional<std::string> troopReason = GearRules::TroopBlockReason(*ctx.State(), *troop, runnerAvailable);
  DrawSlotRows(ctx, view, troop, troopReason);
  if (!item.IsNull()) {
    DrawSelected(ctx, troop, item, troopReason);
  } else {
    ctx.Canvas().TextWithin("Choose an item on the right to see it here and equip it to the " +
                                Lower(ZivurUvuv::SlotName(view.GearSlot)) + ".",
                            353, 560, C::Dim, 1, 470);
  }
  DrawCompanyControls(ctx);
}

// Draws one row per catalogue slot and handles two clicks on it: the row itself opens the slot,
// and UNEQUIP sends an order for what is worn there.
void EquipSlots::DrawSlotRows(ScreenContext& ctx, GearSection& view, const TroopRef& troop,
                              const std::optional<std::string>& troopReason) {
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  const auto& slots = Quorvane::Content::EquipmentContent::Slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::string& slot = slots[i];
    // Rows are 62 high and 70 apart. The fourth (i = 3) covers 480 to 542, which keeps it clear of
    // the selected item's name at 560; a taller row or a fifth slot would run into it.
    const int y = 270 + 70 * static_cast<int>(i);
    const ItemRef worn = GearRules::WornIn(state, troop->Id(), slot);
    ctx.Control("gear.slot." + slot, {353, y, 350, 62});
    // The button has no label of its own, as the texts below are drawn over it. Scroll and
    // selection belong to the list of the old slot, so a change of slot resets both; a click on
    // the slot already open leaves them alone.
    if (c.Button("", 353, y, 350, 62, true, slot == view.GearSlot) && slot != view.GearSlot) {
      view.GearSlot = slot;
      view.GearScroll = 0;
      view.SelectedItemId.clear();
    }
    c.Text(Upper(ZivurUvuv::SlotName(slot)), 365, y + 7, C::Accent, 1);
    // An empty slot has nothing to describe or take off, so the row ends here and gets no UNEQUIP
    // control.
    if (worn.IsNull()) {
      c.TextWithin("Empty", 365, y + 23, C::Dim, 2, 270);
      continue;
    }
    const bool functional = worn->Functional();
    c.TextWithin(ZivurUvuv::GearName(worn->TemplateId), 365, y + 23, functional ? C::Ink : C::Danger, 2, 270);
    std::string summary =
        Format(worn->Durability, "0") + "% durability / " + Format(worn->PermanentWear, "0") + "% wear";
    const auto stats = ZivurUvuv::ItemStats(worn);
    const std::string statText = ZivurUvuv::StatText(stats.Damage, stats.Armor, stats.Production, false);
    if (!statText.empty()) summary += " / " + statText;
    c.TextWithin(summary, 365, y + 42, functional ? C::Dim : C::Danger, 1, 330);
    // The icon is optional: without the art store or without a sprite for this template the row
    // keeps its texts and button.
    if (c.Art) {
      if (const auto* icon = c.Art->Sprite("equipment/" + worn->TemplateId.Get() + ".png", 34)) {
        c.Sprite(icon, {672.0f, static_cast<float>(y + 52)}, 1.0f, std::nullopt, false);
      }
    }
    // A delivery to this very slot takes precedence over the troop's general reason here. Either
    // one disables the button and is also passed along as its explanation.
    const bool pending = GearRules::DeliveryPending(state, troop->Id(), slot);
    const std::optional<std::string> reason = pending ? std::optional<std::string>(DeliveryOnTheWay) : troopReason;
    ctx.Control("gear.slot." + slot + ".unequip", {713, y + 13, 110, 36});
    if (ctx.Btn("UNEQUIP", 713, y + 13, 110, !reason, false, false, reason)) {
      ctx.Command("unequip", troop->Id(), slot + ctx.RouteSuffix());
    }
  }
}

// Returns the first reason that applies, so the order of the tests decides what the player reads:
// troop, delivery, custody, wear, catalogue, job, hands. The target is the slot of the item's
// template, not the slot open in the view. DrawSelected enables EQUIP only when nothing is
// returned.
std::optional<std::string> EquipSlots::EquipReason(ScreenContext& ctx, const TroopRef& troop, const ItemRef& item,
                                                   const std::optional<std::string>& troopReason) {
  if (troopReason) return troopReason;
  const auto* tmpl = GearRules::Template(item->TemplateId.Get());
  // The template may still be null at this point, since the catalogue test comes further down;
  // without the guard an unknown item would be dereferenced here.
  if (tmpl != nullptr && GearRules::DeliveryPending(*ctx.State(), troop->Id(), tmpl->Slot)) return DeliveryOnTheWay;
  if (item->Location() != "HomeDepot") return "Only items at the home depot can be equipped.";
  if (item->PermanentWear >= 100) return "Permanently worn out.";
  // The server may send an item this client's catalogue does not know: it
  // stays listed, but nothing here can say where it goes.
  if (tmpl == nullptr) return "This item is not in the catalogue.";
  // From here on the template is used without a guard, so the job and placement tests must stay
  // below the catalogue test.
  if (!EquipmentSystem::CompatibleJob(*tmpl, troop->JobId)) {
    return "Not usable by a " + Lower(ZivurUvuv::JobName(troop->JobId.Get())) + ".";
  }
  if (!ctx.CanPlaceGear(item, troop, tmpl->Slot)) return "A two-handed weapon needs the off hand free.";
  return std::nullopt;
}

// Subtracts the worn item's stats from the candidate's, so a positive figure means a gain: damage
// 12 against a worn 9 gives 3. Without a template the slot is unknown and there is no line.
std::optional<EquipSlots::Comparison> EquipSlots::Compare(ScreenContext& ctx, const TroopRef& troop,
                                                          const ItemRef& item) {
  const auto* tmpl = GearRules::Template(item->TemplateId.Get());
  if (tmpl == nullptr) return std::nullopt;
  // The item's own id is excluded, so an item the troop already wears is not compared with itself.
  const ItemRef worn = GearRules::WornIn(*ctx.State(), troop->Id(), tmpl->Slot, item->Id.Get());
  if (worn.IsNull()) return std::nullopt;
  const auto s = ZivurUvuv::ItemStats(item);
  const auto w = ZivurUvuv::ItemStats(worn);
  const std::string d = ZivurUvuv::StatText(s.Damage - w.Damage, s.Armor - w.Armor, s.Production - w.Production, true);
  Comparison line;
  line.Text = "Against worn " + ZivurUvuv::GearName(worn->TemplateId) + ": " + (d.empty() ? "no stat change" : d);
  // A single loss colours the whole line as a danger, even when another stat rises: 3 more damage
  // with 1 less armor is still Danger. The search runs on the stat text alone, because a hyphen in
  // the worn item's name would otherwise count as a loss.
  line.Colour = d.find('-') != std::string::npos ? C::Danger : !d.empty() ? C::Good : C::Dim;
  return line;
}

// Every line has a fixed height on the panel, so a line left out leaves a gap and the ones below
// do not move. The template can be null for an item the catalogue does not know; reach and two
// hands are then left out, and EquipReason is sure to give a reason, which disables EQUIP.
void EquipSlots::DrawSelected(ScreenContext& ctx, const TroopRef& troop, const ItemRef& item,
                              const std::optional<std::string>& troopReason) {
  auto& c = ctx.Canvas();
  const auto* tmpl = GearRules::Template(item->TemplateId.Get());
  const bool exceptional = ctx.Exceptional(item);
  c.TextWithin(ZivurUvuv::ItemName(item), 353, 560, exceptional ? C::Accent : C::Ink, 2, 470);

  std::string condition = ctx.Custody(item) + " / quality " + Core::ToText(item->Quality) +
                          (exceptional ? " / exceptional" : "") + " / " + Format(item->Durability, "0");
  // Durability reads as a percentage only while the maximum is 100. With 80 left, a maximum of 100
  // gives "80%", and a maximum of 92.5 gives "80 of 92.5".
  condition += item->MaxDurability == 100 ? std::string("%") : " of " + Format(item->MaxDurability, "0.#");
  condition += " durability / " + Format(item->PermanentWear, "0") + "% wear";
  c.TextWithin(condition, 353, 588, C::Dim, 1, 470);

  const auto s = ZivurUvuv::ItemStats(item);
  std::string statLine;
  const std::string statText = ZivurUvuv::StatText(s.Damage, s.Armor, s.Production, false);
  if (!statText.empty()) statLine += statText + " / ";
  if (tmpl != nullptr && tmpl->Range > 1) statLine += "reach " + Format(tmpl->Range, "0") + " / ";
  statLine += "weight " + Format(EquipmentSystem::ItemWeight(*item), "0.##");
  if (tmpl != nullptr && tmpl->TwoHanded) statLine += " / two hands";
  // Handling is stored as a fraction: 0.05 is shown as "handling +5%".
  if (item->Handling != 0) statLine += " / handling +" + Format(item->Handling * 100, "0.#") + "%";
  // The format has a positive and a negative part, so the sign comes from the number: 0.5 reads
  // "+0.50" and -0.25 reads "-0.25".
  if (item->Protection != 0) statLine += " / protection " + Format(item->Protection, "+0.00;-0.00");
  c.TextWithin(statLine, 353, 608, C::Ink, 1, 470);

  if (const auto comparison = Compare(ctx, troop, item)) {
    c.TextWithin(comparison->Text, 353, 628, comparison->Colour, 1, 470);
  }
  c.TextWithin("Affixes: " + Quorvane::Engine::PixelCanvas::Readable(ZivurUvuv::AffixText(item)), 353, 648,
               item->Affixes.empty() ? C::Dim : C::Good, 1, 470);

  const std::optional<std::string> reason = EquipReason(ctx, troop, item, troopReason);
  const std::string slot = tmpl != nullptr ? tmpl->Slot : std::string();
  ctx.Control("gear.equip", {353, 672, 260, 36});
  if (ctx.Btn("EQUIP TO " + Upper(ZivurUvuv::SlotName(slot)), 353, 672, 260, !reason, false, false, reason, !reason)) {
    // The order names the item, and its argument joins troop and slot with a colon before the
    // route suffix is added.
    ctx.Command("equip", item->Id, troop->Id().Get() + ":" + slot + ctx.RouteSuffix());
  }
  DrawRepair(ctx, item);
}

// Offers a repair only for an item at the home depot whose maximum durability is above its
// unpatched durability. The negated comparison also leaves when either figure is NaN, so no button
// appears for it.
void EquipSlots::DrawRepair(ScreenContext& ctx, const ItemRef& item) {
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  const double unpatched = Domain::AbilitySmithing::UnpatchedDurability(state, *item);
  if (item->Location() != "HomeDepot" || !(item->MaxDurability > unpatched)) return;
  // Priced on the unpatched figure, not on the durability shown above: a maximum of 100 with 63
  // unpatched lacks 37, a tenth is 3.7, and the cost is 4 gold.
  const Decimal cost = GearRules::RepairCost(item->MaxDurability - unpatched);
  bool artisan = false;
  // One living repair artisan is enough for the preview line, so the search stops at the first.
  for (const auto& troop : state.Troops) {
    if (troop->Health > 0 && troop->JobId == "repair-artisan") {
      artisan = true;
      break;
    }
  }
  if (item->PermanentWear < 100 && artisan) {
    c.TextWithin(Domain::AbilitySmithing::Describe(Domain::AbilitySmithing::Preview(ctx.ShownTick(), state, *item)),
                 353, 710, C::Dim, 1, 470);
  }
  // The gold must lie in the home depot. RepairCost is at least 1, so a depot with no gold entry
  // cannot pay for any repair.
  const bool allowed =
      state.Phase != "Defeated" && item->PermanentWear < 100 && state.Depot.GetOr("gold", Decimal()) >= cost;
  ctx.Control("gear.repair", {623, 672, 200, 36});
  if (ctx.Btn("REPAIR (" + Format(cost, "0") + " GOLD)", 623, 672, 200, allowed, false, false,
              std::string("Needs gold at the home depot; permanently worn gear cannot be repaired."))) {
    ctx.Command("repair", item->Id);
  }
}

// These controls belong to the company and are drawn whether or not an item is selected. The route
// is a choice kept on this side, while the other two send orders.
void EquipSlots::DrawCompanyControls(ScreenContext& ctx) {
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  const bool defeated = state.Phase == "Defeated";
  if (state.Zone > 0) {
    // A reference into the context: flipping it below changes the stored choice at once, with no
    // order sent.
    bool& offRoad = ctx.SwapOffRoad();
    ctx.Control("gear.route", {353, 720, 180, 28});
    if (c.Button(offRoad ? "ROUTE: OFF-ROAD" : "ROUTE: ROAD", 353, 720, 180, 28, true, offRoad)) offRoad = !offRoad;
    ctx.Info(541, 724,
             "Forward swaps are carried by a supply runner. Off-road is slower but less exposed to interception.");
  }
  const bool rapid = state.Equipment->Smithing->RapidService;
  ctx.Control("gear.rapid", {575, 720, 120, 28});
  // The label shows the state and the click asks for its opposite. Nothing is changed here; the
  // label turns once the shown state carries the new value.
  if (c.Button(rapid ? "RAPID: ON" : "RAPID: OFF", 575, 720, 120, 28, !defeated, rapid)) {
    ctx.Command("smithing-permission", {}, rapid ? "rapid-service:off" : "rapid-service:on");
  }
  ctx.Tip({575, 720, 120, 28},
          std::string("Rapid service: repairs finish faster but add extra permanent wear. Applies to every repair "
                      "artisan while allowed."));
  const Decimal allowance = state.Equipment->Smithing->ExtraIronAllowance;
  // Any remainder above zero counts as granted, so with 2.5 left the button reads "INPUTS: 2.5"
  // and a click withdraws it instead of topping it up to 5.
  const bool granted = allowance > Decimal(0);
  ctx.Control("gear.inputs", {703, 720, 120, 28});
  if (c.Button(granted ? "INPUTS: " + Format(allowance, "0.#") : std::string("INPUTS: NONE"), 703, 720, 120, 28,
               !defeated, granted)) {
    ctx.Command("smithing-permission", {}, granted ? "extra-inputs:0:0" : "extra-inputs:5:5");
  }
  ctx.Tip({703, 720, 120, 28},
          std::string("Extra inputs: an allowance of 5 timber and 5 iron that techniques such as Long forging and "
                      "Reinforce seams may spend, shared by all smiths. Click again to withdraw what remains."));
  GearSection::DrawGearQueue(ctx, 353, 760, 2);
}

}  // namespace Brindlemoor
