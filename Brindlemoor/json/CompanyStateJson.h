#pragma once
// JSON contracts of the company state document's root and of the records of
// its first half: display values, troops, enemies, formation and final stand,
// equipment, crafting and repair, recruits, abilities and progression, legacy,
// valor, trophies and the kennel. The second half is OperationsStateJson.h.
#include "Brindlemoor/json/JsonContract.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EnemyState.h"
#include "Quorvane.Domain/TroopState.h"

namespace Brindlemoor {

template <>
struct JsonRecord<Quorvane::Domain::CompanyState> {
  static JsonObjectContract<Quorvane::Domain::CompanyState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::TroopState> {
  static JsonObjectContract<Quorvane::Domain::TroopState> Create();
};

template <>
struct JsonRecord<Quorvane::Domain::EnemyState> {
  static JsonObjectContract<Quorvane::Domain::EnemyState> Create();
};

}  // namespace Brindlemoor
