// Value equality and text forms of the immutable records: orders, results,
// events, forecast lines and the small result values.
#include <gtest/gtest.h>

#include <cmath>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Domain/CommandResult.h"
#include "Quorvane.Domain/CompanyDisplay.h"
#include "Quorvane.Domain/GameCommand.h"
#include "Quorvane.Domain/GameEvent.h"
#include "Quorvane.Domain/LegacyState.h"
#include "Quorvane.Domain/RepairPreview.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Core::Literals;
using Core::Ref;
using Core::Text;
using Domain::FlowLine;
using Domain::GameCommand;
using Domain::GameEvent;

TEST(GameCommand, EqualityKeepsNoneAndEmptyApartAndIsCaseSensitive) {
  // The shorter constructor leaves TargetId and Value as none, which Text() spells out below. An
  // empty string is a different value, so passing "" as the target makes the commands unequal.
  const GameCommand plain("0123", 7, "deploy");
  EXPECT_EQ(plain, GameCommand("0123", 7, "deploy", Text(), Text()));
  // Equal commands must hash alike, or a hashed container could miss a key it holds.
  EXPECT_EQ(plain.Hash(), GameCommand("0123", 7, "deploy", Text(), Text()).Hash());
  EXPECT_NE(plain, GameCommand("0123", 7, "deploy", ""));
  EXPECT_NE(plain, GameCommand("0123", 7, "Deploy"));
  EXPECT_NE(plain, GameCommand("0123", 8, "deploy"));
  EXPECT_NE(plain, GameCommand("0123", 7, "deploy", Text(), "1"));

  GameCommand copy = plain;  // a copy with one property replaced
  // The write must reach only the copy: if both shared the field, the final check would find them
  // equal.
  copy.TargetId = "t1";
  EXPECT_EQ(copy.Id, plain.Id);
  EXPECT_NE(copy, plain);
}

TEST(GameCommand, TextFormsPrintNoneAsNothing) {
  // A none TargetId leaves nothing between the equals sign and the comma, while its label stays.
  EXPECT_EQ(GameCommand("ab", -3, "build", Text(), "x").ToString(),
            "GameCommand { Id = ab, ExpectedRevision = -3, Type = build, TargetId = , Value = x }");
  EXPECT_EQ(Domain::CommandResult(true, "Done.", 12).ToString(),
            "CommandResult { Accepted = True, Message = Done., Revision = 12 }");
  // Arguments left out still print, with their defaults: Info, a none Subject and Sequence 0.
  EXPECT_EQ(GameEvent(5, "Hi").ToString(),
            "GameEvent { Tick = 5, Message = Hi, Category = Info, Subject = , Sequence = 0 }");
}

TEST(GameEvent, DefaultsAndEquality) {
  const GameEvent e(40, "Wave 3 arrives.");
  EXPECT_EQ(e.Category, "Info");
  EXPECT_TRUE(e.Subject.IsNull());
  EXPECT_EQ(e.Sequence, 0);
  EXPECT_EQ(e, GameEvent(40, "Wave 3 arrives.", "Info", Text(), 0));
  EXPECT_NE(e, GameEvent(40, "Wave 3 arrives.", "Info", "", 0));
  EXPECT_NE(e, GameEvent(40, "Wave 3 arrives.", "info"));

  EXPECT_EQ(Domain::CommandResult(false, "No.", 1), Domain::CommandResult(false, "No.", 1));
  EXPECT_NE(Domain::CommandResult(false, "No.", 1), Domain::CommandResult(true, "No.", 1));
}

TEST(FlowLine, EqualByValueOfTheAmountAndOrdinalSource) {
  // The amounts differ in scale but not in value, so equality must ignore trailing zeros.
  EXPECT_EQ(FlowLine("Farm", 2.50_m), FlowLine("Farm", 2.5_m));
  // The hash has to ignore the scale too, since these two lines are equal.
  EXPECT_EQ(FlowLine("Farm", 2.50_m).Hash(), FlowLine("Farm", 2.5_m).Hash());
  EXPECT_NE(FlowLine("Farm", 2.5_m), FlowLine("farm", 2.5_m));
  EXPECT_NE(FlowLine(Text(), 1), FlowLine("", 1));
  EXPECT_EQ(FlowLine(Text(), 1), FlowLine(Text(), 1));
  // The text form keeps the scale that equality ignores: 2.50 does not shorten to 2.5.
  EXPECT_EQ(FlowLine("Farm", 2.50_m).ToString(), "FlowLine { Source = Farm, PerHour = 2.50 }");
}

TEST(ResourceForecast, NetIsGainsMinusLossesExactly) {
  Domain::ResourceForecast f;
  EXPECT_EQ(f.Net(), 0);
  f.Gains.Add(Ref<FlowLine>::New("Farm", 3.5_m));
  f.Gains.Add(Ref<FlowLine>::New("Forage", 1));
  f.Gains.Add(Ref<FlowLine>());  // a missing line counts nothing
  f.Losses.Add(Ref<FlowLine>::New("Upkeep", 6));
  // 3.5 + 1 - 6 = -1.5, with the null line skipped rather than dereferenced.
  EXPECT_EQ(f.Net(), -1.5_m);
  EXPECT_EQ(f.Net().ToString(), "-1.5");
  // A null list counts as no lines, so only the gains remain: 3.5 + 1 = 4.5.
  f.Losses = nullptr;
  EXPECT_EQ(f.Net(), 4.5_m);
}

TEST(ValueRecords, ReceiptAndPreviewEquality) {
  using Domain::ValorReceipt;
  EXPECT_EQ(ValorReceipt(10, 2, "field-drills", 1, 30), ValorReceipt(10, 2, "field-drills", 1, 30));
  EXPECT_NE(ValorReceipt(10, 2, "field-drills", 1, 30), ValorReceipt(10, 2, "field-drills", 2, 30));
  EXPECT_EQ(ValorReceipt(10, 2, "x", 1, 30).ToString(),
            "ValorReceipt { Tick = 10, Generation = 2, PurchaseId = x, Level = 1, Cost = 30 }");

  Domain::RepairPreview a;
  // Under IEEE rules NaN is unequal to itself, so a plain comparison of Points would make a record
  // differ from its own copy.
  a.Points = std::nan("");
  a.Iron = 1.50_m;
  Domain::RepairPreview b = a;
  b.Iron = 1.5_m;
  EXPECT_EQ(a, b);  // NaN equals NaN, decimals by value
  b.Technique = "Careful repair";
  EXPECT_NE(a, b);
}

}  // namespace
