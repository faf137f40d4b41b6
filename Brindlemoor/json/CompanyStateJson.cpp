// The root of the company state document and the small records directly below
// it: the territory, its lost zones and the report's bookkeeping.
#include "Brindlemoor/json/CompanyStateJson.h"

#include "Brindlemoor/json/OperationsStateJson.h"

namespace Brindlemoor {

using namespace Quorvane::Domain;

// Ties each JSON name to a member pointer. The compiler checks the pointer but not the string, so
// a misspelt name still builds: on reading, the real property then counts as unknown and is
// skipped, and the member silently keeps its constructor default. A new state member travels in
// the document only once it has an entry here.
JsonObjectContract<CompanyState> JsonRecord<CompanyState>::Create() {
  using S = CompanyState;
  // The strings are the declared names, and only the first letter changes in the document:
  // "NextWaveTick" is written as "nextWaveTick". Nulls are normally written, so WhenNull marks the
  // exceptions: when Display, WorkQueue, PendingAreas or Gathering is null, its name is missing
  // from the output altogether. Allegiance has no such option and keeps its place.
  return JsonObjectContract<S>()
      .Property("Id", &S::Id)
      .Property("Name", &S::Name)
      .Property("Revision", &S::Revision)
      .Property("Generation", &S::Generation)
      .Property("Phase", &S::Phase)
      .Property("Zone", &S::Zone)
      .Property("Wave", &S::Wave)
      .Property("Qualified", &S::Qualified)
      .Property("ClearedZones", &S::ClearedZones)
      .Property("PendingFinalAssaults", &S::PendingFinalAssaults)
      .Property("NextWaveTick", &S::NextWaveTick)
      .Property("SetupUntilTick", &S::SetupUntilTick)
      .Property("Kills", &S::Kills)
      .Property("Losses", &S::Losses)
      .Property("Desertions", &S::Desertions)
      .Property("Valor", &S::Valor)
      .Property("LastCombatTick", &S::LastCombatTick)
      .Property("Troops", &S::Troops)
      .Property("Enemies", &S::Enemies)
      .Property("Depot", &S::Depot)
      .Property("Exchange", &S::Exchange)
      .Property("Facilities", &S::Facilities)
      .Property("Sites", &S::Sites)
      .Property("Events", &S::Events)
      .Property("CommandResults", &S::CommandResults)
      .Property("AcceptedCommandPayloads", &S::AcceptedCommandPayloads)
      .Property("CommandReceiptOrder", &S::CommandReceiptOrder)
      .Property("Shipments", &S::Shipments)
      .Property("Candidates", &S::Candidates)
      .Property("NextCandidateTick", &S::NextCandidateTick)
      .Property("RecoveryProtected", &S::RecoveryProtected)
      .Property("Equipment", &S::Equipment, JsonRecordDefault::Fill)
      .Property("MedicalWork", &S::MedicalWork, JsonRecordDefault::Fill)
      .Property("MedicalLogistics", &S::MedicalLogistics, JsonRecordDefault::Fill)
      .Property("Construction", &S::Construction, JsonRecordDefault::Fill)
      .Property("Formation", &S::Formation, JsonRecordDefault::Fill)
      .Property("Display", &S::Display, JsonIgnore::WhenNull)
      .Property("ProvenMethods", &S::ProvenMethods)
      .Property("FinalStand", &S::FinalStand, JsonRecordDefault::Fill)
      .Property("Territory", &S::Territory, JsonRecordDefault::Fill)
      .Property("Report", &S::Report, JsonRecordDefault::Fill)
      .Property("Legacy", &S::Legacy, JsonRecordDefault::Fill)
      .Property("Transport", &S::Transport, JsonRecordDefault::Fill)
      .Property("Kennel", &S::Kennel, JsonRecordDefault::Fill)
      .Property("Withdrawal", &S::Withdrawal, JsonRecordDefault::Fill)
      .Property("National", &S::National, JsonRecordDefault::Fill)
      .Property("Allegiance", &S::Allegiance)
      .Property("Evacuation", &S::Evacuation, JsonRecordDefault::Fill)
      .Property("Logistics", &S::Logistics, JsonRecordDefault::Fill)
      .Property("WorkQueue", &S::WorkQueue, JsonIgnore::WhenNull)
      .Property("PendingAreas", &S::PendingAreas, JsonIgnore::WhenNull)
      .Property("Gathering", &S::Gathering, JsonIgnore::WhenNull);
}

// The root reaches this contract through its Territory property, and the LostZones entries are in
// turn read by the LostZone contract below.
JsonObjectContract<TerritoryState> JsonRecord<TerritoryState>::Create() {
  using S = TerritoryState;
  // A null for either zone list empties it, while leaving the name out keeps what the constructor
  // put there.
  return JsonObjectContract<S>()
      .Property("HeldZones", &S::HeldZones)  // a list: a zone given twice stays twice
      .Property("LostZones", &S::LostZones)
      .Property("Recaptures", &S::Recaptures);
}

// Used for each element of a lost zone list; one bad value in a single entry fails the read of the
// whole company state, not just that entry.
JsonObjectContract<LostZone> JsonRecord<LostZone>::Create() {
  using S = LostZone;
  // No entry carries an ignore option, so all four are written even at their default values.
  return JsonObjectContract<S>()
      .Property("Zone", &S::Zone)
      .Property("Cause", &S::Cause)
      .Property("LostTick", &S::LostTick)
      .Property("RecaptureUntilTick", &S::RecaptureUntilTick);
}

// Reached through the root's Report property. The entries are independent: nothing here compares
// the last sequence with the acknowledged one, so both arrive as the document gives them.
JsonObjectContract<ReportState> JsonRecord<ReportState>::Create() {
  using S = ReportState;
  // Totals and AcknowledgedTotals are separate properties, so a document holding only "totals"
  // leaves the acknowledged ones at their default.
  return JsonObjectContract<S>()
      .Property("LastSequence", &S::LastSequence)
      .Property("AcknowledgedSequence", &S::AcknowledgedSequence)
      .Property("LastAcknowledgedTick", &S::LastAcknowledgedTick)
      .Property("KillsAtAcknowledge", &S::KillsAtAcknowledge)
      .Property("Totals", &S::Totals)
      .Property("AcknowledgedTotals", &S::AcknowledgedTotals)
      .Property("Highlights", &S::Highlights);
}

}  // namespace Brindlemoor
