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
#include "Brindlemoor/json/FeedbackPayload.h"
#include "Brindlemoor/json/FrameLogLines.h"
#include "Brindlemoor/json/JsonContract.h"
#include "Brindlemoor/json/JsonElement.h"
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
  // Record-valued maps come with their records (Map<std::string, Ref<R>>):
  // DictionaryStringAbilityOrder, DictionaryStringEnemyKindDisplay,
  // DictionaryStringResourceForecast, DictionaryStringTroopDisplay,
  // DictionaryStringCommandResult, DictionaryStringGameCommand,
  // DictionaryStringMedicalRefillPolicy, DictionaryStringMedicUsage.

  // --- sets and arrays ---
  JsonTypeInfo<Quorvane::Core::Set<std::int32_t>> HashSetInt32() const { return {}; }
  // The guide file: the ids of the companies whose guide is hidden.
  JsonTypeInfo<Quorvane::Core::Set<Quorvane::Core::Text>> HashSetString() const { return {}; }
  JsonTypeInfo<Quorvane::Core::List<std::int32_t>> Int32Array() const { return {}; }
  JsonTypeInfo<Quorvane::Core::List<Quorvane::Core::Text>> StringArray() const { return {}; }

  // --- lists of scalars ---
  JsonTypeInfo<Quorvane::Core::List<std::int32_t>> ListInt32() const { return {}; }
  JsonTypeInfo<Quorvane::Core::List<Quorvane::Core::Text>> ListString() const { return {}; }
  // Lists of records come with their records (List<Ref<R>>): ListGameEvent,
  // ListTroopState, ListEnemyState, ... one per element record.

  // --- records ---
  // Each record type gets its entry here once its record and contract exist,
  // e.g. for a message record held as std::optional:
  //   JsonTypeInfo<std::optional<Quorvane::Domain::GameCommand>> GameCommand() const { return {}; }
  // and for the company state, held by reference:
  //   JsonTypeInfo<Quorvane::Core::Ref<Quorvane::Domain::CompanyState>> CompanyState() const { return {}; }
  // Entries to come: CompanyState, StockTransfer.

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

 private:
  ClientJson() = default;
};

}  // namespace Brindlemoor
