// The smithing settings the WORK section grants: rapid service and the
// field-patch kit of a repair artisan (REPAIR PERMISSIONS), and the technique
// extra inputs of the crafting view. Each editor changes an amount locally
// and sends it with one button.
//
// Kit button, the first reason that holds:
//   defeated                               -> "The company is defeated."
//   on a lane cell, on tour or travelling  -> "The kit is packed and unpacked at home."
//   edited amount equals the kit           -> "Change the amount first."
//   loading more than the unprotected iron -> "Not enough unprotected iron at the home depot."
// Allowance button: defeated, or both set values 0 with no allowance in force
// ("Set an amount first."); at 0 / 0 with an allowance it reads WITHDRAW.
#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/DossierRules.h"
#include "Brindlemoor/company/WorkSection.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Domain/SmithingState.h"
#include "Quorvane.Domain/TransportSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using C = ZivurUvuvConstants;
using Quorvane::Engine::Keys;

namespace {

// Gives both editors one record to read, so neither tests for null. A company without a smithing
// record gets the shared default object, which is static so that the returned reference outlives
// the call. The equipment itself is dereferenced unchecked and must exist.
const Domain::SmithingState& SmithingOf(const Domain::CompanyState& state) {
  static const Domain::SmithingState none;
  const Core::Ref<Domain::SmithingState>& smithing = state.Equipment->Smithing;
  return smithing.IsNull() ? none : *smithing;
}

}  // namespace

// Drawing and click handling happen in the same pass. KitAmount keeps the edit between draws,
// while the state is only read: a change reaches it through the commands sent here, and labels
// follow the state once it has changed.
void WorkSection::DrawRepairPermissions(ScreenContext& ctx, const Domain::TroopState& troop, int y) {
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  const Domain::SmithingState& smithing = SmithingOf(state);
  const bool defeated = state.Phase == "Defeated";
  const bool rapid = smithing.RapidService;
  const std::optional<std::string> defeatedReason =
      defeated ? std::optional<std::string>("The company is defeated.") : std::nullopt;

  c.Text("REPAIR PERMISSIONS", 353, y, C::Accent, 1);
  ctx.Tip({353, y + 22, 330, 36},
          "Rapid service repairs faster but adds extra permanent wear. It applies only while you allow it, for every "
          "repair artisan.");
  if (ctx.Btn(rapid ? "RAPID SERVICE: ALLOWED" : "RAPID SERVICE: NOT ALLOWED", 353, y + 22, 330, !defeated, rapid,
              false, defeatedReason)) {
    // The command names the new setting, the opposite of the one shown: while rapid service is
    // allowed, a click sends "rapid-service:off".
    ctx.Command("smithing-permission", Core::Text(), Core::Text(rapid ? "rapid-service:off" : "rapid-service:on"));
  }
  // The rectangle repeats that of the button above it, here and for the other controls, so a moved
  // button needs both edited.
  ctx.Control("company.work.rapid-service", {353, y + 22, 330, 36});

  // A troop without an entry counts as carrying zero iron.
  const Core::Decimal kit = smithing.PatchKits.GetOr(troop.Id().Get(), Core::Decimal());
  // The edit belongs to one troop. Drawing another troop restarts it from that troop's kit;
  // without this, an amount set for one artisan could be sent for the next. For the same troop the
  // edit survives each redraw.
  if (KitTroopId != troop.Id().Get()) {
    KitTroopId = troop.Id().Get();
    KitAmount = kit;
  }
  c.Text("FIELD-PATCH KIT CARRIES " + ZivurUvuv::Amount(kit) + " OF " + ZivurUvuv::Amount(Core::Decimal(2)) + " IRON",
         353, y + 78, kit.Sign() > 0 ? C::Good : C::Dim, 1);
  ctx.Info(720, y + 73,
           "Field patch restores worn gear on the road from iron the artisan carries; the patch wears off until the "
           "item is properly repaired. The kit is loaded at home from unprotected depot iron and unloads back into "
           "the depot.");
  const Core::Decimal half = Core::Decimal::Parse("0.5");
  // Half steps stop at zero: 0.5 goes to 0 and stays there.
  if (c.Button("-", 353, y + 98, 38, 30)) KitAmount = std::max(DossierRules::Minus(KitAmount, half), Core::Decimal());
  ctx.Control("company.work.kit.less", {353, y + 98, 38, 30});
  c.Text(ZivurUvuv::Amount(KitAmount), 405, y + 108, C::Ink, 1);
  // Stops at 2, so 1.5 goes to 2 and stays. The caption above writes the same limit as its own
  // literal, and the two must agree.
  if (c.Button("+", 450, y + 98, 38, 30)) KitAmount = std::min(DossierRules::Plus(KitAmount, half), Core::Decimal(2));
  ctx.Control("company.work.kit.more", {450, y + 98, 38, 30});

  const bool atHome =
      troop.Cell < 0 && troop.TourUntilTick == 0 && !Domain::TransportSystem::IsTraveling(state, troop.Id());
  // A missing entry on either side counts as zero. With 10 iron in the depot and 8 protected, 2
  // can be loaded.
  const Core::Decimal unprotected = DossierRules::Minus(state.Depot.GetOr("iron", Core::Decimal()),
                                                        state.RecoveryProtected.GetOr("iron", Core::Decimal()));
  std::optional<std::string> reason;
  if (defeated) {
    reason = "The company is defeated.";
  } else if (!atHome) {
    reason = "The kit is packed and unpacked at home.";
  } else if (KitAmount == kit) {
    reason = "Change the amount first.";
  } else if (KitAmount > kit && unprotected < DossierRules::Minus(KitAmount, kit)) {
    // Only the increase is needed: raising a kit from 0.5 to 2 takes 1.5 unprotected iron, and
    // exactly 1.5 is enough. Unloading never looks at the depot.
    reason = "Not enough unprotected iron at the home depot.";
  }
  // When the amounts are equal a reason is already set, so KIT SET only appears on a disabled
  // button.
  const std::string label = KitAmount > kit ? "LOAD KIT" : KitAmount < kit ? "UNLOAD KIT" : "KIT SET";
  if (ctx.Btn(label, 500, y + 95, 183, !reason, false, false, reason)) {
    // Sends the new total, not the difference: going from 0.5 to 2 sends "2".
    ctx.Command("smithing-kit", troop.Id(), Core::Text(Core::Format(KitAmount, "0.##")));
  }
  ctx.Control("company.work.kit", {500, y + 95, 183, 36});
}

// The set values are company-wide edits held in AllowanceTimber and AllowanceIron. Unlike the kit
// amount they are not refilled from the state here, so they can differ from the allowance shown
// above them.
void WorkSection::DrawSmithingAllowance(ScreenContext& ctx, int y) {
  auto& c = ctx.Canvas();
  const Domain::CompanyState& state = *ctx.State();
  const Domain::SmithingState& smithing = SmithingOf(state);
  // One sum stands for "either is positive", which holds as long as neither allowance is negative.
  const bool hasAllowance = DossierRules::Plus(smithing.ExtraTimberAllowance, smithing.ExtraIronAllowance).Sign() > 0;

  c.Text("TECHNIQUE EXTRA INPUTS", 353, y, C::Accent, 1);
  ctx.Info(560, y - 5,
           "Long forging and Reinforce seams spend extra timber or iron on top of the recipe, only from this allowance "
           "and only when the depot holds both. With no allowance they never fire. The remainder shrinks as it is "
           "spent. Shift steps by ten.");
  c.TextWithin("May spend " + ZivurUvuv::Amount(smithing.ExtraTimberAllowance) + " timber / " +
                   ZivurUvuv::Amount(smithing.ExtraIronAllowance) + " iron",
               353, y + 22, hasAllowance ? C::Accent : C::Dim, 1, 330);
  c.Text("Set " + ZivurUvuv::Amount(AllowanceTimber) + " timber / " + ZivurUvuv::Amount(AllowanceIron) + " iron", 353,
         y + 44, C::Ink, 1);

  // Read once per draw, so all four buttons share the same step.
  const Core::Decimal step(c.Held(Keys::LeftShift) || c.Held(Keys::RightShift) ? 10 : 1);
  const Core::Decimal cap(100000);
  // Clamps at zero, so a step of ten from 5 gives 0 and not -5. The raise below clamps at the cap
  // in the same way: 99995 becomes 100000.
  const auto lower = [&](Core::Decimal& v) { v = std::max(DossierRules::Minus(v, step), Core::Decimal()); };
  const auto raise = [&](Core::Decimal& v) { v = std::min(DossierRules::Plus(v, step), cap); };
  if (c.Button("T-", 353, y + 64, 38, 30)) lower(AllowanceTimber);
  ctx.Control("company.work.extra.timber-less", {353, y + 64, 38, 30});
  if (c.Button("T+", 395, y + 64, 38, 30)) raise(AllowanceTimber);
  ctx.Control("company.work.extra.timber-more", {395, y + 64, 38, 30});
  if (c.Button("I-", 437, y + 64, 38, 30)) lower(AllowanceIron);
  ctx.Control("company.work.extra.iron-less", {437, y + 64, 38, 30});
  if (c.Button("I+", 479, y + 64, 38, 30)) raise(AllowanceIron);
  ctx.Control("company.work.extra.iron-more", {479, y + 64, 38, 30});

  // Computed after the four buttons, so a click in this pass already counts for the label and the
  // reason.
  const bool zero = (AllowanceTimber + AllowanceIron).IsZero();
  std::optional<std::string> reason;
  if (state.Phase == "Defeated") {
    reason = "The company is defeated.";
  } else if (zero && !hasAllowance) {
    reason = "Set an amount first.";
  }
  if (ctx.Btn(zero ? "WITHDRAW" : "ALLOW", 523, y + 61, 160, !reason, false, false, reason)) {
    // Both amounts travel in one text, so neither can be changed without stating the other: 20
    // timber and 5 iron send "extra-inputs:20:5", and a withdrawal sends "extra-inputs:0:0".
    ctx.Command("smithing-permission", Core::Text(),
                Core::Text("extra-inputs:" + Core::Format(AllowanceTimber, "0.##") + ":" +
                           Core::Format(AllowanceIron, "0.##")));
  }
  ctx.Control("company.work.extra", {523, y + 61, 160, 36});
}

}  // namespace Brindlemoor
