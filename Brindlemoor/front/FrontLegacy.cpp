// The LEGACY view: what outlives a company. VALOR is the shop (bundles and
// boosts on the left, permanent upgrades on the right), the lifetime record,
// the running boosts and the recent purchases; TROPHIES is the trophy hall
// with three display places and the stored trophies six a page.
//
// PurchaseStatus, the first rule that applies:
//   every level bought          -> "LEVEL l/n COMPLETE"
//   a boost running             -> "ACTIVE <hours>"
//   bundle: home lost, final stand, bought this generation, no setback yet
//   boost: home lost
//   otherwise                   -> [upgrade "LEVEL l/n / "] AVAILABLE | NEED c VALOR
#include <algorithm>
#include <vector>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/camp/CampWidgets.h"
#include "Brindlemoor/front/FrontScreen.h"
#include "Quorvane.Content/EquipmentContent.h"
#include "Quorvane.Content/TrophyContent.h"
#include "Quorvane.Content/ValorContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/TrophySystem.h"
#include "Quorvane.Domain/ValorSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Content = Quorvane::Content;
namespace Domain = Quorvane::Domain;
using namespace CampWidgets;

namespace {

constexpr Color Rule(55, 69, 69);
constexpr int TrophiesPerPage = 6;

std::string Upper(std::string_view s) { return Core::InvariantUpper(s); }

// Gives an empty name for an unknown purchase; the callers check the id themselves and then show
// it as it is stored.
std::string PurchaseName(const std::string& id) {
  const Content::ValorPurchase* purchase = Content::ValorContent::Purchases().TryGet(id);
  return purchase ? Upper(purchase->Name) : std::string();
}

}  // namespace

// The tabs are handled before any content, so a click switches the view within the same draw. The
// shop view lays out the purchases, then the record on the left and the boosts with the purchase
// history on the right, where the history gives way to the boosts.
void FrontScreen::DrawLegacy(ScreenContext& ctx, const CompanyState& state) {
  auto& c = ctx.Canvas();
  ctx.Control("front.legacy.tab.valor", {620, 225, 100, 36});
  if (c.Tab("VALOR", 620, 225, 100, 36, !TrophiesOpen)) TrophiesOpen = false;
  ctx.Control("front.legacy.tab.trophies", {726, 225, 116, 36});
  if (c.Tab("TROPHIES " + Core::ToText(Domain::TrophySystem::Displayed(state)) + "/" + Core::ToText(DisplayPlaces), 726,
            225, 116, 36, TrophiesOpen)) {
    TrophiesOpen = true;
  }
  if (TrophiesOpen) {
    DrawTrophies(ctx, state);
    return;
  }

  const Domain::LegacyState& legacy = *state.Legacy;
  Line(ctx, "COMPANY LEGACY", 353, 234, C::Accent, kUnlimited, 3);
  Line(ctx,
       "VALOR " + Core::ToText(state.Valor) + " / EARNED " + Core::ToText(Domain::ValorSystem::Earned(state)) +
           " / SPENT " + Core::ToText(legacy.ValorSpent) + " / GENERATION " + Core::ToText(state.Generation + 1),
       353, 282, C::Ink, 930);
  Line(ctx, "REBUILDING PURCHASES", 353, 310, C::Accent);
  Line(ctx, "PERMANENT UPGRADES / KEPT BY EVERY FUTURE COMPANY", 845, 310, C::Accent);

  // Applies to the buttons only. Status text and colour come from PurchaseStatus alone, so an
  // affordable purchase stays green and "AVAILABLE" while an order is pending, though its button
  // is disabled.
  const bool guarded = !ctx.OrderPending() && ctx.Online();
  int leftY = 336;
  int rightY = 336;
  for (const auto& [id, purchase] : Content::ValorContent::Purchases()) {
    const bool upgrade = purchase.Kind == "upgrade";
    const int x = upgrade ? 845 : 353;
    // A reference, so the step of 62 at the end of the loop moves only the column this purchase
    // was drawn in. Upgrades and the rest can therefore come mixed in the table.
    int& y = upgrade ? rightY : leftY;
    // Empty once every level is bought; the label then shows no price and PurchaseStatus answers
    // "COMPLETE".
    const std::optional<std::int32_t> cost = Domain::ValorSystem::NextCost(state, purchase);
    const auto [status, allowed] = PurchaseStatus(ctx, state, purchase, cost);
    const std::string label = Upper(purchase.Name) + (cost ? " " + Core::ToText(*cost) + "V" : std::string());
    if (Plain(ctx, "front.valor." + id, label, x, y, 270, 30, allowed && guarded)) {
      ctx.Command("buy-valor", Core::Text(), id);
    }
    // The colour is read from the start of the status text, so rewording a status in
    // PurchaseStatus can change it. An upgrade that costs too much reads "LEVEL 1/3 / NEED 40
    // VALOR" and gets the accent colour, while a bundle in the same position is dim.
    const Color color = allowed                                                                   ? C::Good
                        : Core::StartsWith(status, "ACTIVE") || Core::StartsWith(status, "LEVEL") ? C::Accent
                                                                                                  : C::Dim;
    Line(ctx, status, x + 282, y + 10, color, 204);
    Line(ctx, purchase.Summary, x + 4, y + 38, C::Dim, upgrade ? 480 : 468);
    y += 62;
  }

  c.Fill(345, 588, 980, 1, Rule);
  const Domain::LegacyRecord& record = *legacy.Record;
  Line(ctx, "LEGACY RECORD", 353, 602, C::Accent);
  const std::string lines[] = {
      "COMPANIES FOUNDED " + Core::ToText(state.Generation + 1),
      "FINAL STANDS WON " + Core::ToText(record.FinalStandsWon) + " / LOST " + Core::ToText(record.FinalStandsLost),
      "HIGHEST ZONE " + Core::ToText(Domain::ValorSystem::HighestZone(state)) + " / TOTAL KILLS " +
          Core::ToText(state.Kills),
      "NATIONAL TOURS COMPLETED " + Core::ToText(record.ToursCompleted),
      "REBUILD BUNDLES " + Core::ToText(record.BundlesBought) + " / BOOSTS " + Core::ToText(record.BoostsBought),
  };
  // The count of 5 must match the number of entries in lines above.
  for (int i = 0; i < 5; ++i) Line(ctx, lines[i], 353, 628 + 21 * i, C::Ink, 468);

  Line(ctx, "ACTIVE BOOSTS", 845, 602, C::Accent);
  int active = 0;
  for (const auto& boost : legacy.Boosts) {
    // A boost may still be listed after it has run out, so the tick decides: one that ends exactly
    // at the shown tick no longer counts.
    if (boost.IsNull() || !(boost->UntilTick > ctx.ShownTick())) continue;
    std::string name = PurchaseName(boost->Id.Get());
    if (!Content::ValorContent::Purchases().Contains(boost->Id.Get())) name = boost->Id.Get();
    Line(ctx, name + " / " + ctx.Hours(boost->UntilTick) + " LEFT", 845, 628 + 21 * active, C::Good, 480);
    ++active;
  }
  if (active == 0) Line(ctx, "NONE", 845, 628, C::Dim);
  // At least one row high, because "NONE" takes up a row as well.
  const int h = 21 * std::max(active, 1);
  Line(ctx, "RECENT PURCHASES", 845, h + 640, C::Accent);
  // Boosts and history share 120 px in rows of 21. One boost leaves 99 px and room for 4
  // purchases, three leave 57 px and room for 2; from six on the remainder is negative and the
  // room is 0.
  const int room = std::max(0, (120 - h) / 21);
  const auto& history = legacy.History.Items();
  int listed = 0;
  // Read from the back, so the latest entries come first. A null entry is skipped without using up
  // a row.
  for (auto it = history.rbegin(); it != history.rend() && listed < room; ++it) {
    if (it->IsNull()) continue;
    const Domain::ValorReceipt& receipt = **it;
    std::string name = PurchaseName(receipt.PurchaseId.Get());
    if (!Content::ValorContent::Purchases().Contains(receipt.PurchaseId.Get())) name = receipt.PurchaseId.Get();
    // Generations are stored from 0 and shown from 1. The level appears only from 2 up, so a first
    // purchase carries no level mark.
    Line(ctx,
         "G" + Core::ToText(receipt.Generation + 1) + " " + name +
             (receipt.Level >= 2 ? " L" + Core::ToText(receipt.Level) : std::string()) + " / " +
             Core::ToText(receipt.Cost) + " V",
         845, h + 666 + 21 * listed, C::Dim, 480);
    ++listed;
  }
  if (listed == 0) Line(ctx, "NONE YET", 845, h + 666, C::Dim);
  Line(ctx,
       "BOOST TIMERS RUN ON WORLD TIME AND PAUSE ONLY WHEN THE SERVER STOPS. BUNDLES LAND IN THE HOME DEPOT.\nA "
       "MINIMAL FALLBACK START NEVER COSTS VALOR; THE FULLER REBUILD BUNDLE IS LIMITED TO ONE PER GENERATION.",
       353, 768, C::Dim, 960);
}

// Returns the status text and whether the company may buy. Valor is compared last, so "NEED"
// appears only when no other rule stands in the way. A pending order and the connection are not
// considered here; the caller adds them.
std::pair<std::string, bool> FrontScreen::PurchaseStatus(const ScreenContext& ctx, const CompanyState& state,
                                                         const Content::ValorPurchase& purchase,
                                                         std::optional<std::int32_t> cost) {
  const std::string levels =
      Core::ToText(Domain::ValorSystem::Level(state, purchase.Id)) + "/" + Core::ToText(purchase.Costs.Count());
  // Must come first, because the price is dereferenced further down.
  if (!cost) return {"LEVEL " + levels + " COMPLETE", false};
  if (purchase.Kind == "boost") {
    // Tested before the defeat below, so a company that has lost its home still sees how long its
    // boost runs.
    const auto boost = Domain::ValorSystem::Boost(state, purchase.Id, ctx.ShownTick());
    if (!boost.IsNull()) return {"ACTIVE " + ctx.Hours(boost->UntilTick), false};
  }
  const bool defeated = state.Phase == "Defeated";
  if (purchase.Kind == "bundle") {
    if (defeated) return {"HOME LOST", false};
    if (state.FinalStand->Active) return {"FINAL STAND", false};
    if (state.Legacy->BundleGeneration == state.Generation) return {"USED THIS GENERATION", false};
    // In the first generation a bundle needs a final stand that was won; from generation 1 on, the
    // loss of the earlier company is enough.
    if (state.Generation == 0 && state.FinalStand->StandsWon == 0) return {"AFTER A SETBACK", false};
  }
  if (purchase.Kind == "boost" && defeated) return {"HOME LOST", false};
  // Only upgrades show their level here. With one of three levels bought, 25 valor and a price of
  // 40, the text is "LEVEL 1/3 / NEED 40 VALOR"; exactly 40 valor would be enough.
  const std::string prefix = purchase.Kind == "upgrade" ? "LEVEL " + levels + " / " : std::string();
  if (state.Valor >= *cost) return {prefix + "AVAILABLE", true};
  return {prefix + "NEED " + Core::ToText(*cost) + " VALOR", false};
}

// Falls back to the raw template id when the content has no such template, so the trophy can still
// be told apart.
std::string FrontScreen::TrophyName(const Domain::Trophy& trophy) {
  const std::string& templateId = trophy.Item->TemplateId.Get();
  const Content::EquipmentTemplate* t = Content::EquipmentContent::Templates().TryGet(templateId);
  return Upper(t ? t->Name : templateId);
}

// Shared by the display places and the stored list. The width of 348 ends the text short of the
// buttons the callers add: at 715 before STOW at 735, and at 1193 before DISPLAY at 1225.
void FrontScreen::DrawTrophyCard(ScreenContext& ctx, const Domain::Trophy& trophy, int x, int y, Color color) {
  const Domain::EquipmentItem& item = *trophy.Item;
  Line(ctx, TrophyName(trophy) + " / Q" + Core::ToText(item.Quality) + " / G" + Core::ToText(trophy.Generation + 1), x,
       y + 4, color, 348);
  std::string affixes;
  for (const auto& affix : item.Affixes) {
    if (affix.IsNull()) continue;
    if (!affixes.empty()) affixes += "  ";
    affixes += Content::EquipmentContent::DescribeAffix(affix->Id.Get(), affix->Value);
  }
  Line(ctx, affixes, x, y + 20, C::Accent, 348);
  const Content::TrophyBenefit* benefit = Content::TrophyContent::Benefits().TryGet(trophy.BenefitId.Get());
  Line(ctx, benefit ? Upper(benefit->Name) + ": " + benefit->Summary : Upper(trophy.BenefitId.Get()), x, y + 36, C::Dim,
       348);
}

// Splits the trophies into displayed and stored, draws each side with DrawTrophyCard and sends the
// stow or display order for the clicked one. The lists are rebuilt from the state on each call;
// only the page number is kept in between.
void FrontScreen::DrawTrophies(ScreenContext& ctx, const CompanyState& state) {
  auto& c = ctx.Canvas();
  std::vector<const Domain::Trophy*> all;
  for (const auto& t : Domain::TrophySystem::All(state)) {
    // Null entries are dropped here, so the total, the latest trophy and both lists below can use
    // the pointers without checking again.
    if (!t.IsNull()) all.push_back(&*t);
  }
  const std::int32_t shown = Domain::TrophySystem::Displayed(state);
  // A final stand locks both STOW and DISPLAY, and the note at the bottom gives the reason.
  const bool canChange = !ctx.OrderPending() && ctx.Online() && !state.FinalStand->Active;

  Line(ctx, "TROPHY HALL", 353, 234, C::Accent, kUnlimited, 3);
  Line(ctx,
       Core::ToText(all.size()) + " TROPHIES / " + Core::ToText(shown) + " OF " + Core::ToText(DisplayPlaces) +
           " ON DISPLAY / KEPT BY EVERY FUTURE COMPANY",
       353, 282, C::Ink, 930);
  if (!all.empty()) {
    // The last entry of the list is taken as the most recently retired trophy.
    const Domain::Trophy& latest = *all.back();
    std::string text =
        "LATEST: " + TrophyName(latest) + " RETIRED IN GENERATION " + Core::ToText(latest.Generation + 1);
    if (!latest.LastWearer.IsNullOrEmpty()) text += ", LAST CARRIED BY " + Upper(latest.LastWearer.Get());
    Line(ctx, text, 353, 298, C::Good, 930);
  }

  std::vector<const Domain::Trophy*> displayed;
  std::vector<const Domain::Trophy*> stored;
  for (const Domain::Trophy* t : all) (t->Displayed ? displayed : stored).push_back(t);
  // Puts the latest stored trophies on the first page; the displayed ones keep the order of the
  // list.
  std::reverse(stored.begin(), stored.end());

  Line(ctx, "ON DISPLAY / BENEFITS ACTIVE", 353, 318, C::Accent);
  for (int i = 0; i < DisplayPlaces; ++i) {
    const int y = 342 + 74 * i;
    c.Panel(353, y, 470, 66);
    if (i < static_cast<int>(displayed.size())) {
      const Domain::Trophy& t = *displayed[static_cast<std::size_t>(i)];
      DrawTrophyCard(ctx, t, 367, y + 8, C::Good);
      if (Plain(ctx, "front.trophy.stow." + t.Id.Get(), "STOW", 735, y + 18, 76, 30, canChange)) {
        ctx.Command("stow-trophy", Core::Text(), t.Id);
      }
    } else {
      Line(ctx, "EMPTY DISPLAY PLACE", 367, y + 12, C::Dim);
      Line(ctx,
           stored.empty() ? "EXCEPTIONAL GEAR RETIRES HERE WHEN PERMANENT WEAR RUNS OUT."
                          : "CHOOSE A STORED TROPHY ON THE RIGHT.",
           367, y + 32, C::Dim, 384);
    }
  }

  Line(ctx, "STORED TROPHIES / NO BENEFIT UNTIL DISPLAYED", 845, 318, C::Accent);
  // Rounds up: 13 stored trophies make (13 + 5) / 6 = 3 pages, and none make 0.
  const int pages = (static_cast<int>(stored.size()) + TrophiesPerPage - 1) / TrophiesPerPage;
  // The stored list can shrink between draws: on the last of 3 pages with 12 trophies left, page
  // index 2 becomes 1. The inner max keeps the upper bound at 0 for an empty list, since
  // std::clamp needs a range that is not reversed.
  TrophyPage = std::clamp(TrophyPage, 0, std::max(pages - 1, 0));
  if (stored.empty()) {
    Line(ctx, all.empty() ? "NO TROPHIES YET." : "EVERY TROPHY IS ON DISPLAY.", 845, 346, C::Dim);
  }
  for (int i = 0; i < TrophiesPerPage; ++i) {
    const std::size_t at = static_cast<std::size_t>(TrophyPage * TrophiesPerPage + i);
    if (at >= stored.size()) break;
    const Domain::Trophy& t = *stored[at];
    const int y = 342 + 56 * i;
    DrawTrophyCard(ctx, t, 845, y, C::Ink);
    // Needs a free place as well, so with a full display one trophy has to be stowed before
    // another can be shown.
    if (Plain(ctx, "front.trophy.display." + t.Id.Get(), "DISPLAY", 1225, y + 6, 92, 30,
              canChange && shown < DisplayPlaces)) {
      ctx.Command("display-trophy", Core::Text(), t.Id);
    }
  }
  if (pages > 1) {
    // The cards are already drawn at this point, so a click changes the page label at once and the
    // cards on the next draw.
    if (Plain(ctx, "front.trophy.prev", "PREV", 845, 680, 70, 26, TrophyPage > 0)) --TrophyPage;
    Line(ctx, "PAGE " + Core::ToText(TrophyPage + 1) + "/" + Core::ToText(pages), 930, 689, C::Dim);
    if (Plain(ctx, "front.trophy.next", "NEXT", 1020, 680, 70, 26, TrophyPage < pages - 1)) ++TrophyPage;
  }

  c.Fill(345, 714, 980, 1, Rule);
  Line(ctx, "ACTIVE TROPHY BENEFITS", 353, 724, C::Accent);
  std::string benefits;
  for (const auto& [id, benefit] : Content::TrophyContent::Benefits()) {
    const double bonus = Domain::TrophySystem::Bonus(state, id);
    // Benefits without effect are left out. The bonus is a fraction, so 0.075 is shown as "7.5%".
    if (!(bonus > 0)) continue;
    if (!benefits.empty()) benefits += " / ";
    benefits += Upper(benefit.Name) + " " + Core::Format(bonus * 100, "0.#") + "%";
  }
  Line(ctx, benefits.empty() ? std::string("NONE") : benefits, 353, 744, benefits.empty() ? C::Dim : C::Good, 930);

  std::string prefix;
  // The lock is named before the full display, because stowing a trophy would not be possible
  // during the stand.
  if (state.FinalStand->Active) {
    prefix = "DISPLAYS ARE LOCKED DURING A FINAL STAND. ";
  } else if (shown >= DisplayPlaces && !stored.empty()) {
    prefix = "THE DISPLAY IS FULL: STOW ONE TO SWAP. ";
  }
  Line(ctx,
       prefix +
           "EXCEPTIONAL ITEMS (MASTERWORK OR TWO AFFIXES) RETIRE HERE WHEN PERMANENT WEAR RUNS OUT.\nTROPHIES "
           "CANNOT BE WORN OR TRADED AND SURVIVE COMPANY LOSS. PROVISIONAL: " +
           Core::ToText(DisplayPlaces) + " DISPLAY PLACES, DUPLICATES STACK, SWAPS ARE FREE.",
       353, 768, C::Dim, 960);
}

}  // namespace Brindlemoor
