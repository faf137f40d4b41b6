// The dossier's GEAR section: the frame of the two views, the gear list with
// its wheel scrolling, and the equipment work in progress.
#include "Brindlemoor/company/GearSection.h"

#include <algorithm>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/EquipSlots.h"
#include "Brindlemoor/company/GearRules.h"
#include "Brindlemoor/company/GearTradePanel.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/CraftRecipeContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/AbilitySmithing.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/LogisticsSystem.h"
#include "Quorvane.Domain/MedicalLogisticsSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Core::Format;
using Core::ToText;
using Domain::EquipmentSystem;
using C = ZivurUvuvConstants;

namespace {

// The rows of the list lie at section x >= 850 and game-area y 323 .. 803.
constexpr int ListLeft = 850;
constexpr int ListTop = 323;
// Ten rows of 48 px from the top: 323 + 10 * 48 = 803. The numbers repeat Rows and the row pitch
// used in DrawGearList, so a change there has to be carried over here or the wheel answers over
// the wrong area.
constexpr int ListBottom = 803;

}  // namespace

// Looks for one troop that passes all the tests and stops at the first. The plain field tests come
// first, and the scans of shipments and the questions to the other systems run only for troops
// that passed them. With no troops the answer is false.
bool GearSection::RunnerAvailable(const Domain::CompanyState& state, std::int64_t shownTick) {
  for (const auto& troop : state.Troops) {
    const Domain::TroopState& t = *troop;
    if (!(t.Health > 0) || t.JobId != "supply-runner" || t.Cell >= 0 || t.Assignment != "idle") continue;
    if (!t.TrainingJobId.IsNullOrEmpty() || t.TourUntilTick != 0 || !t.Progression->Course.IsNull()) continue;
    // A ready tick equal to the shown tick already counts as ready.
    if (t.Abilities->ActionReadyTick > shownTick) continue;
    const bool shipping = std::any_of(state.Shipments.begin(), state.Shipments.end(),
                                      [&](const auto& s) { return s->RunnerId == t.Id(); });
    if (shipping || EquipmentSystem::IsBusy(*state.Equipment, t.Id())) continue;
    if (Domain::MedicalLogisticsSystem::IsBusy(state, t.Id())) continue;
    // The frame decides last. A free runner without one does not end the search, as a later troop
    // may still qualify.
    if (Domain::LogisticsSystem::HasFrame(state, t.Id())) return true;
  }
  return false;
}

// Drawing and input happen in one pass: a tab or button reports its click while it is drawn, and
// the code after it already sees the new value. The title comes before the tabs, so after a switch
// it changes one draw later, while the panel below changes at once.
void GearSection::Draw(ScreenContext& ctx) {
  if (ctx.State().IsNull()) return;
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  ItemRef item;
  // The selection is kept as an id and looked up again on each draw, so no reference to an item
  // outlives the state it came from.
  for (const auto& candidate : state.Equipment->Items) {
    if (candidate->Id == SelectedItemId) {
      item = candidate;
      break;
    }
  }
  // An id that no longer matches an owned item is dropped here. The panels then get a null item,
  // which they have to accept.
  if (item.IsNull()) SelectedItemId.clear();
  const bool runner = RunnerAvailable(state, ctx.ShownTick());
  const TroopRef troop = ctx.Selected();

  std::string title = "COMPANY GEAR";
  if (!GearTrade) title = troop.IsNull() || troop->Name.IsNullOrEmpty() ? "SELECT A TROOP" : troop->Name.Get();
  c.TextWithin(title, 353, 232, C::Accent, 2, 240);
  ctx.Control("gear.tab.equip", {600, 225, 110, 32});
  if (c.Tab("EQUIP", 600, 225, 110, 32, !GearTrade)) {
    GearTrade = false;
    // The two views list different items, so an old first row would mean nothing in the new list.
    GearScroll = 0;
  }
  ctx.Control("gear.tab.trade", {720, 225, 110, 32});
  if (c.Tab("TRADE", 720, 225, 110, 32, GearTrade)) {
    GearTrade = true;
    GearScroll = 0;
  }

  if (GearTrade) {
    GearTradePanel::DrawGearTrade(ctx, *this, item, runner);
    GearTradePanel::DrawSupplier(ctx, *this, item, runner);
  } else if (!troop.IsNull()) {
    EquipSlots::Draw(ctx, *this, troop, item, runner);
  }
  // The list comes after the panels, so a click on a row changes SelectedItemId too late for this
  // pass. The panels act on the new item from the next draw.
  DrawGearList(ctx, troop);
}

// Filters the items, gives each a sort key, sorts, then strips the keys. Scroll and DrawGearList
// both call it, so the wheel's limit and the rows on screen come from the same rules. It reads the
// state unchecked: Draw and Scroll test it for null first.
std::vector<GearSection::ItemRef> GearSection::GearList(ScreenContext& ctx, const TroopRef& troop) const {
  const Domain::CompanyState& state = *ctx.State();
  struct Row {
    ItemRef Item;
    int Key;
  };
  std::vector<Row> rows;
  rows.reserve(state.Equipment->Items.Count());
  const bool candidatesOnly = !AllGear && !GearTrade;
  for (const auto& item : state.Equipment->Items) {
    if (candidatesOnly) {
      // A template missing from the catalogue has no known slot, so its item cannot be a
      // candidate. The ALL and TRADE lists skip this filter and still show it.
      const auto* tmpl = GearRules::Template(item->TemplateId.Get());
      if (tmpl == nullptr || tmpl->Slot != GearSlot) continue;
      // Without a selected troop only the slot filters. Gear worn by another troop stays in the
      // list.
      if (!troop.IsNull() && (!EquipmentSystem::CompatibleJob(*tmpl, troop->JobId) || item->TroopId() == troop->Id()))
        continue;
    }
    // The key is computed for GearSlot in the ALL and TRADE lists too. With "main-hand" chosen, a
    // home-depot item for another slot therefore gets 1, even if the troop could wear it there.
    // Without a troop nothing gets 0.
    const int key = ctx.CanPlaceGear(item, troop, GearSlot) ? 0 : item->Location() == "HomeDepot" ? 1 : 2;
    rows.push_back({item, key});
  }
  // The key outweighs wear: a placeable item with wear 40 stands before another home-depot item
  // with wear 3. The id settles equal wear, so the order does not depend on the order of the
  // state's items and rows do not jump between draws.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    if (a.Key != b.Key) return a.Key < b.Key;
    const int wear = GearRules::CompareDouble(a.Item->PermanentWear, b.Item->PermanentWear);
    if (wear != 0) return wear < 0;
    return Core::OrdinalCompare(a.Item->Id.Get(), b.Item->Id.Get()) < 0;
  });
  std::vector<ItemRef> list;
  list.reserve(rows.size());
  for (Row& row : rows) list.push_back(std::move(row.Item));
  return list;
}

// Moves the list one row per call. Only the sign of the wheel counts, not its size.
void GearSection::Scroll(ScreenContext& ctx, int wheel) {
  if (ctx.Tab() != GameTab::Gear || wheel == 0 || ctx.State().IsNull()) return;
  auto& c = ctx.Canvas();
  const Quorvane::Engine::Point p = c.Pointer - c.Offset;
  if (p.X < ListLeft || p.Y < ListTop || p.Y > ListBottom) return;
  const int n = static_cast<int>(GearList(ctx, ctx.Selected()).size());
  // A positive wheel moves towards the start. With 13 items the first row can be 0 to 3, so a
  // further step down at 3 stays at 3. With ten or fewer the limit is 0 and the list does not
  // move.
  GearScroll = std::clamp(GearScroll - (wheel > 0 ? 1 : -1), 0, std::max(0, n - Rows));
}

void GearSection::DrawGearList(ScreenContext& ctx, const TroopRef& troop) {
  auto& c = ctx.Canvas();
  const std::vector<ItemRef> list = GearList(ctx, troop);
  const int n = static_cast<int>(list.size());
  // The list can shrink without the wheel being touched, for instance when another slot is chosen.
  // If 14 items become 11, a first row of 4 is pulled back to 1, so the ten rows stay filled.
  GearScroll = std::clamp(GearScroll, 0, std::max(0, n - Rows));

  const std::string slotName = ZivurUvuv::SlotName(GearSlot);
  const std::string header = GearTrade ? "OWNED GEAR"
                             : AllGear ? "ALL OWNED GEAR"
                                       : "FOR " + Core::InvariantUpper(slotName);
  c.Text(header, 853, 235, C::Accent, 2);
  // The trade list shows all gear whatever AllGear says, so the switch is left out there. AllGear
  // keeps its value for the return to the equipment view.
  if (!GearTrade) {
    ctx.Control("gear.list.this-slot", {1100, 225, 105, 30});
    if (c.Tab("THIS SLOT", 1100, 225, 105, 30, !AllGear)) {
      // The list for this pass is already built, so the new choice shows on the next draw. Until
      // then row 0 of the old list is still a valid start.
      AllGear = false;
      GearScroll = 0;
    }
    ctx.Control("gear.list.all", {1213, 225, 105, 30});
    if (c.Tab("ALL", 1213, 225, 105, 30, AllGear)) {
      AllGear = true;
      GearScroll = 0;
    }
  }
  // With 23 items and a first row of 5 this reads "6-15 of 23, scroll for more". GearScroll counts
  // from 0, the text from 1.
  const std::string count = n <= Rows ? ToText(n) + " item" + (n == 1 ? "" : "s")
                                      : ToText(GearScroll + 1) + "-" + ToText(std::min(GearScroll + Rows, n)) + " of " +
                                            ToText(n) + ", scroll for more";
  c.Text(count, 853, 260, C::Dim, 1);

  // k is the place on screen and GearScroll + k the place in the list. Row 3 lies at y 279 + 48 *
  // 3 = 423.
  for (int k = 0; k < Rows && GearScroll + k < n; ++k) {
    const ItemRef& item = list[static_cast<std::size_t>(GearScroll + k)];
    const int y = 279 + 48 * k;
    const auto* tmpl = GearRules::Template(item->TemplateId.Get());
    // This asks about the item's own slot, where the sort key asks about GearSlot. In the ALL list
    // an item for another slot can thus be marked as placeable although it does not sort first.
    const bool placeable = !GearTrade && tmpl != nullptr && ctx.CanPlaceGear(item, troop, tmpl->Slot);
    ctx.Control("gear.list.row." + ToText(k), {853, y, 465, 44});
    // The button has no label and is drawn first, so the name, details and icon land on top of it.
    if (c.Button("", 853, y, 465, 44, true, item->Id == SelectedItemId)) SelectedItemId = item->Id.Get();
    const bool exceptional = ctx.Exceptional(item);
    c.TextWithin(ZivurUvuv::ItemName(item) + (exceptional ? " / EXCEPTIONAL" : ""), 865, y + 6,
                 !item->Functional() ? C::Danger
                 : exceptional       ? C::Accent
                                     : C::Ink,
                 1, 380);
    // Builds a line such as "Home depot / Q12 / 2 affixes / 87% / 1.2 damage". Parts with nothing
    // to say are left out together with their separator.
    std::string detail = ctx.Custody(item) + " / Q" + ToText(item->Quality);
    const std::size_t affixes = item->Affixes.Count();
    if (affixes >= 1) detail += " / " + ToText(affixes) + " affix" + (affixes == 1 ? "" : "es");
    detail += " / " + Format(item->Durability, "0") + "%";
    const auto stats = ZivurUvuv::ItemStats(item);
    const std::string statText = ZivurUvuv::StatText(stats.Damage, stats.Armor, stats.Production, false);
    if (!statText.empty()) detail += " / " + statText;
    // Explains a refusal only for gear lying at home, since elsewhere the custody text already
    // tells why. The job is tested before wear, so an item failing both shows only the job.
    if (!placeable && !GearTrade && !troop.IsNull() && item->Location() == "HomeDepot") {
      if (tmpl != nullptr && !EquipmentSystem::CompatibleJob(*tmpl, troop->JobId)) {
        detail += " / not for this job";
      } else if (item->PermanentWear >= 100) {
        detail += " / worn out";
      }
    }
    c.TextWithin(detail, 865, y + 25, placeable ? C::Good : C::Dim, 1, 380);
    if (c.Art) {
      if (const auto* icon = c.Art->Sprite("equipment/" + item->TemplateId.Get() + ".png", 30)) {
        c.Sprite(icon, {1296.0f, static_cast<float>(y + 40)}, 1.0f, std::nullopt, false);
      }
    }
  }
  if (n == 0) {
    c.TextWithin(GearTrade || AllGear ? std::string("The company owns no gear.")
                                      : "No other owned gear for this job fits the " + Core::InvariantLower(slotName) +
                                            ". A smith can craft some, or buy it in Trade.",
                 853, 287, C::Dim, 1, 465);
  }
}

// Crafts come first, then repairs, then deliveries. DrawGearQueue cuts from the end, so deliveries
// are the first to disappear into its count of further lines.
std::vector<std::string> GearSection::GearQueueLines(ScreenContext& ctx) {
  const Domain::CompanyState& state = *ctx.State();
  const auto itemName = [&state](const Core::Text& id) {
    for (const auto& item : state.Equipment->Items) {
      if (item->Id == id) return ZivurUvuv::ItemName(item);
    }
    // Work may name an item that is not among the owned ones. The line then shows the bare id.
    return id.Get();
  };
  std::vector<std::string> lines;
  for (const auto& craft : state.Equipment->Crafts) {
    // A craft without a recipe id is named through its template id.
    std::string line = "Forging " + Quorvane::Content::CraftRecipeContent::Name(
                                        craft->RecipeId.IsNullOrEmpty() ? craft->TemplateId : craft->RecipeId);
    if (const auto* ability = Quorvane::Content::AbilityContent::Abilities().TryGet(craft->Technique.Get())) {
      line += " (" + ability->Name + ": " + Domain::AbilitySmithing::Tradeoff(*ability, *craft) + ")";
    }
    lines.push_back(line + ", done in " + ctx.Remaining(craft->CompletesTick));
  }
  for (const auto& repair : state.Equipment->Repairs) {
    lines.push_back("Repairing " + itemName(repair->ItemId) + ", done in " + ctx.Remaining(repair->CompletesTick));
  }
  for (const auto& delivery : state.Equipment->Deliveries) {
    std::string status;
    // The order of the tests matters: a stranded delivery says so even if it is also marked
    // delivered, and the arrival tick counts only while neither flag is set. An arrival tick of
    // 500 at shown tick 500 is no longer ahead, so the line says it waits for the handoff.
    if (delivery->StrandedAtExchange) {
      status = "waiting at the exchange for recovery";
    } else if (delivery->Delivered) {
      status = "runner returns in " + ctx.Remaining(delivery->ReturnTick);
    } else if (delivery->ArrivalTick > ctx.ShownTick()) {
      status = "arrives in " + ctx.Remaining(delivery->ArrivalTick);
    } else {
      status = "waiting for a safe handoff";
    }
    // TransportNote brings its own leading " / " or is empty, so it is appended without a
    // separator.
    lines.push_back(Core::InvariantLower(ZivurUvuv::Humanize(delivery->Purpose.Get())) + " " +
                    itemName(delivery->ItemId) + ": " + status + ctx.TransportNote(delivery->RunnerId.Get()));
  }
  return lines;
}

void GearSection::DrawGearQueue(ScreenContext& ctx, int x, int y, int maxLines) {
  auto& c = ctx.Canvas();
  const std::vector<std::string> lines = GearQueueLines(ctx);
  // A negative maxLines draws no lines instead of giving a negative count.
  const int shown = std::min(static_cast<int>(lines.size()), std::max(0, maxLines));
  for (int i = 0; i < shown; ++i) c.TextWithin(lines[static_cast<std::size_t>(i)], x, y + 18 * i, C::Good, 1, 470);
  // With five lines and maxLines 2, two lines are drawn at y and y + 18, and "+3 more in progress"
  // at y + 36. A caller needs room for maxLines + 1 lines.
  if (static_cast<int>(lines.size()) > maxLines) {
    c.Text("+" + ToText(static_cast<int>(lines.size()) - maxLines) + " more in progress", x, y + 18 * maxLines, C::Dim,
           1);
  }
}

}  // namespace Brindlemoor
