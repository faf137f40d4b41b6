// The abilities section in the real program against the test game server:
// an input script opens the company screens, picks a troop in the roster,
// selects a technique and slots it, and the server's record holds the order;
// and screenshots of the TECHNIQUES and PROGRESSION views of a troop of the
// large generated company (kept in the test's scratch folder for review when
// BRINDLEMOOR_E2E_KEEP is set).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Brindlemoor/json/ClientJson.h"
#include "ProgramRun.h"
#include "TestServer.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;
using Quorvane::Core::Ref;
using Quorvane::Core::Text;
using Quorvane::Domain::TroopState;

// The server is made by each test: some found the large company, some the small.
class AbilitiesProgram : public ProgramOnOwnServer {
 protected:
  std::string Err() const { return program.Err(); }
  bool NoOpenGl(int code) const { return program.NoOpenGl(code); }
  Ref<TroopState> Troop(std::size_t index) const { return company.State->Troops[index]; }
};

TEST_F(AbilitiesProgram, ScriptSelectsATroopInTheRosterAndSlotsATechnique) {
  Start(false);
  // The second troop is an archer who knows two techniques and has slotted one.
  TroopState& archer = Troop(1).Mut();
  archer.JobId = "archer";
  archer.Abilities.Mut().Known.Add("aimed-arrow");
  archer.Abilities.Mut().Known.Add("scatter-volley");
  archer.Abilities.Mut().Active.Add("aimed-arrow");

  // Canvas points: the game area is drawn 120 px up, the dossier's section 44 px down.
  //   412,803  COMPANY in the command bar        669,119  the ABILITIES section tab
  //   150,235  the second roster row             500,380  the third technique (Scatter volley)
  //   700,675  SLOT
  const fs::path shot = dir / "slotted.png";
  const int code = Run({"--input-script",
                        "click:412,803;click:669,119;click:150,235;click:500,380;click:700,675;"
                        "shot:" +
                            shot.string() + ";exit"},
                       90);
  if (NoOpenGl(code)) GTEST_SKIP() << Err();
  ASSERT_EQ(code, 0) << Err();
  ExpectPicture(shot);

  std::vector<Quorvane::Domain::GameCommand> orders;
  for (const RecordedRequest& r : server->Requests("POST", "/commands")) {
    if (auto order = ClientJson::Default().GameCommand().Read(r.Body)) orders.push_back(*order);
  }
  ASSERT_EQ(orders.size(), 1u) << Err();
  EXPECT_EQ(orders[0].Type, "equip-ability");
  EXPECT_EQ(orders[0].TargetId, "t2");
  EXPECT_EQ(orders[0].Value, "scatter-volley");
  EXPECT_EQ(orders[0].ExpectedRevision, 7);
}

// A shield bearer of the large company who has held the archer's job, knows
// four techniques and has slotted three.
void PrepareLargeCompanyTroop(TroopState& t) {
  t.Kind = "Person";
  t.Career = "Military";
  t.JobId = "shield-bearer";
  t.Health = t.MaxHealth;
  t.Cell = -1;
  t.TourUntilTick = 0;
  t.Experience = 260;
  auto& a = t.Abilities.Mut();
  a.Known = Quorvane::Core::Set<Text>::New();
  a.Active = Quorvane::Core::List<Text>::New();
  a.Passive = Quorvane::Core::List<Text>::New();
  for (const char* id : {"brace", "interpose", "guard-recovery", "aimed-arrow"}) a.Known.Add(id);
  a.Active.Add("brace");
  a.Active.Add("aimed-arrow");
  a.Passive.Add("guard-recovery");
  a.Orders = decltype(a.Orders)::New();
  a.Cooldowns = decltype(a.Cooldowns)::New();
  auto& p = t.Progression.Mut();
  p.Discipline = "Infantry";
  p.HeldJobs = Quorvane::Core::Set<Text>::New();
  p.HeldJobs.Add("archer");
  p.HeldJobs.Add("shield-bearer");
  p.Course = {};
  p.PendingPromotionJobId = Text();
}

TEST_F(AbilitiesProgram, ScreenshotOfTechniquesOfTheLargeCompany) {
  Start(true);
  PrepareLargeCompanyTroop(Troop(1).Mut());
  const fs::path shot = dir / "abilities-techniques.png";
  const int code = Run({"--tab", "ABILITIES", "--select-troop", Troop(1)->Id().Get(), "--screenshot", shot.string(),
                        "--exit-after-frame"},
                       100);
  if (NoOpenGl(code)) GTEST_SKIP() << Err();
  ASSERT_EQ(code, 0) << Err();
  ExpectPicture(shot);
}

TEST_F(AbilitiesProgram, ScreenshotOfProgressionOfTheLargeCompany) {
  Start(true);
  PrepareLargeCompanyTroop(Troop(1).Mut());
  const fs::path shot = dir / "abilities-progression.png";
  const int code = Run({"--frame-log", (dir / "frames.log").string(), "--tab", "PROGRESSION", "--select-troop",
                        Troop(1)->Id().Get(), "--screenshot", shot.string(), "--exit-after-frame"},
                       100);
  if (NoOpenGl(code)) GTEST_SKIP() << Err();
  ASSERT_EQ(code, 0) << Err();
  ExpectPicture(shot);
}

}  // namespace
}  // namespace Brindlemoor::Testing
