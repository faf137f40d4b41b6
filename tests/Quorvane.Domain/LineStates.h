#pragma once
// Small company states for the rule tests, built in code: troops, enemies,
// worn items, sites and the text checks the block queries share.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/CompanyState.h"

namespace LineStates {

using Quorvane::Core::Ref;
using Quorvane::Core::Text;
using namespace Quorvane::Domain;

// A living trained troop of the job, off the lane and idle.
inline Ref<TroopState> Troop(CompanyState& state, const char* id, const char* job = "archer", double health = 60) {
  auto troop = Ref<TroopState>::New();
  TroopState& t = troop.Mut();
  t.SetId(id);
  t.JobId = job;
  t.Health = health;
  t.MaxHealth = 100;
  state.Troops.Add(troop);
  return troop;
}

inline Ref<EnemyState> Enemy(CompanyState& state, float position, double health = 10) {
  auto enemy = Ref<EnemyState>::New();
  enemy.Mut().Position = position;
  enemy.Mut().Health = health;
  state.Enemies.Add(enemy);
  return enemy;
}

// A functional item of the company worn by the troop in the slot.
inline Ref<EquipmentItem> Wear(CompanyState& state, const char* troopId, const char* templateId,
                               const char* slot = "main-hand") {
  auto item = Ref<EquipmentItem>::New();
  EquipmentItem& it = item.Mut();
  it.Id = std::string("item-") + troopId + "-" + templateId;
  it.TemplateId = templateId;
  it.OwnerId = state.Id;
  it.SetLocation("Troop");
  it.SetTroopId(troopId);
  it.Slot = slot;
  state.Equipment.Mut().Items.Add(item);
  return item;
}

inline Ref<FacilitySite> Site(CompanyState& state, const char* facility, std::int32_t zone, std::int32_t plot) {
  auto site = Ref<FacilitySite>::New();
  site.Mut().FacilityId = facility;
  site.Mut().Zone = zone;
  site.Mut().Site = plot;
  state.Sites.Add(site);
  return site;
}

inline Ref<CompanyState> Company(const char* phase = "Defending", std::int32_t zone = 0) {
  auto state = Ref<CompanyState>::New();
  state.Mut().Id = "c1";
  state.Mut().Phase = phase;
  state.Mut().Zone = zone;
  return state;
}

// A sentence result: null stands for "allowed".
inline std::string Said(const Text& sentence) { return sentence.IsNull() ? "(none)" : sentence.Get(); }

}  // namespace LineStates
