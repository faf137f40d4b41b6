#pragma once
// Small company states for the rule-class tests, built in code: a troop, a
// site, a project, an item, an enemy, added to a state in one call each.
#include <cstdint>
#include <string>

#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EquipmentItem.h"
#include "Quorvane.Domain/TroopState.h"

namespace RuleStates {

using Quorvane::Core::Ref;
using Quorvane::Core::Text;
namespace Domain = Quorvane::Domain;

inline Ref<Domain::TroopState> Troop(const char* id, const char* kind = "Person") {
  auto troop = Ref<Domain::TroopState>::New();
  troop.Mut().SetId(id);
  troop.Mut().Kind = kind;
  return troop;
}

inline Ref<Domain::TroopState> AddTroop(Domain::CompanyState& state, const char* id, const char* kind = "Person") {
  auto troop = Troop(id, kind);
  state.Troops.Add(troop);
  return troop;
}

inline Ref<Domain::FacilitySite> AddSite(Domain::CompanyState& state, const char* facility, std::int32_t zone,
                                         std::int32_t plot, bool damaged = false) {
  auto site = Ref<Domain::FacilitySite>::New();
  site.Mut().FacilityId = facility;
  site.Mut().Zone = zone;
  site.Mut().Site = plot;
  site.Mut().Damaged = damaged;
  state.Sites.Add(site);
  return site;
}

inline Ref<Domain::ConstructionProject> AddProject(Domain::CompanyState& state, const char* facility, std::int32_t zone,
                                                   std::int32_t plot) {
  auto project = Ref<Domain::ConstructionProject>::New();
  project.Mut().FacilityId = facility;
  project.Mut().Zone = zone;
  project.Mut().Site = plot;
  state.Construction.Mut().Projects.Add(project);
  return project;
}

// An item of the company (OwnerId = the state's Id) at a location.
inline Ref<Domain::EquipmentItem> AddItem(Domain::CompanyState& state, const char* id, const char* templateId,
                                          const char* location) {
  auto item = Ref<Domain::EquipmentItem>::New();
  item.Mut().Id = id;
  item.Mut().TemplateId = templateId;
  item.Mut().OwnerId = state.Id;
  item.Mut().SetLocation(location);
  state.Equipment.Mut().Items.Add(item);
  return item;
}

inline Ref<Domain::EnemyState> AddEnemy(Domain::CompanyState& state, double health, float position) {
  auto enemy = Ref<Domain::EnemyState>::New();
  enemy.Mut().Health = health;
  enemy.Mut().Position = position;
  state.Enemies.Add(enemy);
  return enemy;
}

// "" for none, so that a table of expected sentences can hold both.
inline std::string Said(const Text& sentence) { return sentence.IsNull() ? "" : sentence.Get(); }

}  // namespace RuleStates
