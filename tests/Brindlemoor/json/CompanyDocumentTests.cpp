// The company state document read whole: the generated fixture, the second
// half's members at the root, the records read by the first half's contracts,
// and faults deep inside the document and its old camps. (The nesting limit of
// the old camps is tested with the root's contract.)
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "Brindlemoor/json/ClientJson.h"
#include "tests/Brindlemoor/json/CompanyFixture.h"

namespace {

using namespace Quorvane::Domain;
using Brindlemoor::ClientJson;
using Brindlemoor::JsonError;
using Quorvane::Core::Ref;

Ref<CompanyState> ReadCompany(const std::string& json) { return ClientJson::Default().CompanyState().Read(json); }

std::string FailurePath(const std::string& json) {
  try {
    ReadCompany(json);
  } catch (const JsonError& e) {
    return e.Path();
  }
  return "(read)";
}

// A chain of `camps` old camps, the innermost holding `inner`.
std::string NestedCamps(int camps, const std::string& inner) {
  std::string json;
  for (int i = 0; i < camps; ++i) json += R"({"evacuation":{"oldCamp":)";
  json += inner;
  for (int i = 0; i < camps; ++i) json += "}}";
  return json;
}

int CampDepth(const Ref<CompanyState>& state) {
  int depth = 0;
  for (Ref<CompanyState> at = state->Evacuation->OldCamp; !at.IsNull(); at = at->Evacuation->OldCamp) ++depth;
  return depth;
}

TEST(CompanyDocument, FixtureDecodesWholeAndWritesBackTheSameBytes) {
  const std::string doc = Brindlemoor::Fixtures::MakeCompanyDocument();
  EXPECT_GT(doc.size(), 800'000u);
  EXPECT_LT(doc.size(), 1'400'000u);
  Ref<CompanyState> state = ReadCompany(doc);
  ASSERT_FALSE(state.IsNull());
  EXPECT_GE(state->Troops.Count(), 60u);
  EXPECT_GE(state->Equipment->Items.Count(), 240u);
  EXPECT_FALSE(state->Shipments.empty());
  EXPECT_FALSE(state->Logistics->Caravans.empty());
  EXPECT_FALSE(state->Transport->Legs.empty());
  EXPECT_FALSE(state->National->Couriers.IsNull());
  EXPECT_FALSE(state->WorkQueue.IsNull());
  EXPECT_FALSE(state->Gathering.IsNull());
  EXPECT_EQ(CampDepth(state), 2);
  EXPECT_FALSE(state->Evacuation->OldCamp->Troops.empty());
  EXPECT_FALSE(state->Evacuation->Convoys[0]->Troops[0]->Withdrawal.IsNull());
  EXPECT_EQ(ClientJson::Default().CompanyState().Write(state), doc);
}

// The second half's members of a company state that lacks them.
TEST(CompanyDocument, AbsentSecondHalfKeepsTheConstructorDefaults) {
  for (const char* json : {"{}", R"({"evacuation":{"oldCamp":{}}})"}) {
    Ref<CompanyState> root = ReadCompany(json);
    Ref<CompanyState> state = root->Evacuation->OldCamp.IsNull() ? root : root->Evacuation->OldCamp;
    EXPECT_TRUE(state->Sites.empty()) << json;
    EXPECT_TRUE(state->Construction->Projects.empty());
    EXPECT_TRUE(state->MedicalWork->Batches.empty());
    EXPECT_TRUE(state->WorkQueue.IsNull());
    EXPECT_TRUE(state->Gathering.IsNull());
    EXPECT_TRUE(state->Shipments.empty());
    EXPECT_FALSE(state->Shipments.IsNull());
    EXPECT_EQ(state->Transport->DefaultResponse.Get(), "continue");
    EXPECT_EQ(state->Transport->EscortTarget.Get(), "nearest");
    EXPECT_TRUE(state->Logistics->Depots.empty());
    EXPECT_TRUE(state->Logistics->Priority.IsNull());
    EXPECT_TRUE(state->MedicalLogistics->Policies.empty());
    EXPECT_TRUE(state->National->Tours.empty());
    EXPECT_TRUE(state->National->Couriers.IsNull());
    EXPECT_EQ(state->Withdrawal->Mode.Get(), "Staged");
    EXPECT_TRUE(state->Withdrawal->Current.IsNull());
    EXPECT_FALSE(state->Evacuation->Committed);
    EXPECT_TRUE(state->Evacuation->OldCamp.IsNull());
    EXPECT_EQ(state->Evacuation->Totals->ItemsLost, 0);
    EXPECT_EQ(state->Allegiance.Get(), "");
  }
}

// The troops of a convoy and the enemies of an encounter are read by the
// company state's own troop and enemy contracts.
TEST(CompanyDocument, ConvoyTroopsAndEncounterEnemiesUseTheStateContracts) {
  Ref<CompanyState> state =
      ReadCompany(R"({"troops":[{"id":"t1","gathering":{"yield":2},"withdrawal":null}],)"
                  R"("evacuation":{"convoys":[{"troops":[{"id":"t2","withdrawal":{"remainingTicks":"40"}},null]}]},)"
                  R"("transport":{"legs":[{"encounter":{"enemies":[{"id":"e1","position":12.5},null]}}]}})");
  EXPECT_EQ(state->Troops[0]->Gathering->Yield, 2);
  EXPECT_EQ(state->Troops[0]->Gathering->Factor, 1);
  EXPECT_TRUE(state->Troops[0]->Withdrawal.IsNull());
  const auto& convoy = state->Evacuation->Convoys[0];
  EXPECT_EQ(convoy->Troops[0]->Id().Get(), "t2");
  EXPECT_EQ(convoy->Troops[0]->Withdrawal->RemainingTicks, 40);
  EXPECT_EQ(convoy->Troops[0]->Withdrawal->Stage.Get(), "Disengaging");
  EXPECT_TRUE(convoy->Troops[1].IsNull());
  const auto& enemies = state->Transport->Legs[0]->Encounter->Enemies;
  EXPECT_EQ(enemies[0]->Id.Get(), "e1");
  EXPECT_EQ(enemies[0]->Position, 12.5f);
  EXPECT_TRUE(enemies[1].IsNull());
}

// A fault anywhere, however deep in the old camps, fails the whole document
// and names where it stands.
TEST(CompanyDocument, FaultsDeepInTheDocumentNameTheirPath) {
  EXPECT_EQ(FailurePath(NestedCamps(2, R"({"logistics":{"depots":[{"zone":3.5}]}})")),
            "$.evacuation.oldCamp.evacuation.oldCamp.logistics.depots[0].zone");
  EXPECT_EQ(FailurePath(NestedCamps(1, R"({"troops":[{"withdrawal":{"carry":null}}]})")),
            "$.evacuation.oldCamp.troops[0].withdrawal.carry");
  EXPECT_EQ(FailurePath(R"({"evacuation":{"convoys":[{"troops":[{"gathering":[]}]}]}})"),
            "$.evacuation.convoys[0].troops[0].gathering");
  EXPECT_EQ(FailurePath(R"({"transport":{"legs":[{"encounter":{"enemies":[{"health":"x"}]}}]}})"),
            "$.transport.legs[0].encounter.enemies[0].health");
  EXPECT_EQ(FailurePath(R"({"national":{"couriers":[{"delivered":1}]}})"), "$.national.couriers[0].delivered");
  EXPECT_EQ(FailurePath(R"({"evacuation":{"oldCamp":[]}})"), "$.evacuation.oldCamp");
  EXPECT_EQ(FailurePath(R"({"medicalWork":{"quietRestTicks":1.5}})"), "$.medicalWork.quietRestTicks");
}

}  // namespace
