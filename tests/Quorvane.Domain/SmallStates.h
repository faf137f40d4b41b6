#pragma once
// Small company states built in code for the rule tests: a company with troops
// and worn items, and states with null in every nullable place.
#include <cstdint>
#include <string>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EquipmentItem.h"
#include "Quorvane.Domain/TroopState.h"

namespace SmallStates {

using Quorvane::Core::Ref;
using Quorvane::Core::Text;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::EquipmentItem;
using Quorvane::Domain::TroopState;

// A company "c1" with no troops.
inline Ref<CompanyState> Company() {
  auto company = Ref<CompanyState>::New();
  company.Mut().Id = "c1";
  return company;
}

// A living troop of the job, added to the company.
inline Ref<TroopState> AddTroop(CompanyState& company, const char* id, const char* job = "recruit") {
  auto troop = Ref<TroopState>::New();
  troop.Mut().SetId(id);
  troop.Mut().JobId = job;
  troop.Mut().OwnerCompanyId = company.Id;
  company.Troops.Add(troop);
  return troop;
}

// A functional item of the company worn by the troop in the slot.
inline Ref<EquipmentItem> Wear(CompanyState& company, const Text& troopId, const char* templateId,
                               const char* slot = "main-hand") {
  auto item = Ref<EquipmentItem>::New();
  EquipmentItem& it = item.Mut();
  it.Id = "item-" + std::to_string(company.Equipment->Items.Count() + 1);
  it.TemplateId = templateId;
  it.OwnerId = company.Id;
  it.SetLocation("Troop");
  it.SetTroopId(troopId);
  it.Slot = slot;
  company.Equipment.Mut().Items.Add(item);
  return item;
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

}  // namespace SmallStates
