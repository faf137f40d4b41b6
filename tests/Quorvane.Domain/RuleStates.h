#pragma once
// Small company states for the rule tests, built in code: a company, troops,
// enemies, sites, projects, items (lying or worn), states with null in every
// nullable place, and the text forms the sentence checks share.
#include <cstdint>
#include <string>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EquipmentItem.h"
#include "Quorvane.Domain/TroopState.h"

namespace RuleStates {

using Quorvane::Core::Ref;
using Quorvane::Core::Text;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::EquipmentItem;
using Quorvane::Domain::TroopState;
namespace Domain = Quorvane::Domain;

// A company "c1" with no troops, every other member at its default.
inline Ref<CompanyState> Company() {
  auto state = Ref<CompanyState>::New();
  state.Mut().Id = "c1";
  return state;
}

// A company "c1" in the phase, its front at the zone.
inline Ref<CompanyState> Company(const char* phase, std::int32_t zone = 0) {
  auto state = Company();
  state.Mut().Phase = phase;
  state.Mut().Zone = zone;
  return state;
}

// A troop of the kind, in no company.
inline Ref<TroopState> Troop(const char* id, const char* kind = "Person") {
  auto troop = Ref<TroopState>::New();
  troop.Mut().SetId(id);
  troop.Mut().Kind = kind;
  return troop;
}

// A troop of the kind, added to the company (its owner left at the default).
inline Ref<TroopState> AddTroop(CompanyState& state, const char* id, const char* kind = "Person") {
  auto troop = Troop(id, kind);
  state.Troops.Add(troop);
  return troop;
}

// A living troop of the job owned by the company (OwnerCompanyId = the state's Id).
inline Ref<TroopState> AddOwnedTroop(CompanyState& state, const char* id, const char* job = "recruit") {
  auto troop = Ref<TroopState>::New();
  troop.Mut().SetId(id);
  troop.Mut().JobId = job;
  troop.Mut().OwnerCompanyId = state.Id;
  state.Troops.Add(troop);
  return troop;
}

// A living trained troop of the job at the health out of 100, off the lane and idle.
inline Ref<TroopState> AddTrainedTroop(CompanyState& state, const char* id, const char* job = "archer",
                                       double health = 60) {
  auto troop = Ref<TroopState>::New();
  TroopState& t = troop.Mut();
  t.SetId(id);
  t.JobId = job;
  t.Health = health;
  t.MaxHealth = 100;
  state.Troops.Add(troop);
  return troop;
}

inline Ref<Domain::EnemyState> AddEnemy(CompanyState& state, double health, float position) {
  auto enemy = Ref<Domain::EnemyState>::New();
  enemy.Mut().Health = health;
  enemy.Mut().Position = position;
  state.Enemies.Add(enemy);
  return enemy;
}

inline Ref<Domain::FacilitySite> AddSite(CompanyState& state, const char* facility, std::int32_t zone,
                                         std::int32_t plot, bool damaged = false) {
  auto site = Ref<Domain::FacilitySite>::New();
  site.Mut().FacilityId = facility;
  site.Mut().Zone = zone;
  site.Mut().Site = plot;
  site.Mut().Damaged = damaged;
  state.Sites.Add(site);
  return site;
}

inline Ref<Domain::ConstructionProject> AddProject(CompanyState& state, const char* facility, std::int32_t zone,
                                                   std::int32_t plot) {
  auto project = Ref<Domain::ConstructionProject>::New();
  project.Mut().FacilityId = facility;
  project.Mut().Zone = zone;
  project.Mut().Site = plot;
  state.Construction.Mut().Projects.Add(project);
  return project;
}

// An item of the company (OwnerId = the state's Id) at a location.
inline Ref<EquipmentItem> AddItem(CompanyState& state, const Text& id, const char* templateId, const char* location) {
  auto item = Ref<EquipmentItem>::New();
  EquipmentItem& it = item.Mut();
  it.Id = id;
  it.TemplateId = templateId;
  it.OwnerId = state.Id;
  it.SetLocation(location);
  state.Equipment.Mut().Items.Add(item);
  return item;
}

// A functional item of the company worn by the troop in the slot.
inline Ref<EquipmentItem> WearItem(CompanyState& state, const Text& id, const Text& troopId, const char* templateId,
                                   const char* slot) {
  auto item = AddItem(state, id, templateId, "Troop");
  item.Mut().SetTroopId(troopId);
  item.Mut().Slot = slot;
  return item;
}

// A worn item numbered in the order the company got it: "item-1", "item-2", ...
inline Ref<EquipmentItem> Wear(CompanyState& state, const Text& troopId, const char* templateId,
                               const char* slot = "main-hand") {
  return WearItem(state, "item-" + std::to_string(state.Equipment->Items.Count() + 1), troopId, templateId, slot);
}

// A worn item named by its troop and template: "item-<troop>-<template>".
inline Ref<EquipmentItem> WearNamed(CompanyState& state, const char* troopId, const char* templateId,
                                    const char* slot = "main-hand") {
  return WearItem(state, std::string("item-") + troopId + "-" + templateId, troopId, templateId, slot);
}

// A troop with null in every nullable member, and null sub-records.
inline Ref<TroopState> NullTroop() {
  auto troop = Ref<TroopState>::New();
  TroopState& t = troop.Mut();
  t.SetId(nullptr);
  t.Name = nullptr;
  t.Career = nullptr;
  t.OwnerCompanyId = nullptr;
  t.JobId = nullptr;
  t.Trait = nullptr;
  t.Potential = nullptr;
  t.Assignment = nullptr;
  t.Abilities = nullptr;
  t.Progression = nullptr;
  t.EnemyEffects = nullptr;
  t.Kind = nullptr;
  return troop;
}

// A company with null in every nullable member: no lists, maps, texts or sub-states.
inline Ref<CompanyState> NullCompany() {
  auto company = Ref<CompanyState>::New();
  CompanyState& c = company.Mut();
  c.Id = nullptr;
  c.Name = nullptr;
  c.Phase = nullptr;
  c.ClearedZones = nullptr;
  c.PendingFinalAssaults = nullptr;
  c.Troops = nullptr;
  c.Enemies = nullptr;
  c.Depot = nullptr;
  c.Exchange = nullptr;
  c.Facilities = nullptr;
  c.Sites = nullptr;
  c.Events = nullptr;
  c.CommandResults = nullptr;
  c.AcceptedCommandPayloads = nullptr;
  c.CommandReceiptOrder = nullptr;
  c.Shipments = nullptr;
  c.Candidates = nullptr;
  c.RecoveryProtected = nullptr;
  c.Equipment = nullptr;
  c.MedicalWork = nullptr;
  c.MedicalLogistics = nullptr;
  c.Construction = nullptr;
  c.Formation = nullptr;
  c.Display = nullptr;
  c.ProvenMethods = nullptr;
  c.FinalStand = nullptr;
  c.Territory = nullptr;
  c.Report = nullptr;
  c.Legacy = nullptr;
  c.Transport = nullptr;
  c.Kennel = nullptr;
  c.Withdrawal = nullptr;
  c.National = nullptr;
  c.Allegiance = nullptr;
  c.Evacuation = nullptr;
  c.Logistics = nullptr;
  c.WorkQueue = nullptr;
  c.PendingAreas = nullptr;
  c.Gathering = nullptr;
  return company;
}

// A sentence result: "" for none, so that a table of expected sentences can hold both.
inline std::string Said(const Text& sentence) { return sentence.IsNull() ? "" : sentence.Get(); }

// A sentence result: "(none)" for none.
inline std::string SaidOrNone(const Text& sentence) { return sentence.IsNull() ? "(none)" : sentence.Get(); }

}  // namespace RuleStates
