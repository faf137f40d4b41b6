// The road shape behind the camera's start and the camp origin, and the frame
// set lookup the field view relies on.
#include <gtest/gtest.h>

#include "Brindlemoor/ZivurUvuvConstants.h"

namespace Brindlemoor {
namespace {

using C = ZivurUvuvConstants;

TEST(RoadShape, HomeCurveRampsDownOnlyAtTheHomeEnd) {
  EXPECT_EQ(C::HomeCurve(-450), 0);
  EXPECT_EQ(C::HomeCurve(2240), 0);
  EXPECT_FLOAT_EQ(C::HomeCurve(-525), 11.25f);  // the quadratic piece: 75 * 0.6 * 75 / 300
  EXPECT_FLOAT_EQ(C::HomeCurve(-600), 45);      // both pieces meet here
  EXPECT_FLOAT_EQ(C::HomeCurve(-1000), 285);
}

TEST(RoadShape, BendRunsFromLowAtHomeToHighAtTheFront) {
  EXPECT_FLOAT_EQ(C::Bend(500), 0);
  EXPECT_NEAR(C::Bend(200), 2.11727f, 1e-4);
  EXPECT_NEAR(C::Bend(-1000) + 466, 1036.822f, 1e-3);  // the road's centre line at the home end
  EXPECT_NEAR(C::Bend(2240) + 466, 175.516f, 1e-3);    // and at the front end
}

TEST(RoadShape, CampOriginSitsOnTheBentRoad) {
  EXPECT_EQ(C::CampOrigin().X, -175.0f);
  EXPECT_NEAR(C::CampOrigin().Y, 753.67966f, 1e-3);
  EXPECT_EQ(C::CampOrigin().Y, C::Bend(-175) + 631);
}

TEST(FrameSets, KnownArtHasItsSetAndOtherArtNone) {
  ASSERT_NE(C::TroopFrames().TryGet("pikeman"), nullptr);
  EXPECT_EQ(*C::TroopFrames().TryGet("pikeman"), (FrameSet{1005, 644, 826, 610}));
  EXPECT_EQ(*C::EnemyFrames().TryGet("chain-hexer"), (FrameSet{1021, 575, 850, 640}));
  EXPECT_EQ(*C::WorkerFrames().TryGet("builder"), (FrameSet{932, 554, 791, 678}));
  EXPECT_EQ(C::TroopFrames().size(), 18u);
  EXPECT_EQ(C::EnemyFrames().size(), 10u);
  // No entry: such figures are not drawn from animation frames. Art ids are
  // matched exactly, and the three tables do not stand in for each other.
  EXPECT_EQ(C::TroopFrames().TryGet("recruit"), nullptr);
  EXPECT_EQ(C::TroopFrames().TryGet("Pikeman"), nullptr);
  EXPECT_EQ(C::TroopFrames().TryGet("farmer"), nullptr);
  EXPECT_EQ(C::WorkerFrames().TryGet("pikeman"), nullptr);
}

TEST(ScreenTables, EveryDepotSectionHasItsHelpLine) {
  ASSERT_EQ(C::DepotSectionHelp().size(), C::DepotSections().size());
  for (const std::string& section : C::DepotSections()) EXPECT_NE(C::DepotSectionHelp().TryGet(section), nullptr);
}

TEST(SharedDefaults, AreMadeOnceAndEmpty) {
  EXPECT_EQ(C::EmptyDisplay().Get(), C::EmptyDisplay().Get());
  EXPECT_TRUE(C::EmptyDisplay()->Troops.empty());
  EXPECT_FALSE(C::DefaultTroopDisplay()->DamagePerSecond.has_value());
}

}  // namespace
}  // namespace Brindlemoor
