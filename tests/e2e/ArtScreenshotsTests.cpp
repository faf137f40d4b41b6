// The art in the real program with the large company, written as screenshots
// into the test's scratch folder (kept for review when BRINDLEMOOR_E2E_KEEP is
// set): every soldier job that has figure frames on the road of the FIELD tab
// at zoom 1 (the figures 56 px high) and at the smallest zoom that still draws
// figures, and the technique icons of a troop's loadout in its profile.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/ZivurUvuvConstants.h"
#include "ProgramRun.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;

class ArtScreenshots : public ProgramWithServer {
 protected:
  ArtScreenshots() : ProgramWithServer(true) {}

  // Runs the program with these arguments after the session and server ones.
  void Shoot(const std::vector<std::string>& arguments, const std::vector<fs::path>& shots) {
    std::vector<std::string> all = {"--session",      SessionFile().string(), "--server",
                                    server.Address(), "--skip-report",        "--no-guide"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    program.Launch(all);
    const int code = program.Finish(90);
    if (program.NoOpenGl(code)) GTEST_SKIP() << program.Err();
    ASSERT_EQ(code, 0) << program.Err() << program.Out();
    for (const fs::path& shot : shots) {
      ASSERT_TRUE(fs::exists(shot)) << shot;
      const auto image = DecodePngFile(shot);
      EXPECT_EQ(image.Width, 1360);
      EXPECT_EQ(image.Height, 860);
    }
  }
};

TEST_F(ArtScreenshots, EveryAnimatedJobOnTheRoad) {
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
  Shoot({"--input-script", script}, {near, far});
}

TEST_F(ArtScreenshots, TechniqueIconsOfTheLoadoutInTheProfile) {
  // An archer with three active techniques and two passive ones slotted.
  auto& troop = company.State->Troops[1].Mut();
  troop.JobId = "archer";
  troop.Cell = -1;
  auto& a = troop.Abilities.Mut();
  a.Known = Quorvane::Core::Set<Quorvane::Core::Text>::New();
  a.Active = Quorvane::Core::List<Quorvane::Core::Text>::New();
  a.Passive = Quorvane::Core::List<Quorvane::Core::Text>::New();
  for (const char* id : {"aimed-arrow", "scatter-volley", "pinning-arrow"}) a.Active.Add(id);
  for (const char* id : {"clear-arc", "fletcher-care"}) a.Passive.Add(id);
  for (const auto& list : {a.Active, a.Passive})
    for (const auto& id : list) a.Known.Add(id);
  const fs::path shot = dir / "profile-loadout.png";
  Shoot({"--tab", "PERSONNEL", "--select-troop", troop.Id().Get(), "--screenshot", shot.string(), "--exit-after-frame"},
        {shot});
}

}  // namespace
}  // namespace Brindlemoor::Testing
