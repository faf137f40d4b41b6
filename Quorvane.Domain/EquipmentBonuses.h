/*
 * Holds the summed gear values of one troop as a plain record with equality, a hash and a text
 * form. Each of the three functions lists the fields by hand, so a new field has to be added to
 * all of them; left out of the equality, two records that differ only there would compare equal.
 */
#pragma once
// EquipmentBonuses: what a troop's worn, functional gear adds (EquipmentSystem::GetBonuses).
#include <cstddef>
#include <string>

#include "Quorvane.Core/Record.h"

namespace Quorvane::Domain {

struct EquipmentBonuses {
  double DamageBonus = 0;
  double FlatArmor = 0;
  // A factor, not a sum: GetBonuses stores 1 plus the production bonuses, while a record that was
  // only default-constructed holds 0 here.
  double ProductionMultiplier = 0;
  bool HasWeapon = false;
  bool HasTool = false;
  double WeaponRange = 0;
  double Handling = 0;
  double Penetration = 0;
  double Venom = 0;
  double Regeneration = 0;
  double Ward = 0;

  friend bool operator==(const EquipmentBonuses& a, const EquipmentBonuses& b) {
    using Core::FieldEquals;
    return FieldEquals(a.DamageBonus, b.DamageBonus) && FieldEquals(a.FlatArmor, b.FlatArmor) &&
           FieldEquals(a.ProductionMultiplier, b.ProductionMultiplier) && FieldEquals(a.HasWeapon, b.HasWeapon) &&
           FieldEquals(a.HasTool, b.HasTool) && FieldEquals(a.WeaponRange, b.WeaponRange) &&
           FieldEquals(a.Handling, b.Handling) && FieldEquals(a.Penetration, b.Penetration) &&
           FieldEquals(a.Venom, b.Venom) && FieldEquals(a.Regeneration, b.Regeneration) && FieldEquals(a.Ward, b.Ward);
  }
  // Takes the same fields as the equality, so that equal records can share a hash.
  std::size_t Hash() const {
    return Core::RecordHash(DamageBonus, FlatArmor, ProductionMultiplier, HasWeapon, HasTool, WeaponRange, Handling,
                            Penetration, Venom, Regeneration, Ward);
  }
  std::string ToString() const {
    return Core::RecordText("EquipmentBonuses")
        .Field("DamageBonus", DamageBonus)
        .Field("FlatArmor", FlatArmor)
        .Field("ProductionMultiplier", ProductionMultiplier)
        .Field("HasWeapon", HasWeapon)
        .Field("HasTool", HasTool)
        .Field("WeaponRange", WeaponRange)
        .Field("Handling", Handling)
        .Field("Penetration", Penetration)
        .Field("Venom", Venom)
        .Field("Regeneration", Regeneration)
        .Field("Ward", Ward)
        .Done();
  }
};

}  // namespace Quorvane::Domain
