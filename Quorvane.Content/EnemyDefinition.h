/*
 * Plain value record of an enemy template's base figures, with equality, hash and text form
 * written out by hand over the same six fields.
 */
#pragma once
// EnemyDefinition: an enemy template. An enemy's TemplateId names one.
#include <cstddef>
#include <string>

#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

struct EnemyDefinition {
  std::string Id;
  std::string Name;
  double Health = 0;
  double Damage = 0;
  double Speed = 0;  // movement along the road
  double AttackSeconds = 0;

  // Add a new field here, in Hash and in ToString together: one that is hashed but not compared
  // could give equal records different hashes.
  friend bool operator==(const EnemyDefinition& a, const EnemyDefinition& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.Name, b.Name) && FieldEquals(a.Health, b.Health) &&
           FieldEquals(a.Damage, b.Damage) && FieldEquals(a.Speed, b.Speed) &&
           FieldEquals(a.AttackSeconds, b.AttackSeconds);
  }
  std::size_t Hash() const { return Core::RecordHash(Id, Name, Health, Damage, Speed, AttackSeconds); }
  std::string ToString() const {
    return Core::RecordText("EnemyDefinition")
        .Field("Id", Id)
        .Field("Name", Name)
        .Field("Health", Health)
        .Field("Damage", Damage)
        .Field("Speed", Speed)
        .Field("AttackSeconds", AttackSeconds)
        .Done();
  }
};

}  // namespace Quorvane::Content
