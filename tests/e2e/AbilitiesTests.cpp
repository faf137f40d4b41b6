// The abilities section in the real program against the test game server:
// an input script opens the company screens, picks a troop in the roster,
// selects a technique and slots it, and the server's record holds the order;
// and screenshots of the TECHNIQUES and PROGRESSION views of a troop of the
// large generated company (kept in the test's scratch folder for review).
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Brindlemoor/json/ClientJson.h"
#include "Quorvane.Engine/Platform/Png.h"
#include "TestServer.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Quorvane::Core::Ref;
using Quorvane::Core::Text;
using Quorvane::Domain::TroopState;

class AbilitiesProgram : public ::testing::Test {
 protected:
  void Start(bool large) {
    dir = fs::path(::testing::TempDir()) /
          ("brindlemoor-abilities-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir / "session");
    server = std::make_unique<GameServer>(large);
    ASSERT_TRUE(server->Start());
    company = server->AddCompany("The Lantern Company");
  }
  void TearDown() override {
    if (child > 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    if (server) server->Stop();
  }
  fs::path SessionFile() {
    const fs::path file = dir / "session" / "session.json";
    std::ofstream(file) << "{\"companyId\":\"" << company.Id << "\",\"token\":\"" << company.Token << "\"}";
    return file;
  }
  // Runs the program with these arguments after the session and server ones;
  // its exit code, or -1 when it had not ended after `seconds`.
  int Run(const std::vector<std::string>& arguments, double seconds) {
    std::vector<std::string> all = {"--session",       SessionFile().string(), "--server",
                                    server->Address(), "--skip-report",        "--no-guide"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // Everything the child needs is made before the fork: the test process has
    // server threads, and the child may only make async-signal-safe calls.
    std::string exe = BRINDLEMOOR_EXE;
    std::vector<char*> argv{exe.data()};
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    const auto replaced = [](const std::string& entry) {
      for (const char* name : {"SDL_VIDEODRIVER=", "XDG_DATA_HOME=", "QUORVANE_SERVER=", "DBUS_SESSION_BUS_ADDRESS="}) {
        if (entry.rfind(name, 0) == 0) return true;
      }
      return false;
    };
    for (char** e = environ; *e != nullptr; ++e) {
      if (!replaced(*e)) environment.emplace_back(*e);
    }
    environment.push_back("SDL_VIDEODRIVER=offscreen");
    environment.push_back("XDG_DATA_HOME=" + (dir / "data").string());
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string out = (dir / "stdout.txt").string();
    const std::string err = (dir / "stderr.txt").string();
    child = fork();
    if (child == 0) {
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(126);
      execve(exe.c_str(), argv.data(), envp.data());
      _exit(127);
    }
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) {
        child = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  std::string Err() const {
    std::ifstream in(dir / "stderr.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool NoOpenGl(int code) const { return code == 1 && Err().find("OpenGL") != std::string::npos; }
  Ref<TroopState> Troop(std::size_t index) const { return company.State->Troops[index]; }
  void ExpectPicture(const fs::path& shot) const {
    ASSERT_TRUE(fs::exists(shot)) << shot;
    std::ifstream in(shot, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto image =
        Quorvane::Engine::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(image.Width, 1360);
    EXPECT_EQ(image.Height, 860);
  }

  fs::path dir;
  std::unique_ptr<GameServer> server;
  ServerCompany company;
  pid_t child = -1;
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
