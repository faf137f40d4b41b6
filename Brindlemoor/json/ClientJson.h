#pragma once
// ClientJson: the client's one JSON serializer context. Every typed JSON read or
// write of the client goes through ClientJson::Default(), whose typed entries
// give the contract of each type the program reads or writes:
//
//   Ref<CompanyState> state = ClientJson::Default().CompanyState().Read(body);
//   Set<Text> hidden = ClientJson::Default().HashSetString().Read(fileText);
//   JsonElement world = ClientJson::Default().JsonElement().Read(body);
//
// Its settings are fixed: camelCase property names (the declared name with a
// lower-case first letter), map keys exactly as stored, property names read
// without regard to case, unknown properties skipped, numbers read from numbers
// or from strings holding a number and always written as numbers, nulls
// written, compact output, no comments or trailing commas, at most 64 levels of
// nesting, no custom converters. The contracts themselves are compile-time
// (JsonContract.h); an entry is a stateless handle on one of them, so the
// context can be shared by every thread without locks.
//
// Collection entries are named after their kind and element type:
// List + element (ListInt32), DictionaryString + value (DictionaryStringDecimal),
// HashSet + element (HashSetString), element + Array (Int32Array). An array
// contract and the list of the same element share one C++ type (List<E>);
// std::vector<E> fields are read and written with the array rules too.
#include <cstdint>
#include <optional>
#include <string>

#include "Brindlemoor/json/AccountMessages.h"
#include "Brindlemoor/json/ChatFrames.h"
#include "Brindlemoor/json/CompanyStateJson.h"
#include "Brindlemoor/json/FeedbackPayload.h"
#include "Brindlemoor/json/FrameLogLines.h"
#include "Brindlemoor/json/JsonContract.h"
#include "Brindlemoor/json/JsonElement.h"
#include "Brindlemoor/json/OperationsStateJson.h"
#include "Brindlemoor/json/OrderPayloads.h"
#include "Brindlemoor/json/ProtocolContracts.h"
#include "Brindlemoor/json/UpdateManifest.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Set.h"
#include "Quorvane.Core/Text.h"

namespace Brindlemoor {

class ClientJson {
 public:
  // The shared instance, made on first use.
  static const ClientJson& Default();

  // A list of records and a map of string to records, as the state holds them.
  template <typename R>
  using RecordList = Quorvane::Core::List<Quorvane::Core::Ref<R>>;
  template <typename R>
  using RecordMap = Quorvane::Core::Map<std::string, Quorvane::Core::Ref<R>>;

  // --- plain values ---
  JsonTypeInfo<bool> Boolean() const { return {}; }
  JsonTypeInfo<std::int32_t> Int32() const { return {}; }
  JsonTypeInfo<std::int64_t> Int64() const { return {}; }
  JsonTypeInfo<float> Single() const { return {}; }
  JsonTypeInfo<double> Double() const { return {}; }
  JsonTypeInfo<Quorvane::Core::Decimal> Decimal() const { return {}; }
  JsonTypeInfo<Quorvane::Core::Text> String() const { return {}; }
  JsonTypeInfo<std::optional<std::int32_t>> NullableInt32() const { return {}; }
  JsonTypeInfo<std::optional<double>> NullableDouble() const { return {}; }
  JsonTypeInfo<std::optional<Quorvane::Core::Decimal>> NullableDecimal() const { return {}; }

  // --- the untyped tree (the world document) ---
  JsonTypeInfo<Brindlemoor::JsonElement> JsonElement() const { return {}; }

  // --- maps with string keys ---
  JsonTypeInfo<Quorvane::Core::Map<std::string, Quorvane::Core::Decimal>> DictionaryStringDecimal() const { return {}; }
  JsonTypeInfo<Quorvane::Core::Map<std::string, double>> DictionaryStringDouble() const { return {}; }
  JsonTypeInfo<Quorvane::Core::Map<std::string, std::int32_t>> DictionaryStringInt32() const { return {}; }
  JsonTypeInfo<Quorvane::Core::Map<std::string, std::int64_t>> DictionaryStringInt64() const { return {}; }
  JsonTypeInfo<Quorvane::Core::Map<std::string, Quorvane::Core::Text>> DictionaryStringString() const { return {}; }
  // Record-valued maps (Map<std::string, Ref<R>>) stand with their records below.

  // --- sets and arrays ---
  JsonTypeInfo<Quorvane::Core::Set<std::int32_t>> HashSetInt32() const { return {}; }
  // The guide file: the ids of the companies whose guide is hidden.
  JsonTypeInfo<Quorvane::Core::Set<Quorvane::Core::Text>> HashSetString() const { return {}; }
  JsonTypeInfo<Quorvane::Core::List<std::int32_t>> Int32Array() const { return {}; }
  JsonTypeInfo<Quorvane::Core::List<Quorvane::Core::Text>> StringArray() const { return {}; }

  // --- lists of scalars ---
  JsonTypeInfo<Quorvane::Core::List<std::int32_t>> ListInt32() const { return {}; }
  JsonTypeInfo<Quorvane::Core::List<Quorvane::Core::Text>> ListString() const { return {}; }
  // Lists of records (List<Ref<R>>) stand with their records below.

  // --- records ---
  // Each record type gets its entry here once its record and contract exist;
  // a message record is held as std::optional (null reads as none), the
  // company state by reference.

  // --- company state, first half ---
  // The company state document, the body of the company fetch: a whole state,
  // or none for the literal null; any fault fails the whole read (JsonError).
  JsonTypeInfo<Quorvane::Core::Ref<Quorvane::Domain::CompanyState>> CompanyState() const { return {}; }
  // The collections of the first half's records (each record's own contract
  // is reached only through the properties that hold it).
  JsonTypeInfo<RecordMap<Quorvane::Domain::AbilityOrder>> DictionaryStringAbilityOrder() const { return {}; }
  JsonTypeInfo<RecordMap<Quorvane::Domain::EnemyKindDisplay>> DictionaryStringEnemyKindDisplay() const { return {}; }
  JsonTypeInfo<RecordMap<Quorvane::Domain::ResourceForecast>> DictionaryStringResourceForecast() const { return {}; }
  JsonTypeInfo<RecordMap<Quorvane::Domain::TroopDisplay>> DictionaryStringTroopDisplay() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::AbilityBuff>> ListAbilityBuff() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::ActiveBoost>> ListActiveBoost() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::BreakthroughEnemy>> ListBreakthroughEnemy() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::CombatEffect>> ListCombatEffect() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::CraftOrder>> ListCraftOrder() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::EnemyState>> ListEnemyState() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::EquipmentAffix>> ListEquipmentAffix() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::EquipmentItem>> ListEquipmentItem() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::FieldPatch>> ListFieldPatch() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::FinalAssaultState>> ListFinalAssaultState() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::FlowLine>> ListFlowLine() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::GearDelivery>> ListGearDelivery() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::LostZone>> ListLostZone() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::PendingAreaCast>> ListPendingAreaCast() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::RecruitCandidate>> ListRecruitCandidate() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::RepairOrder>> ListRepairOrder() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::RepairTechniqueJob>> ListRepairTechniqueJob() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::SquadFormationState>> ListSquadFormationState() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::ThreatEntry>> ListThreatEntry() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::TroopState>> ListTroopState() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::Trophy>> ListTrophy() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::ValorReceipt>> ListValorReceipt() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Content::ZoneDefinition>> ListZoneDefinition() const { return {}; }

  // The protocol records and the client's messages, held as std::optional: the
  // JSON literal null reads as none.
  JsonTypeInfo<std::optional<Quorvane::Domain::GameCommand>> GameCommand() const { return {}; }
  JsonTypeInfo<std::optional<Quorvane::Domain::CommandResult>> CommandResult() const { return {}; }
  JsonTypeInfo<std::optional<Brindlemoor::AccountRequest>> AccountRequest() const { return {}; }
  JsonTypeInfo<std::optional<Brindlemoor::Session>> Session() const { return {}; }
  JsonTypeInfo<std::optional<Brindlemoor::ChatAuth>> ChatAuth() const { return {}; }
  JsonTypeInfo<std::optional<Brindlemoor::ChatSay>> ChatSay() const { return {}; }
  JsonTypeInfo<std::optional<Brindlemoor::ChatFrame>> ChatFrame() const { return {}; }
  JsonTypeInfo<std::optional<Brindlemoor::FeedbackPayload>> FeedbackPayload() const { return {}; }
  JsonTypeInfo<std::optional<Brindlemoor::Manifest>> Manifest() const { return {}; }
  JsonTypeInfo<std::optional<Brindlemoor::FrameLogLine>> FrameLogLine() const { return {}; }
  JsonTypeInfo<std::optional<Brindlemoor::FrameLogRect>> FrameLogRect() const { return {}; }
  JsonTypeInfo<std::optional<Brindlemoor::FrameLogBackbuffer>> FrameLogBackbuffer() const { return {}; }
  // Order values: written to JSON text, which becomes GameCommand::Value.
  JsonTypeInfo<std::optional<Brindlemoor::AbilityOrderPayload>> AbilityOrderPayload() const { return {}; }
  JsonTypeInfo<std::optional<Brindlemoor::CompoundingPayload>> CompoundingPayload() const { return {}; }
  JsonTypeInfo<std::optional<Brindlemoor::OvertimePayload>> OvertimePayload() const { return {}; }
  JsonTypeInfo<std::optional<Brindlemoor::StockOrderPayload>> StockOrderPayload() const { return {}; }
  JsonTypeInfo<std::optional<Brindlemoor::RefillPolicyPayload>> RefillPolicyPayload() const { return {}; }
  // The collections of protocol records held in the company state.
  JsonTypeInfo<Quorvane::Core::List<Quorvane::Core::Ref<Quorvane::Domain::GameEvent>>> ListGameEvent() const {
    return {};
  }
  JsonTypeInfo<Quorvane::Core::Map<std::string, Quorvane::Core::Ref<Quorvane::Domain::CommandResult>>>
  DictionaryStringCommandResult() const {
    return {};
  }
  JsonTypeInfo<Quorvane::Core::Map<std::string, Quorvane::Core::Ref<Quorvane::Domain::GameCommand>>>
  DictionaryStringGameCommand() const {
    return {};
  }

  // --- company state, second half ---
  // The stock transfer, written as the value of the "transfer-stock" order.
  JsonTypeInfo<std::optional<Quorvane::Domain::StockTransfer>> StockTransfer() const { return {}; }
  // The collections of the works, logistics, transport, national and
  // evacuation records.
  JsonTypeInfo<RecordList<Quorvane::Domain::FacilitySite>> ListFacilitySite() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::ShipmentState>> ListShipmentState() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::ConstructionProject>> ListConstructionProject() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::ConstructionPhaseTechnique>> ListConstructionPhaseTechnique() const {
    return {};
  }
  JsonTypeInfo<RecordList<Quorvane::Domain::SiteBatch>> ListSiteBatch() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::QueuedWork>> ListQueuedWork() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::MedicalBatch>> ListMedicalBatch() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::ForwardDepotStock>> ListForwardDepotStock() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::StockOrder>> ListStockOrder() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::CaravanTrip>> ListCaravanTrip() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::MedicalRefillTrip>> ListMedicalRefillTrip() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::TransportLeg>> ListTransportLeg() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::TourEnrollment>> ListTourEnrollment() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::NationalDonation>> ListNationalDonation() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::NationalCourierTrip>> ListNationalCourierTrip() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::EvacuationConvoy>> ListEvacuationConvoy() const { return {}; }
  JsonTypeInfo<RecordList<Quorvane::Domain::ArmyWithdrawalEntry>> ListArmyWithdrawalEntry() const { return {}; }
  JsonTypeInfo<RecordMap<Quorvane::Domain::MedicalRefillPolicy>> DictionaryStringMedicalRefillPolicy() const {
    return {};
  }
  JsonTypeInfo<RecordMap<Quorvane::Domain::MedicUsage>> DictionaryStringMedicUsage() const { return {}; }

 private:
  ClientJson() = default;
};

}  // namespace Brindlemoor
