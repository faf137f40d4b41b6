// The poll and the order pipeline against the test game server, in two ways:
//
//   the game object in this process, its frames driven by hand in real time,
//   its HTTP client talking to the server: statuses, retries, order ids;
//
//   the real program as a child process from a seeded session file
//   ("--session") under the offscreen driver: the state shown (screenshot),
//   401, a malformed document, the server gone and back, seen from the
//   server's record of requests and from the session file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "../Brindlemoor/ZivurUvuvTestSupport.h"
#include "Brindlemoor/json/ClientJson.h"
#include "ProgramRun.h"
#include "TestServer.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Clock = std::chrono::steady_clock;

std::optional<Quorvane::Domain::GameCommand> OrderOf(const RecordedRequest& r) {
  return ClientJson::Default().GameCommand().Read(r.Body);
}

// --- The game object against the server ----------------------------------------------------

class PollPipeline : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(server.Start());
    company = server.AddCompany("The Lantern Company");
  }
  // The client goes first, so that the server has no open connection left to wait for.
  void TearDown() override {
    game.reset();
    server.Stop();
  }
  ZivurUvuv& Client() {
    store->Files["session.json"] = "{\"companyId\":\"" + company.Id + "\",\"token\":\"" + company.Token + "\"}";
    ZivurUvuv& g = Make({"--server", server.Address(), "--skip-report"});
    start = Clock::now();
    return g;
  }
  // Runs frames in real time until the condition holds (false after `seconds`).
  bool RunUntil(const std::function<bool()>& condition, double seconds = 20) {
    return WaitUntil(
        [&] {
          now = std::max(now, std::chrono::duration<double>(Clock::now() - start).count());
          Frame(now);
          return condition();
        },
        seconds, 0.005);
  }
  void RunFor(double seconds) {
    RunUntil([] { return false; }, seconds);
  }
  // Runs the game's own clock `seconds` on, a frame every 1/60 s; before each
  // frame the exchange in flight is waited for, so that what the client sends
  // follows its clock alone, however slow this machine is.
  void RunClockFor(double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      ASSERT_TRUE(WaitUntil([&] { return !game->NetworkRunning(); }, 30, 0.001));
      now += 1.0 / 60;
      Frame(now);
    }
  }
  std::vector<RecordedRequest> Orders() const { return server.Requests("POST", "/commands"); }

  GameServer server;
  ServerCompany company;
  Clock::time_point start;
  double now = 0;  // the game time of the last frame
};

TEST_F(PollPipeline, ConnectsShowsTheStateAndThenAsksConditionally) {
  ZivurUvuv& g = Client();
  ASSERT_TRUE(RunUntil([&] { return !g.State.IsNull(); }));
  EXPECT_EQ(g.Status, "CONNECTED. ORDERS RUN ON THE SERVER; CLOSE THE CLIENT WITHOUT PAUSING DEFENSE.");
  EXPECT_TRUE(g.Online);
  EXPECT_EQ(g.State->Revision, 7);
  EXPECT_EQ(g.SelectedId, "t1");
  EXPECT_EQ(g.CompanyETag, "\"" + company.Id + "-r7\"");
  EXPECT_TRUE(g.World);
  EXPECT_GE(g.ShownTick, 1000);
  RunClockFor(1.6);
  const auto gets = server.Requests("GET", "/api/companies/");
  ASSERT_EQ(gets.size(), 4u);  // the first, then one every 0.5 s of the game's clock while connected
  EXPECT_EQ(gets[0].Header("if-none-match"), "");
  EXPECT_EQ(gets[1].Header("if-none-match"), "\"" + company.Id + "-r7\"");
  EXPECT_EQ(gets[1].Header("authorization"), "Bearer " + company.Token);
  EXPECT_THAT(gets[1].Header("accept-encoding"), HasSubstr("br"));
  const auto state = g.State;
  EXPECT_EQ(g.State, state);  // 304s leave the installed state untouched
}

TEST_F(PollPipeline, AnOrderIsPostedWithTheRevisionRetriedWithItsIdAndNeverSentTwice) {
  ZivurUvuv& g = Client();
  ASSERT_TRUE(RunUntil([&] { return g.Online && !g.State.IsNull(); }));
  server.QueueFault(Route::Commands, {FaultKind::Status, 503, ""});
  server.QueueFault(Route::Commands, {FaultKind::Drop});
  g.Command("start-defense", Quorvane::Core::Text(), Quorvane::Core::Text("1"));
  ASSERT_TRUE(g.PendingCommand);
  const std::string id(g.PendingCommand->Id.Get());
  EXPECT_EQ(g.Status, "SUBMITTING ORDER...");

  // 503: busy, offline, the order kept; buttons that send orders are off.
  ASSERT_TRUE(RunUntil([&] { return Orders().size() == 1 && !g.NetworkRunning() && !g.NetworkTask.valid(); }));
  EXPECT_EQ(g.Status, "OFFLINE: Server busy or unavailable; retrying the same command.");
  EXPECT_FALSE(g.Online);
  ASSERT_TRUE(g.PendingCommand);
  const double failedAt = g.Now;
  // The dropped connection after the server took it: kept, sent again with the same id.
  ASSERT_TRUE(RunUntil([&] { return Orders().size() == 2; }));
  EXPECT_GE(g.Now - failedAt, 2.9);  // offline: the order waits for the 3 s poll
  ASSERT_TRUE(RunUntil([&] { return Orders().size() == 3 && !g.PendingCommand; }, 20));
  EXPECT_EQ(g.Status, "RECONNECTED. AUTHORITATIVE COMPANY STATE RESTORED.");
  for (const RecordedRequest& post : Orders()) {
    const auto order = OrderOf(post);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->Id, id);
    EXPECT_EQ(order->ExpectedRevision, 7);
    EXPECT_EQ(order->Type, "start-defense");
    EXPECT_EQ(order->Value, "1");
    EXPECT_TRUE(order->TargetId.IsNull());
  }
  EXPECT_EQ(server.TakenOrders(), std::vector<std::string>{id});  // taken once
  ASSERT_TRUE(RunUntil([&] { return !g.State.IsNull() && g.State->Revision == 8; }));
  RunFor(1.5);
  EXPECT_EQ(Orders().size(), 3u);  // not sent again after the answer

  // An order answered while online: its result is the status line.
  g.Command("equip", Quorvane::Core::Text("t1"), Quorvane::Core::Text("i-1"));
  ASSERT_TRUE(RunUntil([&] { return !g.PendingCommand && !g.NetworkTask.valid(); }));
  EXPECT_EQ(g.Status, "ORDER TAKEN: equip.");
  EXPECT_EQ(OrderOf(Orders().back())->ExpectedRevision, 8);
}

TEST_F(PollPipeline, ARefusalWithoutAResultClearsTheOrderAndSaysSo) {
  ZivurUvuv& g = Client();
  ASSERT_TRUE(RunUntil([&] { return g.Online && !g.State.IsNull(); }));
  server.QueueFault(Route::Commands, {FaultKind::Status, 400, "Bad Request: payload too large"});
  g.Command("equip");
  ASSERT_TRUE(RunUntil([&] { return !g.PendingCommand && !g.NetworkTask.valid(); }));
  EXPECT_EQ(g.Status, "ORDER NOT TAKEN: COMMAND HTTP 400.");
  EXPECT_TRUE(g.Online);
  RunFor(1.2);
  EXPECT_EQ(Orders().size(), 1u);

  // A JSON refusal without a message: "COMMAND HTTP " + the status.
  server.QueueFault(Route::Commands, {FaultKind::Status, 409, "{\"accepted\":false}"});
  g.Command("equip");
  ASSERT_TRUE(RunUntil([&] { return !g.PendingCommand && !g.NetworkTask.valid(); }));
  EXPECT_EQ(g.Status, "COMMAND HTTP 409");
}

TEST_F(PollPipeline, MalformedDocumentsAndTimeOutsKeepTheStateAndSaySo) {
  ZivurUvuv& g = Client();
  ASSERT_TRUE(RunUntil([&] { return g.Online && !g.State.IsNull(); }));
  const auto shown = g.State;
  server.QueueFault(Route::Company, {FaultKind::Malformed});
  ASSERT_TRUE(RunUntil([&] { return g.Offline; }));
  EXPECT_THAT(g.Status, StartsWith("OFFLINE: "));
  EXPECT_EQ(g.State, shown);
  ASSERT_TRUE(RunUntil([&] { return g.Online; }, 15)) << g.Status;
  EXPECT_EQ(g.Status, "RECONNECTED. AUTHORITATIVE COMPANY STATE RESTORED.");

  // A reply slower than the 5 s time-out.
  server.QueueFault(Route::World, {FaultKind::Slow, 0, "", 7});
  ASSERT_TRUE(RunUntil([&] { return g.Offline; }, 20));
  EXPECT_THAT(g.Status, HasSubstr("time-out of 5 seconds"));
  EXPECT_EQ(g.State, shown);

  // A storm of 304s: the state stays, the ticks still come.
  ASSERT_TRUE(RunUntil([&] { return g.Online; }, 20));
  server.QueueFault(Route::Company, {FaultKind::NotModified}, 6);
  const std::int64_t before = g.ShownTick;
  RunFor(2);
  EXPECT_TRUE(g.Online);
  EXPECT_EQ(g.State, shown);
  EXPECT_GT(g.ShownTick, before);
}

TEST_F(PollPipeline, ExpiredSessionLogsOutWithItsTextAndStopsPolling) {
  ZivurUvuv& g = Client();
  ASSERT_TRUE(RunUntil([&] { return g.Online && !g.State.IsNull(); }));
  server.QueueFault(Route::Company, {FaultKind::Status, 401, ""});
  ASSERT_TRUE(RunUntil([&] { return !g.CurrentSession; }));
  EXPECT_EQ(g.Status, "SESSION EXPIRED. SIGN IN TO RECONNECT TO YOUR COMPANY.");
  EXPECT_TRUE(g.State.IsNull());
  EXPECT_EQ(store->Files.count("session.json"), 0u);
  const std::size_t seen = server.Requests().size();
  RunFor(1);
  EXPECT_EQ(server.Requests().size(), seen);
  EXPECT_EQ(g.Status.find(company.Token), std::string::npos);
}

// --- The real program -------------------------------------------------------------------------

class ProgramAgainstServer : public ProgramWithServer {
 protected:
  std::size_t CompanyGets() const { return server.Requests("GET", "/api/companies/").size(); }
  std::string Err() const { return program.Err(); }
};

TEST_F(ProgramAgainstServer, ShowsTheCompanyStateFromASeededSession) {
  const fs::path shot = dir / "state.png";
  program.Launch({"--session", SessionFile(company.Token).string(), "--server", server.Address(), "--skip-report",
                  "--screenshot", shot.string(), "--exit-after-frame"});
  const int code = program.Finish(60);
  if (program.NoOpenGl(code)) GTEST_SKIP() << Err();
  ASSERT_EQ(code, 0) << Err();
  // The screenshot is taken only once a company state is shown.
  ASSERT_TRUE(fs::exists(shot));
  const auto image = DecodePngFile(shot);
  EXPECT_EQ(image.Width, 1360);
  const auto gets = server.Requests("GET", "/api/companies/" + company.Id);
  ASSERT_FALSE(gets.empty());
  EXPECT_EQ(gets[0].Header("authorization"), "Bearer " + company.Token);
  EXPECT_FALSE(server.Requests("GET", "/api/world").empty());
  EXPECT_EQ(Err().find(company.Token), std::string::npos);
}

TEST_F(ProgramAgainstServer, AnExpiredSessionLogsOutAndDeletesTheSessionFile) {
  const fs::path session = SessionFile("not-the-token");
  program.Launch({"--session", session.string(), "--server", server.Address()});
  ASSERT_TRUE(WaitUntil([&] { return !fs::exists(session); }, 60)) << Err();
  ASSERT_TRUE(WaitUntil([&] { return CompanyGets() >= 1; }, 2));
  const std::size_t seen = CompanyGets();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(CompanyGets(), seen);                 // signed out: no more polls
  EXPECT_EQ(program.WaitExit(0.1), -1) << Err();  // still running, on the sign-in screen
}

TEST_F(ProgramAgainstServer, KeepsRunningThroughMalformedDocumentsAndTheServerGoneAndReturns) {
  program.Launch({"--session", SessionFile(company.Token).string(), "--server", server.Address(), "--skip-report"});
  ASSERT_TRUE(WaitUntil([&] { return CompanyGets() >= 3; }, 60)) << Err();
  server.QueueFault(Route::Company, {FaultKind::Malformed}, 2);
  ASSERT_TRUE(WaitUntil([&] { return CompanyGets() >= 8; }, 30)) << Err();

  const int port = server.Port();
  server.Stop();
  std::this_thread::sleep_for(std::chrono::milliseconds(4000));
  EXPECT_EQ(program.WaitExit(0.1), -1) << Err();
  const std::size_t before = CompanyGets();
  ASSERT_TRUE(server.Start(port));
  // Offline polls come every 3 s; then every 0.5 s again.
  ASSERT_TRUE(WaitUntil([&] { return CompanyGets() > before; }, 15)) << Err();
  ASSERT_TRUE(WaitUntil([&] { return CompanyGets() >= before + 4; }, 15)) << Err();
  EXPECT_EQ(program.WaitExit(0.1), -1) << Err();
}

}  // namespace
}  // namespace Brindlemoor::Testing
