// The loadout panel of the ABILITIES section, beside the technique list: three
// active and two passive slots, the techniques still ready to slot, and the
// editor of a slotted active's standing order.
//
// An order change always sends the whole order: the fields shown (the stored
// order, or the default one while none is stored) with exactly one replaced,
// as the JSON of AbilityOrderPayload:
//   {"abilityId":..,"enabled":..,"priority":..,"trigger":..,"target":..,"friendlyFire":..}
//
// Default order of a technique without one: on, priority 50, the technique's
// own trigger, the nearest target, allies spared.
#include <algorithm>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/AbilitiesSection.h"
#include "Brindlemoor/json/ClientJson.h"
#include "Brindlemoor/json/OrderPayloads.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/AbilityArea.h"
#include "Quorvane.Domain/AbilitySystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Content = Quorvane::Content;
namespace Domain = Quorvane::Domain;
using C = ZivurUvuvConstants;
using AbilityDefinition = Content::AbilityDefinition;
using JobCurriculum = Content::JobCurriculum;

// Returns a copy, so the caller can use it as the base of a change without touching the state.
Domain::AbilityOrder ShownOrder(const Domain::TroopState& troop, const AbilityDefinition& d) {
  // An entry can exist and still be null. It counts as no stored order, and dereferencing it would
  // fail.
  if (const auto* stored = troop.Abilities->Orders.TryGet(d.Id); stored != nullptr && !stored->IsNull()) {
    return **stored;
  }
  Domain::AbilityOrder order;
  order.Enabled = true;
  order.Priority = 50;
  order.Trigger = d.Trigger;
  order.Target = "nearest";
  order.FriendlyFire = false;
  return order;
}

// Merges one change into a full order: a field set in change wins, the others come from current.
// With priority 50 stored and a change to 60, the JSON carries 60 next to the unchanged switch,
// trigger, target and friendly fire.
std::string AbilityOrderValue(std::string_view abilityId, const Domain::AbilityOrder& current,
                              const AbilityOrderChange& change) {
  const AbilityOrderPayload payload(
      Core::Text(abilityId), change.Enabled.value_or(current.Enabled), change.Priority.value_or(current.Priority),
      change.Trigger ? Core::Text(*change.Trigger) : current.Trigger,
      change.Target ? Core::Text(*change.Target) : current.Target, change.FriendlyFire.value_or(current.FriendlyFire));
  return ClientJson::Default().AbilityOrderPayload().Write(payload);
}

// Explains an empty slot. The special text appears only if the job's basic technique of this kind
// is in the catalogue but marked unsupported. A missing curriculum, an empty id or an unknown
// technique gets the general advice.
std::string EmptySlotTip(const JobCurriculum* curriculum, bool active) {
  if (curriculum != nullptr) {
    const std::string& basic = active ? curriculum->BasicActiveId : curriculum->BasicPassiveId;
    const AbilityDefinition* d = basic.empty() ? nullptr : Content::AbilityContent::Abilities().TryGet(basic);
    if (d != nullptr && !d->Supported) {
      return "The course " + std::string(active ? "active" : "passive") + ", " + d->Name +
             ", is not in the game yet, so this slot starts empty.";
    }
  }
  return "Select a learned technique on the left and choose Slot.";
}

// current has to be the complete order on screen, since fields the change leaves open are sent
// from it.
void AbilitiesSection::SendAbilityOrder(ScreenContext& ctx, const Domain::TroopState& troop, std::string_view abilityId,
                                        const Domain::AbilityOrder& current, const AbilityOrderChange& change) {
  ctx.Command("ability-order", troop.Id(), AbilityOrderValue(abilityId, current, change));
}

bool AbilitiesSection::OrderChip(ScreenContext& ctx, std::string_view label, int x, int y, int width, bool chosen) {
  const bool enabled = !ctx.OrderPending() && ctx.Online();
  // The button has to stay on the left of the test: it draws the chip, and with !chosen first the
  // chosen chip would not be drawn. A click on the chosen chip reports false, so the same order is
  // not sent again.
  return ctx.Canvas().Button(label, x, y, width, 30, enabled, chosen) && !chosen;
}

// Draws from top to bottom: the five slots, the line of techniques ready to slot, then the order
// editor. A click on a slot sets SelectedAbility before the editor reads it, so the editor follows
// in the same pass.
void AbilitiesSection::DrawLoadout(ScreenContext& ctx, const TroopRef& troop,
                                   const std::vector<const AbilityDefinition*>& curriculum) {
  auto& c = ctx.Canvas();
  const Domain::TroopState& t = *troop;
  const Domain::AbilityState& a = *t.Abilities;
  c.Text("LOADOUT: 3 ACTIVE + 2 PASSIVE", 853, 314, C::Accent, 1);
  ctx.Info(1110, 309,
           "Slotted actives fire automatically by their order below; passives are always on. Loadouts change only "
           "while the squad is out of combat.");
  const JobCurriculum* own = Content::AbilityContent::Curricula().TryGet(t.JobId.Get());

  // One loop covers both kinds. i = 4 is the second passive: index 1, label "P2", y = 342 + 45 * 4
  // = 522.
  for (int i = 0; i < 5; ++i) {
    const bool active = i < 3;
    const int index = active ? i : i - 3;
    const Core::List<Core::Text>& list = active ? a.Active : a.Passive;
    // A null entry of the server's list holds no technique: the slot is empty.
    const std::string id =
        static_cast<std::size_t>(index) < list.Count() ? list[static_cast<std::size_t>(index)].Get() : std::string();
    const bool filled = !id.empty();
    const int y = 342 + 45 * i;
    const std::string label = std::string(active ? "A" : "P") + Core::Format(index + 1, "0") + "  " +
                              (filled ? AbilityName(id) : std::string("Empty"));
    // Without the first filled, an empty slot would light up while SelectedAbility is empty. The
    // second keeps a click on an empty slot from clearing the selection, and it stands after the
    // button so that the slot is drawn either way.
    if (c.Button(label, 853, y, 465, 35, true, filled && id == SelectedAbility) && filled) SelectedAbility = id;
    if (filled) {
      AbilityIcon(c, id, 1294, y + 17, 30);
      // A cooldown entry can outlast its tick, so only one still ahead of the shown tick gets a
      // text.
      if (const std::int64_t* ready = a.Cooldowns.TryGet(id); ready != nullptr && *ready > ctx.ShownTick()) {
        c.Text("Cooldown " + ctx.Remaining(*ready), 1170, y + 12, C::Dim, 1);
      }
    } else {
      ctx.Tip({853, y, 465, 35}, EmptySlotTip(own, active));
    }
  }

  // The names stop once the line is past its width: the canvas cuts it there
  // the same, and a full curriculum would make that cut slow.
  std::string ready;
  bool any = false;
  for (const AbilityDefinition* d : curriculum) {
    // Ready means the technique is supported, known to this troop and in neither group of slots.
    if (!d->Supported || !a.Known.Contains(Core::Text(d->Id)) || InSlots(a.Active, d->Id) ||
        InSlots(a.Passive, d->Id)) {
      continue;
    }
    ready += (any ? ", " : "Ready to slot: ") + d->Name;
    any = true;
    // Measured after the name is added, so the line ends just past 465 px and TextWithin has
    // something to cut.
    if (c.TextWidth(ready, 1, C::Good) > 465) break;
  }
  if (any) {
    c.TextWithin(ready, 853, 568, C::Good, 1, 465);
  } else {
    c.TextWithin("Learn more techniques to fill empty slots.", 853, 568, C::Dim, 1, 465);
  }

  // SelectedAbility may name a passive, a technique that is not slotted, or nothing in the
  // catalogue. The editor opens only for an active that sits in a slot now.
  const AbilityDefinition* d = Content::AbilityContent::Abilities().TryGet(SelectedAbility);
  if (d == nullptr || d->Kind != "Active" || !InSlots(a.Active, d->Id)) {
    c.TextWithin("Select a slotted active to set when it fires and whom it targets.", 853, 604, C::Dim, 1, 465);
    return;
  }

  // The controls below all show this one copy and send it with their own field replaced, so what
  // is sent matches what the player saw.
  const Domain::AbilityOrder o = ShownOrder(t, *d);
  c.Text("AUTOMATIC ORDER: " + Core::InvariantUpper(d->Name), 853, 598, C::Accent, 1);
  if (ctx.Btn(o.Enabled ? "ON" : "OFF", 853, 616, 100, true, o.Enabled)) {
    SendAbilityOrder(ctx, t, d->Id, o, AbilityOrderChange::OfEnabled(!o.Enabled));
  }
  c.Text("Priority", 975, 629, C::Dim, 1);
  ctx.Tip({975, 620, 60, 24}, "When several slotted actives are ready, the lower number fires first.");
  if (ctx.Btn("-", 1045, 616, 48, o.Priority > 0)) {
    // Steps of ten stop at the ends of 0 to 100: from 5 the minus gives 0, from 95 the plus gives
    // 100. At an end the button is disabled, so no order without a change goes out.
    SendAbilityOrder(ctx, t, d->Id, o, AbilityOrderChange::OfPriority(std::max(o.Priority - 10, 0)));
  }
  c.Text(Core::Format(o.Priority, "0"), 1110, 629, C::Ink, 1);
  if (ctx.Btn("+", 1145, 616, 48, o.Priority < 100)) {
    SendAbilityOrder(ctx, t, d->Id, o, AbilityOrderChange::OfPriority(std::min(o.Priority + 10, 100)));
  }
  // The friendly-fire switch appears only for effects that use it. For the others the flag still
  // travels along unchanged in each order.
  if (Domain::AbilityArea::UsesFriendlyFire(d->Effect)) {
    ctx.Tip({1203, 616, 115, 36},
            o.FriendlyFire
                ? "Fires even with allies inside the area; each ally inside takes " + Core::Format(0.5, "0%") +
                      " of the hit through their own armor. Click to hold fire."
                : std::string("Holds fire while an ally stands inside the area. Click to accept friendly fire "
                              "for more launches."));
    if (ctx.Btn(o.FriendlyFire ? "RISK ALLIES" : "HOLD FIRE", 1203, 616, 115, true, o.FriendlyFire, o.FriendlyFire)) {
      SendAbilityOrder(ctx, t, d->Id, o, AbilityOrderChange::OfFriendlyFire(!o.FriendlyFire));
    }
  }

  c.Text("WHEN", 853, 660, C::Dim, 1);
  const std::vector<std::string>& triggers = Domain::AbilitySystem::Triggers();
  // Three chips to a row. k = 4 falls in column 1 of row 1: x = 853 + 156 = 1009, y = 676 + 34 =
  // 710. A third row would start at y 744 and run into the TARGET heading at 750.
  for (std::size_t k = 0; k < triggers.size(); ++k) {
    const int x = 853 + 156 * static_cast<int>(k % 3);
    const int y = 676 + 34 * static_cast<int>(k / 3);
    if (OrderChip(ctx, TriggerName(triggers[k]), x, y, 150, o.Trigger == triggers[k])) {
      SendAbilityOrder(ctx, t, d->Id, o, AbilityOrderChange::OfTrigger(triggers[k]));
    }
  }
  c.Text("TARGET", 853, 750, C::Dim, 1);
  const std::vector<std::string>& targets = Domain::AbilitySystem::Targets();
  // The targets do not wrap. Three chips of 150 px fill 853 to 1315, and a fourth would start at
  // 1321, past the panel's right edge at 1318.
  for (std::size_t k = 0; k < targets.size(); ++k) {
    if (OrderChip(ctx, TargetName(targets[k]), 853 + 156 * static_cast<int>(k), 766, 150, o.Target == targets[k])) {
      SendAbilityOrder(ctx, t, d->Id, o, AbilityOrderChange::OfTarget(targets[k]));
    }
  }
}

}  // namespace Brindlemoor
