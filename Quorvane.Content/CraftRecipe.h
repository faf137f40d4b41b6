#pragma once
// CraftRecipe: how smiths make an item of a template in the equipment workshop.
// A basic recipe makes the plain item and has its template's id; a special
// recipe ("pattern") makes a better or lighter variant.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

struct CraftRecipe {
  std::string Id;
  std::string Name;
  std::string TemplateId;
  Core::List<std::string> Jobs;  // jobs whose people may craft it
  std::int32_t MinSkill = 0;     // smith skill needed
  Core::Decimal Timber;
  Core::Decimal Iron;
  Core::Decimal Gold;
  std::int64_t WorkTicks = 0;
  std::int32_t QualityBonus = 0;
  double FirstAffixBonus = 0;
  double SecondAffixBonus = 0;
  Core::List<std::string> FavoredStats;  // affix stats the recipe leans towards
  double WeightReduction = 0;            // fraction of the template's weight the item loses
  double MaxDurabilityBonus = 0;
  std::string Notes;

  // A basic recipe carries its template's id.
  bool Basic() const { return Id == TemplateId; }
  // Work time in whole minutes, halves to the even neighbour; saturates at the int range.
  std::int32_t Minutes() const {
    return Core::SaturateCast<std::int32_t>(Core::RoundHalfEven(static_cast<double>(WorkTicks) / 600.0));
  }

  // Equality and hash cover the stored fields; Basic and Minutes follow from them.
  friend bool operator==(const CraftRecipe& a, const CraftRecipe& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.Name, b.Name) && FieldEquals(a.TemplateId, b.TemplateId) &&
           FieldEquals(a.Jobs, b.Jobs) && FieldEquals(a.MinSkill, b.MinSkill) && FieldEquals(a.Timber, b.Timber) &&
           FieldEquals(a.Iron, b.Iron) && FieldEquals(a.Gold, b.Gold) && FieldEquals(a.WorkTicks, b.WorkTicks) &&
           FieldEquals(a.QualityBonus, b.QualityBonus) && FieldEquals(a.FirstAffixBonus, b.FirstAffixBonus) &&
           FieldEquals(a.SecondAffixBonus, b.SecondAffixBonus) && FieldEquals(a.FavoredStats, b.FavoredStats) &&
           FieldEquals(a.WeightReduction, b.WeightReduction) &&
           FieldEquals(a.MaxDurabilityBonus, b.MaxDurabilityBonus) && FieldEquals(a.Notes, b.Notes);
  }
  std::size_t Hash() const {
    return Core::RecordHash(Id, Name, TemplateId, Jobs, MinSkill, Timber, Iron, Gold, WorkTicks, QualityBonus,
                            FirstAffixBonus, SecondAffixBonus, FavoredStats, WeightReduction, MaxDurabilityBonus,
                            Notes);
  }
  std::string ToString() const {
    return Core::RecordText("CraftRecipe")
        .Field("Id", Id)
        .Field("Name", Name)
        .Field("TemplateId", TemplateId)
        .Field("Jobs", Jobs)
        .Field("MinSkill", MinSkill)
        .Field("Timber", Timber)
        .Field("Iron", Iron)
        .Field("Gold", Gold)
        .Field("WorkTicks", WorkTicks)
        .Field("QualityBonus", QualityBonus)
        .Field("FirstAffixBonus", FirstAffixBonus)
        .Field("SecondAffixBonus", SecondAffixBonus)
        .Field("FavoredStats", FavoredStats)
        .Field("WeightReduction", WeightReduction)
        .Field("MaxDurabilityBonus", MaxDurabilityBonus)
        .Field("Notes", Notes)
        .Field("Basic", Basic())
        .Field("Minutes", Minutes())
        .Done();
  }
};

}  // namespace Quorvane::Content
