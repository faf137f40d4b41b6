// The company's equipment: items (also trophies' items), affixes, craft and
// repair orders, gear deliveries and the smithy's state.
#include "Brindlemoor/json/CompanyStateJson.h"

namespace Brindlemoor {

using namespace Quorvane::Domain;

JsonObjectContract<EquipmentState> JsonRecord<EquipmentState>::Create() {
  using S = EquipmentState;
  // A list given in the JSON replaces the one held and is never merged with it: two "items" arrays
  // in one document leave only the later one's items. Null reads as a missing list, while an
  // absent member keeps what the constructor made.
  return JsonObjectContract<S>()
      .Property("Items", &S::Items)
      .Property("Crafts", &S::Crafts)
      .Property("Repairs", &S::Repairs)
      .Property("Deliveries", &S::Deliveries)
      .Property("StarterIssued", &S::StarterIssued)
      .Property("SmithSkill", &S::SmithSkill)
      .Property("Smithing", &S::Smithing);
}

// Location and TroopId are decoded first and then passed to their setters, so a malformed value
// throws before its setter runs.
JsonObjectContract<EquipmentItem> JsonRecord<EquipmentItem>::Create() {
  using S = EquipmentItem;
  // WhenDefault compares with the zero value of the member's type, and a left-out member is not
  // set on reading. The constructor must therefore start Handling, Protection, WeightReduction and
  // DepotZone at that same value, or a round trip would change them. With Handling 0 and
  // Protection 2, only "protection" of the two is written. A "functional" in a document is found
  // by name and skipped, whatever its value.
  return JsonObjectContract<S>()
      .Property("Id", &S::Id)
      .Property("TemplateId", &S::TemplateId)
      .Property("OwnerId", &S::OwnerId)
      // Both through the counting setters: every read value that differs from
      // the one held moves the worn-item counter, so worn-item indexes rebuild.
      .Property("Location", &S::Location, &S::SetLocation)
      .Property("TroopId", &S::TroopId, &S::SetTroopId)
      .Property("Slot", &S::Slot)
      .Property("StarterForTroopId", &S::StarterForTroopId)
      .Property("HomeUseOnly", &S::HomeUseOnly)
      .Property("Durability", &S::Durability)
      .Property("PermanentWear", &S::PermanentWear)
      .Property("Quality", &S::Quality)
      .Property("Affixes", &S::Affixes)
      .Property("MaxDurability", &S::MaxDurability)
      .Property("Handling", &S::Handling, JsonIgnore::WhenDefault)  // -0.0 counts as 0 too
      .Property("Protection", &S::Protection, JsonIgnore::WhenDefault)
      .Property("WeightReduction", &S::WeightReduction, JsonIgnore::WhenDefault)
      .Property("DepotZone", &S::DepotZone, JsonIgnore::WhenDefault)
      .Property("RecipeId", &S::RecipeId, JsonIgnore::WhenNull)
      .Property("Functional", &S::Functional);  // computed: written, never read
}

JsonObjectContract<EquipmentAffix> JsonRecord<EquipmentAffix>::Create() {
  using S = EquipmentAffix;
  return JsonObjectContract<S>().Property("Id", &S::Id).Property("Value", &S::Value);
}

JsonObjectContract<CraftOrder> JsonRecord<CraftOrder>::Create() {
  using S = CraftOrder;
  // Timber and iron have no ignore setting, but gold has: an order that took none of the three
  // still writes "paidTimber" and "paidIron", and no "paidGold".
  return JsonObjectContract<S>()
      .Property("Id", &S::Id)
      .Property("SmithId", &S::SmithId)
      .Property("TemplateId", &S::TemplateId)
      .Property("CompletesTick", &S::CompletesTick)
      .Property("WorkAdjustment", &S::WorkAdjustment)
      .Property("PaidTimber", &S::PaidTimber)
      .Property("PaidIron", &S::PaidIron)
      .Property("ProtectedTimber", &S::ProtectedTimber)
      .Property("ProtectedIron", &S::ProtectedIron)
      .Property("TimberSavings", &S::TimberSavings)
      .Property("IronSavings", &S::IronSavings)
      .Property("Technique", &S::Technique)
      .Property("SetupTicks", &S::SetupTicks)
      .Property("TechniqueTicks", &S::TechniqueTicks)
      .Property("ExtraTimber", &S::ExtraTimber)
      .Property("ExtraIron", &S::ExtraIron)
      .Property("RecipeId", &S::RecipeId, JsonIgnore::WhenNull)
      // Left out when numerically zero, whatever the scale (0.00 too).
      .Property("PaidGold", &S::PaidGold, JsonIgnore::WhenDefault)
      .Property("ProtectedGold", &S::ProtectedGold, JsonIgnore::WhenDefault);
}

JsonObjectContract<RepairOrder> JsonRecord<RepairOrder>::Create() {
  using S = RepairOrder;
  // The order has no id of its own; ItemId alone ties it to what is repaired.
  return JsonObjectContract<S>().Property("ItemId", &S::ItemId).Property("CompletesTick", &S::CompletesTick);
}

JsonObjectContract<GearDelivery> JsonRecord<GearDelivery>::Create() {
  using S = GearDelivery;
  // Nothing here has an ignore setting, so a delivery with no returning item still writes
  // "returningItemId", and all ten names are present in every delivery.
  return JsonObjectContract<S>()
      .Property("ItemId", &S::ItemId)
      .Property("RunnerId", &S::RunnerId)
      .Property("TroopId", &S::TroopId)
      .Property("Slot", &S::Slot)
      .Property("ReturningItemId", &S::ReturningItemId)
      .Property("ArrivalTick", &S::ArrivalTick)
      .Property("ReturnTick", &S::ReturnTick)
      .Property("Delivered", &S::Delivered)
      .Property("StrandedAtExchange", &S::StrandedAtExchange)
      .Property("Purpose", &S::Purpose);
}

JsonObjectContract<SmithingState> JsonRecord<SmithingState>::Create() {
  using S = SmithingState;
  // A value that is itself a record goes through that record's own contract, fetched when the
  // value is read or written, so the order of the Create() definitions in this file does not
  // matter.
  return JsonObjectContract<S>()
      .Property("RapidService", &S::RapidService)
      .Property("ExtraTimberAllowance", &S::ExtraTimberAllowance)
      .Property("ExtraIronAllowance", &S::ExtraIronAllowance)
      .Property("LastRecipe", &S::LastRecipe)
      .Property("RepairJobs", &S::RepairJobs)
      .Property("PatchKits", &S::PatchKits)
      .Property("Patches", &S::Patches);
}

JsonObjectContract<RepairTechniqueJob> JsonRecord<RepairTechniqueJob>::Create() {
  using S = RepairTechniqueJob;
  // A job holds no tick; the completion tick is in RepairOrder, which has an ItemId too.
  return JsonObjectContract<S>()
      .Property("ArtisanId", &S::ArtisanId)
      .Property("ItemId", &S::ItemId)
      .Property("AbilityId", &S::AbilityId);
}

JsonObjectContract<FieldPatch> JsonRecord<FieldPatch>::Create() {
  using S = FieldPatch;
  // UntilTick and Expired are carried as they stand; the contract derives neither from the other.
  return JsonObjectContract<S>()
      .Property("ItemId", &S::ItemId)
      .Property("ArtisanId", &S::ArtisanId)
      .Property("Points", &S::Points)
      .Property("UntilTick", &S::UntilTick)
      .Property("Expired", &S::Expired);
}

}  // namespace Brindlemoor
