// The WORK section of a person whose job works through orders: builders and
// supply runners get a short explanation and the way to where their orders
// are given; smiths get the crafting view (recipe list, recipe card, CRAFT,
// QUEUE with its count, the crafts in progress and the queue with its cancel).
//
// CRAFT, the first reason that holds: defeated | "Preparation" | no workshop |
// no functional smith's tools | smith skill below the recipe's | the smith busy
// (assigned, training, on tour, in a course, smithing or delivering) | the
// home depot short of timber, iron or gold.
// QUEUE tests only: defeated | smith skill | 20 or more orders in the company's
// whole work queue.
#include <algorithm>
#include <vector>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/DossierRules.h"
#include "Brindlemoor/company/WorkSection.h"
#include "Quorvane.Content/CraftRecipeContent.h"
#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/WorkQueueState.h"
#include "Quorvane.Domain/WorkQueueSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Content = Quorvane::Content;
namespace Domain = Quorvane::Domain;
using C = ZivurUvuvConstants;

// Draws the WORK section of jobs that run on orders and turns clicks into navigation or commands.
// DrawOrderedWork chooses the text by job id and passes the three smith jobs to DrawCrafting,
// which fetches the recipes for the smith's job, draws the card of the selected one and works out
// separately what blocks CRAFT and QUEUE. PatternBonuses supplies the card's bonus line and
// returns an empty string without bonuses, so that the card gives it no room. RecipeIndex and
// QueueCount live outside the drawing calls and carry the player's choice from one to the next.
std::string WorkSection::PatternBonuses(const Content::CraftRecipe& recipe) {
  std::vector<std::string> parts;
  if (recipe.QualityBonus > 0) parts.push_back("+" + Core::Format(recipe.QualityBonus, "0") + " quality");
  if (recipe.FirstAffixBonus > 0 || recipe.SecondAffixBonus > 0) {
    // A second bonus always prints both numbers, so their positions keep their meaning: 0.1 and
    // 0.05 give "+10%/+5% affix odds", and 0 and 0.05 give "+0%/+5% affix odds".
    if (recipe.SecondAffixBonus > 0) {
      parts.push_back("+" + Core::Format(recipe.FirstAffixBonus * 100, "0") + "%/+" +
                      Core::Format(recipe.SecondAffixBonus * 100, "0") + "% affix odds");
    } else {
      parts.push_back("+" + Core::Format(recipe.FirstAffixBonus * 100, "0") + "% affix odds");
    }
  }
  std::string favours;
  for (const std::string& stat : recipe.FavoredStats) {
    // Finds the first affix in catalogue order that has this stat. The break keeps a stat shared
    // by several affixes from being named more than once, and a stat without an affix adds
    // nothing.
    for (const auto& [id, affix] : Content::EquipmentContent::Affixes()) {
      if (affix.Stat == stat) {
        favours += (favours.empty() ? "" : " & ") + affix.Name;
        break;
      }
    }
  }
  if (!favours.empty()) parts.push_back("favours " + favours);
  if (recipe.MaxDurabilityBonus > 0) {
    parts.push_back("+" + Core::Format(recipe.MaxDurabilityBonus, "0") + " max durability");
  }
  if (parts.empty()) return std::string();
  std::string text = "Pattern: ";
  // The separator goes before every part but the first, as in "Pattern: +5 quality, +10% affix
  // odds".
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? ", " : "") + parts[i];
  return text;
}

void WorkSection::DrawOrderedWork(ScreenContext& ctx, const Domain::TroopState& troop) {
  auto& c = ctx.Canvas();
  // The state is dereferenced here and in DrawCrafting without a test, so the section must not be
  // drawn before a company state exists.
  const Domain::CompanyState& state = *ctx.State();
  c.Text("HOW THIS JOB WORKS", 353, 300, C::Accent, 1);
  const std::string& job = troop.JobId.Get();
  if (job == "builder") {
    c.TextWithin(
        "Builders take construction orders: click an empty plot on the Field or queue a facility in Camp. They wait "
        "idle between orders.",
        353, 324, C::Ink, 1, 900);
    const Domain::ConstructionProject* project = nullptr;
    // Takes the first project that names this builder; any later one is not shown. Null entries
    // are skipped.
    for (const auto& p : state.Construction->Projects) {
      if (!p.IsNull() && p->BuilderId == troop.Id()) {
        project = p.Get();
        break;
      }
    }
    if (project != nullptr) {
      // The facility name is lower-cased because it stands in the middle of a sentence.
      c.TextWithin("Building " + Core::InvariantLower(ZivurUvuv::FacilityName(project->FacilityId.Get())) +
                       " in zone " + Core::Format(project->Zone, "0") + ".",
                   353, 352, C::Good, 1, 900);
    } else {
      c.TextWithin("No construction order.", 353, 352, C::Dim, 1, 900);
    }
    if (c.Button("OPEN CAMP FACILITIES", 353, 380, 260, 34)) {
      Destination to = DossierRules::Go(GameTab::Camp);
      to.Camp = CampView::Facilities;
      ctx.Navigate(to);
    }
    ctx.Control("company.work.open-camp", {353, 380, 260, 34});
  } else if (job == "supply-runner") {
    c.TextWithin(
        "Runners are sent by orders: exchange shipments, gear deliveries, medic refills and forward depot caravans. "
        "They wait idle between trips.",
        353, 324, C::Ink, 1, 900);
    c.TextWithin("Now: " + Quorvane::Engine::PixelCanvas::Readable(ctx.TroopStatus(troop).Text), 353, 352, C::Ink, 1,
                 900);
    if (c.Button("OPEN DEPOTS", 353, 380, 200, 34)) {
      Destination to = DossierRules::Go(GameTab::Camp);
      to.Camp = CampView::Depots;
      ctx.Navigate(to);
    }
    ctx.Control("company.work.open-depots", {353, 380, 200, 34});
    if (c.Button("OPEN MARKET", 565, 380, 200, 34)) {
      Destination to = DossierRules::Go(GameTab::Exchange);
      to.Market = MarketView::Vault;
      ctx.Navigate(to);
    }
    ctx.Control("company.work.open-market", {565, 380, 200, 34});
  } else if (job == "forge-artisan" || job == "weaponsmith" || job == "armorsmith") {
    DrawCrafting(ctx, troop);
  } else {
    c.Text("This job has no standing work assignment.", 353, 324, C::Dim, 1);
  }
}

void WorkSection::DrawCrafting(ScreenContext& ctx, const Domain::TroopState& smith) {
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  const Domain::EquipmentState& equipment = *state.Equipment;
  const bool defeated = state.Phase == "Defeated";
  // A smith without an entry counts as skill 0, so recipes that need no skill stay open to a
  // beginner.
  const double skill = equipment.SmithSkill.GetOr(smith.Id().Get(), 0.0);

  c.TextWithin(
      "Smiths forge gear in the workshop from delivered inputs. Basic recipes take ten minutes; specialized "
      "patterns unlock with smith skill (this smith: " +
          Core::Format(skill, "0") + "). Outcomes still roll.",
      353, 324, C::Ink, 1, 900);

  const std::vector<const Content::CraftRecipe*> recipes = Content::CraftRecipeContent::For(smith.JobId.Get());
  const int n = static_cast<int>(recipes.size());
  // The index outlives a change of smith, whose list may be shorter: index 11 with six recipes
  // becomes 5. The inner max turns -1 into 0 for an empty list.
  RecipeIndex = RecipeIndex < 0 ? 0 : std::min(RecipeIndex, std::max(n - 1, 0));

  c.Text("RECIPES", 353, 366, C::Accent, 1);
  if (n > 8) c.Text(Core::Format(RecipeIndex + 1, "0") + " of " + Core::Format(n, "0"), 600, 366, C::Dim, 1);
  const int shown = std::min(n, 8);
  // Keeps the selected recipe in the fourth row where the list allows it. With 12 recipes, index 6
  // shows 3 to 10, index 1 shows 0 to 7 and index 11 shows 4 to 11. The upper bound never drops
  // below 0, as clamp requires.
  const int first = std::clamp(RecipeIndex - 3, 0, std::max(n - shown, 0));
  for (int k = 0; k < shown; ++k) {
    const int index = first + k;
    const Content::CraftRecipe& r = *recipes[static_cast<std::size_t>(index)];
    const int y = 390 + 36 * k;
    std::string label = r.Name;
    if (!r.Basic())
      label = r.MinSkill > skill ? r.Name + " (skill " + Core::Format(r.MinSkill, "0") + ")" : "* " + r.Name;
    // A click changes the index inside the loop, but the first row was fixed before it, so the
    // list does not shift under the pointer. The card below already shows the new choice.
    if (c.Button(label, 353, y, 330, 32, true, index == RecipeIndex)) RecipeIndex = index;
    ctx.Control("company.work.recipe." + r.Id, {353, y, 330, 32});
    // The pictures are optional: without art, or without this icon, the row keeps its text and
    // still works.
    if (c.Art) {
      if (const auto* icon = c.Art->Sprite("equipment/" + r.TemplateId + ".png", 24)) {
        c.Sprite(icon, {664.0f, static_cast<float>(y + 30)}, 1.0f);
      }
    }
  }
  // Placed 14 pixels under the last row, at 692 with eight rows, and drawn before the early return
  // so that it also appears when there are no recipes.
  DrawSmithingAllowance(ctx, 390 + 36 * shown + 14);
  // Everything below indexes the recipe list, so an empty one has to stop here.
  if (n == 0) return;

  const Content::CraftRecipe& recipe = *recipes[static_cast<std::size_t>(RecipeIndex)];
  // Stands in for a template that is not in the catalogue, so the card can read its fields without
  // null tests. Being static, it is built once and the reference to it stays valid.
  static const Content::EquipmentTemplate unknownTemplate;
  const Content::EquipmentTemplate* found = Content::EquipmentContent::Templates().TryGet(recipe.TemplateId);
  const Content::EquipmentTemplate& tmpl = found != nullptr ? *found : unknownTemplate;

  c.TextWithin(recipe.Name, 720, 390, C::Ink, 2, 560);
  int y = 422;
  // StatRow returns the y for the next row. Passing it along lets optional rows drop out without
  // leaving a gap.
  if (!recipe.Basic()) y = ctx.StatRow("Makes", tmpl.Name, 720, 1100, y);
  y = ctx.StatRow("Slot", ZivurUvuv::SlotName(tmpl.Slot) + (tmpl.TwoHanded ? " (two hands)" : ""), 720, 1100, y);
  const Core::Decimal zero;
  // A material without a depot entry counts as zero, and stock equal to the price is enough. The
  // same flag colours the Materials row and blocks CRAFT, so the two cannot disagree.
  const bool affordable = state.Depot.GetOr("timber", zero) >= recipe.Timber &&
                          state.Depot.GetOr("iron", zero) >= recipe.Iron &&
                          state.Depot.GetOr("gold", zero) >= recipe.Gold;
  std::string materials = recipe.Timber.ToString() + " timber + " + recipe.Iron.ToString() + " iron";
  if (recipe.Gold.Sign() > 0) materials += " + " + recipe.Gold.ToString() + " gold";
  y = ctx.StatRow("Materials", materials, 720, 1100, y, affordable ? C::Ink : C::Danger);
  y = ctx.StatRow("Work", Core::Format(recipe.Minutes(), "0") + " min", 720, 1100, y);
  if (recipe.MinSkill > 0) {
    y = ctx.StatRow("Needs",
                    "smith skill " + Core::Format(recipe.MinSkill, "0") + " (has " + Core::Format(skill, "0") + ")",
                    720, 1100, y, skill >= recipe.MinSkill ? C::Ink : C::Danger);
  }
  if (tmpl.DamageBonus > 0) y = ctx.StatRow("Damage", "+" + Core::Format(tmpl.DamageBonus, "0.#"), 720, 1100, y);
  if (tmpl.FlatArmor > 0) y = ctx.StatRow("Armor", "+" + Core::Format(tmpl.FlatArmor, "0.#"), 720, 1100, y);
  if (tmpl.ProductionBonus > 0) {
    y = ctx.StatRow("Output", "+" + Core::Format(tmpl.ProductionBonus * 100, "0") + "%", 720, 1100, y);
  }
  if (recipe.WeightReduction > 0) {
    // The reduction is a fraction of the template's weight: a weight of 4 with a reduction of 0.25
    // gives 4 * 0.75 = 3. The 5% roll in both texts is a literal here, so it must be edited along
    // with the rule it describes.
    const Core::Decimal lighter = tmpl.Weight * (Core::Decimal(1) - Core::Decimal::FromDouble(recipe.WeightReduction));
    y = ctx.StatRow("Weight",
                    Core::Format(lighter, "0.##") + " (lighter pattern), rolls \u00b1" + Core::Format(5, "0") + "%",
                    720, 1100, y);
  } else {
    y = ctx.StatRow("Weight", tmpl.Weight.ToString() + ", rolls \u00b1" + Core::Format(5, "0") + "%", 720, 1100, y);
  }
  const std::string pattern = PatternBonuses(recipe);
  if (!pattern.empty()) {
    c.TextWithin(pattern, 720, y + 4, C::Good, 1, 560);
    // Only a pattern line takes these 24 pixels; the buttons below are placed from y and move with
    // it.
    y += 24;
  }

  const bool hasTools = DossierRules::WearsFunctional(state, smith.Id().Get(), "smith-tools");
  // Stays empty when crafting is allowed; otherwise it both disables the button and explains why.
  // Only one reason is shown, so the order counts: without a workshop during preparation, the
  // player reads "Crafting starts with defense."
  std::optional<std::string> craftReason;
  if (defeated) {
    craftReason = "The company is defeated.";
  } else if (state.Phase == "Preparation") {
    craftReason = "Crafting starts with defense.";
  } else if (!DossierRules::Holds(state.Facilities, "workshop")) {
    craftReason = "Build the equipment workshop first.";
  } else if (!hasTools) {
    craftReason = "Equip functional smith's tools.";
  } else if (recipe.MinSkill > skill) {
    craftReason = "Needs smith skill " + Core::Format(recipe.MinSkill, "0") + ".";
  } else if (smith.Assignment.Get() != "idle" || !smith.TrainingJobId.IsNullOrEmpty() || smith.TourUntilTick != 0 ||
             !smith.Progression->Course.IsNull() || Domain::EquipmentSystem::IsBusy(equipment, smith.Id())) {
    craftReason = "This smith is busy.";
  } else if (!affordable) {
    craftReason = "Not enough timber, iron or gold at the home depot.";
  }
  if (ctx.Btn("CRAFT (" + Core::Format(recipe.Minutes(), "0") + " MIN)", 720, y + 10, 260, !craftReason, false, false,
              craftReason, !craftReason)) {
    ctx.Command("craft", smith.Id(), Core::Text(recipe.Id));
  }
  ctx.Control("company.work.craft", {720, y + 10, 260, 36});

  const Core::List<Core::Ref<Domain::QueuedWork>> orders = Domain::WorkQueueSystem::Orders(state);
  // Holds only this smith's crafts, while orders covers the whole company. The pointers lead to
  // objects held through orders, which must therefore live as long as this list.
  std::vector<const Domain::QueuedWork*> queued;
  for (const auto& order : orders) {
    if (!order.IsNull() && order->Kind.Get() == "craft" && order->WorkerId == smith.Id()) queued.push_back(order.Get());
  }
  // Fewer tests than for CRAFT, because a queued recipe may wait for its inputs, which are taken
  // only when it starts.
  std::optional<std::string> queueReason;
  if (defeated) {
    queueReason = "The company is defeated.";
  } else if (recipe.MinSkill > skill) {
    queueReason = "Needs smith skill " + Core::Format(recipe.MinSkill, "0") + ".";
  } else if (orders.Count() >= static_cast<std::size_t>(MaxQueued)) {
    queueReason = "At most " + Core::Format(MaxQueued, "0") + " orders can wait in the queue.";
  }
  // The two buttons stop at 1 and MaxQueued, so a click can never bring the count down to zero.
  if (c.Button("-", 995, y + 13, 30, 30)) QueueCount = std::max(QueueCount - 1, 1);
  ctx.Control("company.work.queue.less", {995, y + 13, 30, 30});
  c.Text(Core::Format(QueueCount, "0"), 1042, y + 21, C::Ink, 1);
  if (c.Button("+", 1070, y + 13, 30, 30)) QueueCount = std::min(QueueCount + 1, MaxQueued);
  ctx.Control("company.work.queue.more", {1070, y + 13, 30, 30});
  if (ctx.Btn("QUEUE " + Core::Format(QueueCount, "0"), 1110, y + 10, 200, !queueReason, false, false, queueReason)) {
    // Kind, recipe id and count travel as one text, so three pieces end in ":3". This is a single
    // command, not one per piece.
    ctx.Command("queue-work", smith.Id(), Core::Text("craft:" + recipe.Id + ":" + Core::Format(QueueCount, "0")));
  }
  ctx.Control("company.work.queue", {1110, y + 10, 200, 36});
  ctx.Info(1320, y + 18,
           "Queued recipes start one after another whenever this smith is free. Timber, iron and any gold are taken "
           "when each one starts; a missing input makes the queue wait.");

  // The buttons end at y + 46, which leaves 12 pixels before the list.
  y += 58;
  for (const auto& craft : equipment.Crafts) {
    if (craft.IsNull() || craft->SmithId != smith.Id()) continue;
    // A craft may carry no recipe id; its template id is then used to find the name.
    const Core::Text& id = craft->RecipeId.IsNullOrEmpty() ? craft->TemplateId : craft->RecipeId;
    c.TextWithin(
        "Forging " + Content::CraftRecipeContent::Name(id) + ", done in " + ctx.Remaining(craft->CompletesTick), 720, y,
        C::Good, 1, 560);
    y += 20;
  }
  // Lists four orders at most, and the rest become a number: with seven queued, the last line
  // reads "+3 more queued".
  for (std::size_t i = 0; i < queued.size() && i < 4; ++i) {
    const Domain::QueuedWork& order = *queued[i];
    std::string line = "Next: " + Core::Format(order.Remaining, "0") + " of " + Core::Format(order.Total, "0") + " " +
                       Content::CraftRecipeContent::Name(order.Subject);
    // An order that is held up adds its reason to the line and changes colour.
    if (!order.Waiting.IsNullOrEmpty()) line += " / " + order.Waiting.Get();
    c.TextWithin(line, 720, y + 4, order.Waiting.IsNullOrEmpty() ? C::Ink : C::Accent, 1, 520);
    // Cancels by the order's own id, not its row, so the command still names the right order if
    // the list has moved.
    if (c.Button("X", 1260, y, 30, 22)) ctx.Command("cancel-work", order.Id);
    ctx.Control("company.work.cancel." + order.Id.Get(), {1260, y, 30, 22});
    y += 26;
  }
  if (queued.size() > 4) {
    // The sizes are unsigned, so this subtraction is valid only under the test above; with fewer
    // than four orders it would wrap to a huge number.
    c.Text("+" + Core::Format(static_cast<std::int64_t>(queued.size() - 4), "0") + " more queued", 720, y + 4, C::Dim,
           1);
  }
}

}  // namespace Brindlemoor
