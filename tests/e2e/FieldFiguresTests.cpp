// Every soldier job that has figure frames stands on the road of the large
// company in the real program: screenshots of the FIELD tab at zoom 1 (the
// figures 56 px high) and at the smallest zoom that still draws figures (kept
// in the test's scratch folder for review when BRINDLEMOOR_E2E_KEEP is set).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/ZivurUvuvConstants.h"
#include "ProgramRun.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;

class FieldFigures : public ProgramWithServer {
 protected:
  FieldFigures() : ProgramWithServer(true) {}
};

TEST_F(FieldFigures, EveryAnimatedJobOnTheRoad) {
  // The engaged section's squads (slots 4 to 7) hold one troop of each job,
  // five to a squad on every other cell so that they stand apart, and no one else.
  auto& state = company.State.Mut();
  ASSERT_EQ(state.Formation->Section, 1);
  int width = 1;
  for (const auto& zone : state.Display->Zones)
    if (zone->Depth == state.Zone) width = zone->RoadWidth;
  std::vector<Quorvane::Core::Ref<Quorvane::Domain::TroopState>> people;
  for (const auto& t : state.Troops) {
    auto& troop = t.Mut();
    if (troop.Squad >= 4 && troop.Squad <= 7) troop.Cell = -1;
    if (troop.Kind == "Person") people.push_back(t);
  }
  const auto& jobs = ZivurUvuvConstants::TroopFrames();
  ASSERT_GE(people.size(), jobs.size());
  std::size_t i = 0;
  for (const auto& [job, set] : jobs) {
    auto& troop = people[i].Mut();
    troop.JobId = job;
    troop.Health = troop.MaxHealth;
    troop.Squad = 4 + static_cast<int>(i / 5);
    troop.Cell = static_cast<int>(i % 5) * 2;
    troop.March = nullptr;
    troop.Withdrawal = nullptr;
    ++i;
  }

  const Quorvane::Engine::Vector2 centre =
      (ZivurUvuv::SquadCellLayout(4, 4, width) + ZivurUvuv::SquadCellLayout(7, 4, width)) * 0.5f;
  const std::string at = std::to_string(static_cast<int>(std::floor(centre.X))) + "," +
                         std::to_string(static_cast<int>(std::floor(centre.Y)));
  const fs::path near = dir / "figures-1.0.png";
  const fs::path far = dir / "figures-0.55.png";
  const std::string script =
      "zoom:1;center:" + at + ";shot:" + near.string() + ";zoom:0.55;shot:" + far.string() + ";exit";
  program.Launch({"--session", SessionFile().string(), "--server", server.Address(), "--skip-report", "--no-guide",
                  "--input-script", script});
  const int code = program.Finish(90);
  if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
  ASSERT_EQ(code, 0) << program.Err() << program.Out();
  for (const fs::path& shot : {near, far}) {
    ASSERT_TRUE(fs::exists(shot)) << shot;
    const auto image = DecodePngFile(shot);
    EXPECT_EQ(image.Width, 1360);
    EXPECT_EQ(image.Height, 860);
  }
}

}  // namespace
}  // namespace Brindlemoor::Testing
