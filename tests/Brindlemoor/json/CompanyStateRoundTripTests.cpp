// Whole company documents: a fully populated state written and read back, and
// documents with null in every nullable place, on which every rule query of
// the state model must still run.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Brindlemoor/json/ClientJson.h"
#include "Brindlemoor/json/JsonElement.h"
#include "Brindlemoor/json/JsonWriter.h"
#include "Quorvane.Domain/EquipmentSystem.h"
#include "Quorvane.Domain/SimulationIndexes.h"
#include "Quorvane.Domain/SupplySystem.h"
#include "Quorvane.Domain/TransportCustody.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

using Brindlemoor::ClientJson;
using Brindlemoor::JsonElement;
using Brindlemoor::JsonError;
using Brindlemoor::JsonNode;
using Brindlemoor::JsonValueKind;
using Brindlemoor::JsonWriter;
using Quorvane::Core::Ref;
using Quorvane::Core::Text;
using namespace Quorvane::Domain;

namespace {

std::string Write(const Ref<CompanyState>& s) { return ClientJson::Default().CompanyState().Write(s); }
Ref<CompanyState> Read(std::string_view json) { return ClientJson::Default().CompanyState().Read(json); }

// Every company of a state: the root, then each old camp below it.
void ForEachCompany(const Ref<CompanyState>& root, const std::function<void(const CompanyState&)>& visit) {
  for (Ref<CompanyState> at = root; !at.IsNull(); at = at->Evacuation->OldCamp) visit(*at);
}

// What reading a state moves the two change counters by: one per troop with
// an id other than "", and one per item property that differs from the
// constructor's ("HomeDepot", no wearer).
struct CounterMoves {
  std::int64_t troopIds = 0;
  std::int64_t wornItems = 0;
};
CounterMoves ExpectedMoves(const Ref<CompanyState>& root) {
  CounterMoves moves;
  auto troops = [&](const Quorvane::Core::List<Ref<TroopState>>& list) {
    for (const auto& t : list)
      if (t && !(t->Id() == Text(""))) ++moves.troopIds;
  };
  auto item = [&](const Ref<EquipmentItem>& i) {
    if (!i) return;
    if (!(i->Location() == Text("HomeDepot"))) ++moves.wornItems;
    if (!i->TroopId().IsNull()) ++moves.wornItems;
  };
  ForEachCompany(root, [&](const CompanyState& c) {
    troops(c.Troops);
    for (const auto& convoy : c.Evacuation->Convoys) troops(convoy->Troops);
    for (const auto& i : c.Equipment->Items) item(i);
    for (const auto& trophy : c.Legacy->Trophies) item(trophy->Item);
  });
  return moves;
}

// Every rule query of the state model over everything a state holds; none may
// throw or crash, whatever is null or missing.
void RunEveryQuery(const Ref<CompanyState>& root) {
  ForEachCompany(root, [](const CompanyState& c) {
    const EquipmentState& equipment = *c.Equipment;
    std::vector<Text> ids{Text(), Text(""), Text("nobody")};
    for (const auto& t : c.Troops) ids.push_back(t->Id());
    for (const Text& id : ids) {
      (void)SimulationIndexes::FindTroop(c, id);
      (void)SimulationIndexes::Scan(c.Troops, id);
      for (const auto& worn : SimulationIndexes::Worn(equipment, id)) (void)worn->Functional();
      (void)EquipmentSystem::IsBusy(equipment, id);
      (void)EquipmentSystem::GetBonuses(equipment, id);
    }
    for (const auto& t : c.Troops) {
      (void)t->Alive();
      (void)SupplySystem::Stagger(c, *t);
      (void)SupplySystem::ProductionMultiplier(*t);
    }
    (void)SupplySystem::Stagger(c, TroopState());
    for (const auto& i : equipment.Items) {
      (void)i->Functional();
      (void)EquipmentSystem::ItemWeight(*i);
      (void)EquipmentSystem::AffixTotal(*i, "damage");
    }
    for (const auto& trophy : c.Legacy->Trophies) (void)EquipmentSystem::ItemWeight(*trophy->Item);
    for (std::int32_t squad = -1; squad <= 12; ++squad) (void)c.Formation->SquadRecord(squad);
    for (const auto& [resource, forecast] : c.Display->Forecast) (void)forecast->Net();
    for (const auto& order : c.Logistics->Orders)
      for (const char* resource : {"food", "gold", "medical", "timber", "iron", "other"}) (void)order->Target(resource);
    for (const auto& d : equipment.Deliveries) (void)TransportCustody{d, {}, {}, {}}.Arrival();
    for (const auto& s : c.Shipments) (void)TransportCustody{{}, {}, {}, s}.Return();
  });
}

// Writes a parsed document again, with every string made null and every
// object or array at exactly `depth` levels below the root made null (the
// root is depth 0; -1 nulls none). The nullable numbers are made null too.
void WriteNulled(JsonWriter& w, JsonNode n, int depth, int nullDepth) {
  const bool container = n.IsObject() || n.IsArray();
  if (n.IsString() || (container && depth == nullDepth)) {
    w.Null();
    return;
  }
  switch (n.Kind()) {
    case JsonValueKind::Object:
      w.StartObject();
      for (auto it = n.Members().begin(), end = n.Members().end(); it != end; ++it) {
        const std::string_view name = it.Name();
        w.Key(name);
        const bool nullableNumber =
            it.Value().IsNumber() && (name == "damagePerSecond" || name == "baseOutputPerHour" ||
                                      name == "outputPerHour" || name == "drawnPhases" || name == "to");
        if (nullableNumber) {
          w.Null();
        } else {
          WriteNulled(w, it.Value(), depth + 1, nullDepth);
        }
      }
      w.EndObject();
      return;
    case JsonValueKind::Array:
      w.StartArray();
      for (JsonNode item : n.Items()) WriteNulled(w, item, depth + 1, nullDepth);
      w.EndArray();
      return;
    case JsonValueKind::Number:
      w.RawNumber(n.Text());
      return;
    case JsonValueKind::True:
    case JsonValueKind::False:
      w.Bool(n.Kind() == JsonValueKind::True);
      return;
    default:
      w.Null();
      return;
  }
}

int MaxDepth(JsonNode n) {
  int deepest = 0;
  if (n.IsObject()) {
    for (auto it = n.Members().begin(), end = n.Members().end(); it != end; ++it)
      deepest = std::max(deepest, 1 + MaxDepth(it.Value()));
  } else if (n.IsArray()) {
    for (JsonNode item : n.Items()) deepest = std::max(deepest, 1 + MaxDepth(item));
  }
  return deepest;
}

}  // namespace

TEST(CompanyStateRoundTrip, AFullyPopulatedStateReadsBackEqual) {
  const Ref<CompanyState> original = Brindlemoor::Fixtures::MakeCompanyState(64, 7, 2);
  const std::string text = Write(original);
  const CounterMoves expected = ExpectedMoves(original);
  const std::int64_t troopBefore = SimulationIndexes::TroopIdVersion.load();
  const std::int64_t wornBefore = SimulationIndexes::WornItemVersion.load();
  const Ref<CompanyState> back = Read(text);
  EXPECT_EQ(SimulationIndexes::TroopIdVersion.load() - troopBefore, expected.troopIds);
  EXPECT_EQ(SimulationIndexes::WornItemVersion.load() - wornBefore, expected.wornItems);
  ASSERT_FALSE(back.IsNull());
  // Every stored member is written, so equal texts mean equal members; the
  // fixture fills each with a value that differs from its default.
  EXPECT_EQ(Write(back), text);
  EXPECT_GE(back->Troops.Count(), 60u);
  EXPECT_FALSE(back->Evacuation->OldCamp.IsNull());
  EXPECT_FALSE(back->Evacuation->OldCamp->Evacuation->OldCamp.IsNull());
  // Nothing of the read state is shared with the original.
  EXPECT_FALSE(back->Troops.SameAs(original->Troops));
  EXPECT_FALSE(back->Troops[0] == original->Troops[0]);
  RunEveryQuery(back);
}

TEST(CompanyStateRoundTrip, NullInEveryNullablePlaceDecodesAndEveryQueryRuns) {
  const std::string text = Write(Brindlemoor::Fixtures::MakeCompanyState(64, 3, 2));
  const JsonElement tree = JsonElement::Parse(text);
  const int deepest = MaxDepth(tree.Node());
  ASSERT_GT(deepest, 8);
  // Strings null everywhere; then, one depth at a time, every record and
  // collection at that depth null too, so that each nullable place is null in
  // one document while the records around it are present.
  for (int nullDepth = -1; nullDepth <= deepest; ++nullDepth) {
    SCOPED_TRACE(nullDepth);
    JsonWriter w;
    WriteNulled(w, tree.Node(), 0, nullDepth);
    const std::string nulled = w.Take();
    Ref<CompanyState> state;
    try {
      state = Read(nulled);
    } catch (const JsonError& e) {
      FAIL() << e.what();
    }
    if (nullDepth == 0) {
      EXPECT_TRUE(state.IsNull());
      continue;
    }
    ASSERT_FALSE(state.IsNull());
    // The nulls landed where they were put.
    if (nullDepth == -1) {
      EXPECT_TRUE(state->Id.IsNull());
      ASSERT_GT(state->Troops.Count(), 0u);
      EXPECT_TRUE(state->Troops[0]->Name.IsNull());
      for (const auto& [id, figures] : state->Display->Troops) EXPECT_FALSE(figures->DamagePerSecond.has_value());
      EXPECT_FALSE(state->Evacuation->OldCamp.IsNull());
    } else if (nullDepth == 1) {
      EXPECT_TRUE(state->Troops.IsNull());
      EXPECT_TRUE(state->Equipment.IsNull());
    } else if (nullDepth == 2) {
      ASSERT_GT(state->Troops.Count(), 0u);
      EXPECT_TRUE(state->Troops[0].IsNull());
      EXPECT_TRUE(state->Equipment->Items.IsNull());
    }
    RunEveryQuery(state);
    // A state read from nulls writes and reads again unchanged.
    EXPECT_EQ(Write(Read(Write(state))), Write(state));
  }
}
