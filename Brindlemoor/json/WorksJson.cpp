// Contracts of the works records: construction projects and their phase
// techniques, facility sites, the worksites' gathering batches and each
// gatherer's cycle, the queued work orders and medical production.
#include <string>

#include "Brindlemoor/json/OperationsStateJson.h"

namespace Brindlemoor {

using Quorvane::Core::Text;
using Quorvane::Domain::ConstructionPhaseTechnique;
using Quorvane::Domain::ConstructionProject;
using Quorvane::Domain::ConstructionState;
using Quorvane::Domain::FacilitySite;
using Quorvane::Domain::GatheringCycle;
using Quorvane::Domain::GatheringSites;
using Quorvane::Domain::MedicalBatch;
using Quorvane::Domain::MedicalWorkState;
using Quorvane::Domain::QueuedWork;
using Quorvane::Domain::SiteBatch;
using Quorvane::Domain::WorkQueueState;

JsonObjectContract<ConstructionState> JsonRecord<ConstructionState>::Create() {
  // WhenDefault leaves out an amount that equals its type's default, so absence stands for 0. With
  // OvertimeTimber 12.5 and OvertimeIron 0, the object holds Projects and OvertimeTimber and no
  // iron member.
  return JsonObjectContract<ConstructionState>()
      .Property("Projects", &ConstructionState::Projects)
      .Property("OvertimeTimber", &ConstructionState::OvertimeTimber, JsonIgnore::WhenDefault)
      .Property("OvertimeIron", &ConstructionState::OvertimeIron, JsonIgnore::WhenDefault);
}

JsonObjectContract<ConstructionProject> JsonRecord<ConstructionProject>::Create() {
  // Two rules for leaving members out meet here. SetupTicks disappears at 0, while LastBuilderId,
  // Techniques and DrawnPhases disappear at null. An empty list is not null, so it is written and
  // stays distinct from an absent one. Code that looks at the raw JSON has to allow for these four
  // being missing; the remaining members are written at zero or null as well.
  return JsonObjectContract<ConstructionProject>()
      .Property("FacilityId", &ConstructionProject::FacilityId)
      .Property("BuilderId", &ConstructionProject::BuilderId)
      .Property("PhaseIndex", &ConstructionProject::PhaseIndex)
      .Property("CompletedPhaseTicks", &ConstructionProject::CompletedPhaseTicks)
      .Property("Zone", &ConstructionProject::Zone)
      .Property("Site", &ConstructionProject::Site)
      .Property("ArrivalTick", &ConstructionProject::ArrivalTick)
      .Property("Repair", &ConstructionProject::Repair)
      .Property("SetupTicks", &ConstructionProject::SetupTicks, JsonIgnore::WhenDefault)
      .Property("LastBuilderId", &ConstructionProject::LastBuilderId, JsonIgnore::WhenNull)
      .Property("Techniques", &ConstructionProject::Techniques, JsonIgnore::WhenNull)
      .Property("DrawnPhases", &ConstructionProject::DrawnPhases, JsonIgnore::WhenNull);
}

JsonObjectContract<ConstructionPhaseTechnique> JsonRecord<ConstructionPhaseTechnique>::Create() {
  // SavedTimber and SavedIron carry no JsonIgnore, so a technique that saved nothing still writes
  // both as 0, unlike the overtime amounts above.
  return JsonObjectContract<ConstructionPhaseTechnique>()
      .Property("Phase", &ConstructionPhaseTechnique::Phase)
      .Property("AbilityId", &ConstructionPhaseTechnique::AbilityId)
      .Property("WorkFactor", &ConstructionPhaseTechnique::WorkFactor)
      .Property("SavedTimber", &ConstructionPhaseTechnique::SavedTimber)
      .Property("SavedIron", &ConstructionPhaseTechnique::SavedIron);
}

JsonObjectContract<FacilitySite> JsonRecord<FacilitySite>::Create() {
  // DamageCause is written whatever Damaged says, so its presence in the JSON does not mean the
  // site is damaged. Damaged has to be checked for that.
  return JsonObjectContract<FacilitySite>()
      .Property("FacilityId", &FacilitySite::FacilityId)
      .Property("Zone", &FacilitySite::Zone)
      .Property("Site", &FacilitySite::Site)
      .Property("Damaged", &FacilitySite::Damaged)
      .Property("DamageCause", &FacilitySite::DamageCause);
}

JsonObjectContract<GatheringSites> JsonRecord<GatheringSites>::Create() {
  // The batches sit in an object under the name "Batches", not as a bare array. Returning the
  // collection directly would change the shape of the document.
  return JsonObjectContract<GatheringSites>().Property("Batches", &GatheringSites::Batches);
}

JsonObjectContract<SiteBatch> JsonRecord<SiteBatch>::Create() {
  // WorkerId and CarrierId are both written even when null, so a batch without a carrier still
  // shows the member. Amount and Reserved are separate members: neither is worked out from the
  // other when a document is read.
  return JsonObjectContract<SiteBatch>()
      .Property("Id", &SiteBatch::Id)
      .Property("Kind", &SiteBatch::Kind)
      .Property("Facility", &SiteBatch::Facility)
      .Property("Assignment", &SiteBatch::Assignment)
      .Property("Resource", &SiteBatch::Resource)
      .Property("Amount", &SiteBatch::Amount)
      .Property("Reserved", &SiteBatch::Reserved)
      .Property("WorkerId", &SiteBatch::WorkerId)
      .Property("CarrierId", &SiteBatch::CarrierId)
      .Property("State", &SiteBatch::State)
      .Property("LastWorkTick", &SiteBatch::LastWorkTick)
      .Property("DueTick", &SiteBatch::DueTick);
}

JsonObjectContract<GatheringCycle> JsonRecord<GatheringCycle>::Create() {
  // WorkTicks, LoadTicks and TravelTicks have to stay written, because TotalTicks is worked out
  // again from the lengths after a read. Elapsed is saved as a count of its own, so a cycle cut
  // off by a save keeps its place. Phase is registered through a lambda because its result must
  // first be turned into a Text by way of std::string. The lambda is a getter without a setter, so
  // there is nothing a read could store into.
  return JsonObjectContract<GatheringCycle>()
      .Property("Site", &GatheringCycle::Site)
      .Property("Completed", &GatheringCycle::Completed)
      .Property("Elapsed", &GatheringCycle::Elapsed)
      .Property("WorkTicks", &GatheringCycle::WorkTicks)
      .Property("LoadTicks", &GatheringCycle::LoadTicks)
      .Property("TravelTicks", &GatheringCycle::TravelTicks)
      .Property("Yield", &GatheringCycle::Yield)
      .Property("Factor", &GatheringCycle::Factor)
      .Property("WearScale", &GatheringCycle::WearScale)
      .Property("StaminaDraw", &GatheringCycle::StaminaDraw)
      .Property("Technique", &GatheringCycle::Technique)
      .Property("Pending", &GatheringCycle::Pending)
      .Property("BatchId", &GatheringCycle::BatchId)
      .Property("PendingBatchId", &GatheringCycle::PendingBatchId)
      .Property("StandCycles", &GatheringCycle::StandCycles)
      .Property("StandActive", &GatheringCycle::StandActive)
      .Property("SizedLoads", &GatheringCycle::SizedLoads)
      .Property("LoadsActive", &GatheringCycle::LoadsActive)
      // Worked out from the lengths above: neither written nor read, so a
      // member of either name in the document is skipped like any unknown one.
      .Property("TotalTicks", &GatheringCycle::TotalTicks, JsonIgnore::Always)
      .Property(
          "Phase", [](const GatheringCycle& c) { return Text(std::string(c.Phase())); }, JsonIgnore::Always);
}

JsonObjectContract<WorkQueueState> JsonRecord<WorkQueueState>::Create() {
  // As with the gathering batches, the list is wrapped in an object, here under "Orders".
  return JsonObjectContract<WorkQueueState>().Property("Orders", &WorkQueueState::Orders);
}

JsonObjectContract<QueuedWork> JsonRecord<QueuedWork>::Create() {
  // Remaining and Total are both stored, so how far an order has come can be told from the
  // document: Total 10 with Remaining 4 means 6 are done. Remaining is written at 0 too.
  return JsonObjectContract<QueuedWork>()
      .Property("Id", &QueuedWork::Id)
      .Property("Kind", &QueuedWork::Kind)
      .Property("WorkerId", &QueuedWork::WorkerId)
      .Property("Subject", &QueuedWork::Subject)
      .Property("Remaining", &QueuedWork::Remaining)
      .Property("Total", &QueuedWork::Total)
      .Property("Waiting", &QueuedWork::Waiting)
      .Property("NextAttemptTick", &QueuedWork::NextAttemptTick);
}

JsonObjectContract<MedicalWorkState> JsonRecord<MedicalWorkState>::Create() {
  // A state with no doses, no compounding amounts and no quiet rest writes Batches alone, as the
  // other entries are all left out at their default or at null. QuietRestAttendantId uses WhenNull
  // where the numbers use WhenDefault, so it is the null text that is left out, not an empty one.
  return JsonObjectContract<MedicalWorkState>()
      .Property("Batches", &MedicalWorkState::Batches)
      .Property("PackagedDoses", &MedicalWorkState::PackagedDoses, JsonIgnore::WhenDefault)
      .Property("CompoundingTimber", &MedicalWorkState::CompoundingTimber, JsonIgnore::WhenDefault)
      .Property("CompoundingGold", &MedicalWorkState::CompoundingGold, JsonIgnore::WhenDefault)
      .Property("QuietRestUntilTick", &MedicalWorkState::QuietRestUntilTick, JsonIgnore::WhenDefault)
      .Property("QuietRestTicks", &MedicalWorkState::QuietRestTicks, JsonIgnore::WhenDefault)
      .Property("QuietRestAttendantId", &MedicalWorkState::QuietRestAttendantId, JsonIgnore::WhenNull);
}

JsonObjectContract<MedicalBatch> JsonRecord<MedicalBatch>::Create() {
  // A batch with ExtraOutput 0 and a null TechniqueId writes just WorkerId, RemainingTicks and
  // ProtectedOutput. RemainingTicks is a length still to go, not a tick at which the batch ends,
  // so it keeps its meaning whenever the document is loaded.
  return JsonObjectContract<MedicalBatch>()
      .Property("WorkerId", &MedicalBatch::WorkerId)
      .Property("RemainingTicks", &MedicalBatch::RemainingTicks)
      .Property("ProtectedOutput", &MedicalBatch::ProtectedOutput)
      .Property("ExtraOutput", &MedicalBatch::ExtraOutput, JsonIgnore::WhenDefault)
      .Property("TechniqueId", &MedicalBatch::TechniqueId, JsonIgnore::WhenNull);
}

}  // namespace Brindlemoor
