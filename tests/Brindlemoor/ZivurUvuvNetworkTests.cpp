// The network side of the game object without a server: the hand-off in its
// order, the cadence, Command's refusals, logout, the reply readers, and the
// session file with its token kept in the token store.
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "Brindlemoor/HttpClient.h"
#include "Brindlemoor/TokenStore.h"
#include "Brindlemoor/json/ClientJson.h"
#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

namespace fs = std::filesystem;
using Quorvane::Core::Text;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A port where nothing listens: every request fails at once.
const std::vector<std::string> NoServer = {"--server", "http://127.0.0.1:1/"};

// These tests play the network task's part by hand. Signed() makes a game with a stored session,
// Completed() gives it a finished task, the test fills in the cycle and pending fields, and
// InstallHandOff() takes them over on the calling thread.
class NetworkTest : public GameTest {
 protected:
  ZivurUvuv& Signed(std::vector<std::string> args = NoServer) {
    // The file has to be in the store before Make, because the session is read while the game
    // starts.
    store->Files["session.json"] = R"({"companyId":"c-1","token":"t0k"})";
    return Make(std::move(args));
  }
  // Leaves the network task completed, as a finished cycle would.
  void Completed() {
    // A promise that is already fulfilled gives a ready future. The future keeps the result alive
    // after the promise goes out of scope.
    std::promise<void> done;
    done.set_value();
    game->NetworkTask = done.get_future();
    // This wipes the cycle, so a test must set its own NetCycle fields after calling Completed().
    game->NetCycle = ZivurUvuv::NetworkCycle{};
    // The epoch ties the cycle to the current session. InstallHandOff discards the results of a
    // cycle that belongs to an earlier one.
    game->NetCycle.Epoch = game->SessionEpoch;
  }
  static std::optional<JsonElement> Json(const char* text) { return JsonElement::Parse(text); }
};

TEST(ServerTicks, OnlyPlainDecimalDigitsWithinSixtyFourBits) {
  const std::vector<std::pair<std::optional<std::string>, std::optional<std::int64_t>>> cases = {
      {"12", 12},
      {"0", 0},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", std::nullopt},
      {"+12", std::nullopt},
      {" 12", std::nullopt},  // (the header reader keeps inner text as sent)
      {"1,200", std::nullopt},
      {"-1", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& [value, expected] : cases) {
    HttpResponse reply;
    // The lower-case name here and the mixed-case one below must count as the same header.
    if (value) reply.Headers.emplace_back("x-elapsed-ticks", *value);
    reply.Headers.emplace_back("X-Elapsed-Ticks", "99");  // only the first value counts
    // An unreadable first value gives no tick instead of falling through to 99. Only the row
    // without a value leaves 99 as the first header.
    EXPECT_EQ(ZivurUvuv::ServerTicks(reply), value ? expected : std::optional<std::int64_t>(99)) << value.value_or("-");
  }
}

TEST(HttpReply, EntityTagIsItsQuotedTextWithoutTheWeakMarker) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {{"\"r7\"", "\"r7\""},
                                                                                 {"W/\"r7\"", "\"r7\""},
                                                                                 {"r7", std::nullopt},
                                                                                 {"\"", std::nullopt},
                                                                                 {"\"a\"b\"", std::nullopt}};
  // The weak marker is dropped and the quotes are kept. A tag without quotes, a single quote mark,
  // or a quote inside the text gives no tag at all.
  for (const auto& [value, expected] : cases) {
    HttpResponse reply;
    reply.Headers.emplace_back("etag", value);
    EXPECT_EQ(reply.ETag(), expected) << value;
  }
  HttpResponse failed;
  failed.Status = 503;
  // Only the number was set, so the reason phrase has to come from the status code.
  EXPECT_EQ(failed.StatusMessage(), "Response status code does not indicate success: 503 (Service Unavailable).");
  // Escaping the slash and the question mark keeps an id within one path segment, so it can add
  // neither a folder step nor a query.
  EXPECT_EQ(EscapePathSegment("c 1/../x?"), "c%201%2F..%2Fx%3F");
}

// --- The hand-off ---------------------------------------------------------------------

TEST_F(NetworkTest, HandOffInstallsInItsOrderAndTheHeaderTickWins) {
  ZivurUvuv& g = Signed();
  g.Now = 10;
  // This id is not among the new troops, so the selection falls back to the first of them, "a".
  g.SelectedId = "gone";
  Completed();
  g.NetCycle.CompanyETag = "\"r1\"";
  g.ReceivedState = StateWithTroops({"a", "b"});
  // The world says 50 and the header 70. The returned 70 shows which one wins.
  g.PendingWorld = Json(R"({"elapsedTicks": 50})");
  g.PendingServerTicks = 70;
  g.PendingSnapshotTick = 70;
  g.PendingStatus = "CONNECTED.";
  EXPECT_EQ(g.InstallHandOff(), 70);
  // The hand-off uses up the task, which leaves room for the next poll to start.
  EXPECT_FALSE(g.NetworkTask.valid());
  EXPECT_FALSE(g.State.IsNull());
  EXPECT_EQ(g.SelectedId, "a");
  EXPECT_TRUE(g.ReportView->ReportOpen);  // the first state opens the report
  EXPECT_TRUE(g.World);
  EXPECT_EQ(g.CompanyETag, "\"r1\"");
  EXPECT_EQ(g.Status, "CONNECTED.");
  EXPECT_EQ(g.Snapshots.size(), 1u);
  EXPECT_TRUE(g.Online);
  // While online the next poll is due half a second after Now.
  EXPECT_DOUBLE_EQ(g.NextPoll, 10.5);

  // Without a header tick the world's "elapsedTicks" is the tick; a world
  // that is no object is ignored; an empty troop list clears the selection;
  // later states never open the report.
  g.ReportView->ReportOpen = false;
  // Each further hand-off needs a finished task of its own, since the last one was consumed.
  Completed();
  g.ReceivedState = StateWithTroops({});
  g.PendingWorld = Json(R"({"elapsedTicks": 51})");
  // Getting 51 also shows that the first hand-off used up its header tick. A leftover 70 would
  // have won again.
  EXPECT_EQ(g.InstallHandOff(), 51);
  EXPECT_EQ(g.SelectedId, "");
  EXPECT_FALSE(g.ReportView->ReportOpen);
  Completed();
  g.PendingWorld = Json("[1, 2]");
  EXPECT_EQ(g.InstallHandOff(), std::nullopt);
  // The array neither supplied a tick nor replaced the world held from the previous hand-off.
  EXPECT_EQ(g.World->Get("elapsedTicks").GetInt64(), 51);
}

TEST_F(NetworkTest, SkipReportKeepsTheFirstStateClosedUnlessTheReportTabIsAsked) {
  // Asking for the REPORT tab outranks "--skip-report", so the second row expects the report to
  // open.
  for (const auto& [args, open] : std::vector<std::pair<std::vector<std::string>, bool>>{
           {{"--skip-report"}, false}, {{"--skip-report", "--tab", "REPORT"}, true}}) {
    std::vector<std::string> all = NoServer;
    all.insert(all.end(), args.begin(), args.end());
    // A new game for each row, because only the first state a game receives decides about the
    // report.
    ZivurUvuv& g = Signed(all);
    Completed();
    g.ReceivedState = StateWithTroops({"a"});
    g.InstallHandOff();
    EXPECT_EQ(g.ReportView->ReportOpen, open);
  }
}

TEST_F(NetworkTest, AFailedCycleGoesOfflineAndPollsAgainAfterThreeSeconds) {
  ZivurUvuv& g = Signed();
  g.Now = 4;
  Completed();
  g.NetCycle.Offline = true;
  g.PendingStatus = "OFFLINE: down";
  g.InstallHandOff();
  EXPECT_FALSE(g.Online);
  EXPECT_TRUE(g.Offline);
  EXPECT_EQ(g.Status, "OFFLINE: down");
  // After a failure the wait is three seconds instead of half a second: 4 + 3.
  EXPECT_DOUBLE_EQ(g.NextPoll, 7);
}

TEST_F(NetworkTest, ExpiredSessionLogsOutAndInstallsNothing) {
  ZivurUvuv& g = Signed();
  g.State = StateWithTroops({"a"});
  Completed();
  // The cycle also carries a state, a world and a status, to show that expiry is handled before
  // any of them is installed and that "ORDER TAKEN." does not replace the message about the
  // session.
  g.NetCycle.SessionExpired = true;
  g.ReceivedState = StateWithTroops({"b"});
  g.PendingWorld = Json("{}");
  g.PendingStatus = "ORDER TAKEN.";
  g.InstallHandOff();
  EXPECT_TRUE(g.State.IsNull());
  EXPECT_FALSE(g.World);
  EXPECT_FALSE(g.CurrentSession);
  EXPECT_FALSE(g.SessionExpired);
  EXPECT_EQ(g.Status, "SESSION EXPIRED. SIGN IN TO RECONNECT TO YOUR COMPANY.");
  // The stored file goes too, so the next start does not try the expired token again.
  EXPECT_EQ(store->Files.count("session.json"), 0u);
  EXPECT_FALSE(g.Online);
  EXPECT_DOUBLE_EQ(g.NextPoll, g.Now + 3);
}

TEST_F(NetworkTest, ACycleBegunBeforeALogoutNeverReachesTheScreen) {
  ZivurUvuv& g = Signed();
  // The order matters: the cycle is stamped with the epoch of the session that the next line ends,
  // so it no longer matches at the hand-off.
  Completed();
  g.Logout("SIGNED OUT. YOUR COMPANY CONTINUES ON THE SERVER.");
  // These fields are filled after the logout, as results that arrive late would be.
  g.NetCycle.CompanyETag = "\"old\"";
  g.NetCycle.Offline = true;
  g.ReceivedState = StateWithTroops({"a"});
  g.PendingWorld = Json("{}");
  g.PendingServerTicks = 5;
  g.PendingStatus = "OFFLINE: late";
  EXPECT_EQ(g.InstallHandOff(), std::nullopt);
  EXPECT_TRUE(g.State.IsNull());
  EXPECT_FALSE(g.World);
  EXPECT_FALSE(g.CompanyETag);  // a next session starts without the old tags
  EXPECT_FALSE(g.Offline);
  EXPECT_EQ(g.Status, "SIGNED OUT. YOUR COMPANY CONTINUES ON THE SERVER.");
}

TEST_F(NetworkTest, AnAnsweredOrderIsClearedAndAnOrderKeptAfterAFailure) {
  ZivurUvuv& g = Signed();
  g.PendingCommand = Quorvane::Domain::GameCommand("id-1", 3, "equip");
  Completed();
  // The cycle records which order it carried, so the hand-off can tell whether the pending one has
  // been dealt with.
  g.NetCycle.Command = g.PendingCommand;
  g.NetCycle.Offline = true;  // the order was answered, the company fetch failed after it
  // This flag decides, not Offline. An order that was answered must not be sent again just because
  // a later fetch failed.
  g.NetCycle.CommandAnswered = true;
  g.InstallHandOff();
  EXPECT_FALSE(g.PendingCommand);

  g.PendingCommand = Quorvane::Domain::GameCommand("id-2", 3, "equip");
  Completed();
  g.NetCycle.Command = g.PendingCommand;
  g.NetCycle.Offline = true;
  // CommandAnswered is still false from the fresh cycle, so the order stays pending under its own
  // id.
  g.InstallHandOff();
  ASSERT_TRUE(g.PendingCommand);
  EXPECT_EQ(g.PendingCommand->Id, "id-2");
}

// --- Command and the cadence ------------------------------------------------------------

TEST_F(NetworkTest, CommandRefusesWithoutAStateAPendingOrderOfflineOrWithTheReportOpen) {
  // The obstacles are removed step by step. The second call is refused only for being offline and
  // the third only for the open report, so neither check can hide behind another.
  ZivurUvuv& g = Signed();
  g.Command("equip");  // no state
  EXPECT_FALSE(g.PendingCommand);
  g.State = StateWithTroops({"a"});
  // The order must carry this revision as its ExpectedRevision, which ties it to the state the
  // player saw.
  g.State.Mut().Revision = 41;
  g.Command("equip");  // not online
  EXPECT_FALSE(g.PendingCommand);
  g.Online = true;
  g.ReportView->ReportOpen = true;
  g.Command("equip");
  EXPECT_FALSE(g.PendingCommand);
  g.ReportView->ReportOpen = false;
  g.Command("equip", Text("t1"), Text("item-3"));
  ASSERT_TRUE(g.PendingCommand);
  const auto first = *g.PendingCommand;
  // The id is 32 lower-case hex digits, that is 128 bits without dashes.
  EXPECT_EQ(first.Id.Get().size(), 32u);
  EXPECT_EQ(first.Id.Get().find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(first.ExpectedRevision, 41);
  EXPECT_EQ(first.Type, "equip");
  EXPECT_EQ(first.TargetId, "t1");
  EXPECT_EQ(first.Value, "item-3");
  EXPECT_EQ(g.Status, "SUBMITTING ORDER...");
  EXPECT_TRUE(g.NetworkTask.valid());  // the poll started at once
  g.Command("deploy");                 // the second order of the frame is refused
  // The whole order is compared with the copy taken earlier, so a refused call may not change any
  // part of it.
  EXPECT_EQ(*g.PendingCommand, first);
  // The request may still be running and has to end before the fixture is torn down.
  g.NetworkTask.wait();
}

TEST_F(NetworkTest, PollsAtOnceWithASessionThenEveryThreeSecondsWhileOffline) {
  ZivurUvuv& g = Signed();
  Frame(0.0);
  ASSERT_TRUE(g.NetworkTask.valid());  // NextPoll starts at 0
  // Waiting here guarantees that the next frame finds the task finished, whatever the machine's
  // speed.
  g.NetworkTask.wait();
  Frame(0.1);  // handed off: nothing listens, so offline
  EXPECT_THAT(g.Status, StartsWith("OFFLINE: "));
  EXPECT_FALSE(g.Online);
  EXPECT_FALSE(g.NetworkTask.valid());
  EXPECT_DOUBLE_EQ(g.NextPoll, 3.1);
  // The poll is due at 0.1 + 3 = 3.1. The frame at 3.0 is too early, while the one exactly at 3.1
  // already starts it.
  Frame(3.0);
  EXPECT_FALSE(g.NetworkTask.valid());
  Frame(3.1);
  EXPECT_TRUE(g.NetworkTask.valid());
  g.NetworkTask.wait();

  // Without a session nothing is polled.
  store->Files.clear();
  // With the store emptied this game starts without a session, so even a NextPoll of 0 starts
  // nothing.
  Make(NoServer);
  Frame(0.0);
  EXPECT_FALSE(game->NetworkTask.valid());
}

TEST_F(NetworkTest, LogoutForgetsTheSessionAndSaysWhenTheFileStays) {
  ZivurUvuv& g = Signed();
  g.State = StateWithTroops({"a"});
  g.World = Json("{}");
  g.CompanyETag = "\"r\"";
  g.Online = true;
  // ReportDecided has to be reset as well, or the first state of the next session would not open
  // the report.
  g.ReportView->ReportOpen = g.ReportView->ReportDecided = true;
  g.PendingCommand = Quorvane::Domain::GameCommand("x", 1, "equip");
  g.Password = "hunter2";
  g.SignInMode = "REGISTER";
  g.Logout("SIGNED OUT.");
  EXPECT_FALSE(g.CurrentSession || g.PendingCommand || g.World || g.CompanyETag || g.Online ||
               g.ReportView->ReportOpen || g.ReportView->ReportDecided);
  EXPECT_TRUE(g.State.IsNull());
  // With the default header gone, later requests no longer carry the old token.
  EXPECT_FALSE(g.Http->HasDefaultHeader("Authorization"));
  EXPECT_EQ(g.Password, "");
  EXPECT_EQ(g.SignInMode, "SIGN IN");
  EXPECT_EQ(g.Status, "SIGNED OUT.");

  class Undeletable final : public IClientStore {
   public:
    std::optional<std::string> Read(const std::string&) override { return std::nullopt; }
    void Write(const std::string&, const std::string&) override {}
    void Delete(const std::string&) override { throw std::runtime_error("read-only folder"); }
  };
  ClientHost host;
  host.Store = std::make_shared<Undeletable>();
  Make(NoServer, host).Logout("SIGNED OUT.");
  // Logout does not let the store's error escape. It appends the error's text to the message it
  // was given.
  EXPECT_EQ(game->Status, "SIGNED OUT. SESSION FILE: read-only folder");
}

// --- The session file and the token store -----------------------------------------------

class SessionFileTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    // One folder per test and process: ctest runs the tests as parallel
    // processes, and two runs of the suite may share the machine.
    folder = fs::path(::testing::TempDir()) /
             ("brindlemoor-tokens-" + std::to_string(::getpid()) + "-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) /
             "t";
    // This clears what an aborted run left behind. The token folder and its parent are then both
    // absent, so creating them is up to the token store.
    fs::remove_all(folder.parent_path());
  }
  void TearDown() override { fs::remove_all(folder.parent_path()); }
  fs::path folder;
};

TEST_F(SessionFileTest, TheTokenIsKeptInTheTokenStoreNotInTheSessionFile) {
  // WELCOME skips the stored session at start, so the token store can be swapped before anything
  // uses it.
  ZivurUvuv& g = Make({"--tab", "WELCOME"});
  g.Tokens = std::make_shared<FileTokenStore>(folder.string());
  g.WriteSession(Session(Text("c-9"), Text("s3cret-t0ken")));
  const std::string file = store->Files.at("session.json");
  EXPECT_THAT(file, HasSubstr("\"companyId\":\"c-9\""));
  EXPECT_EQ(file.find("s3cret-t0ken"), std::string::npos);
  // In place of the token the session file holds a reference that the token store can resolve.
  EXPECT_THAT(file, HasSubstr("stored:file:"));
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  // The mask removes the file type bits. What remains must grant access to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // Exactly one entry must exist, which is why the next line can take the first one as the token
  // file.
  ASSERT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  const fs::path tokenFile = fs::directory_iterator(folder)->path();
  ASSERT_EQ(::stat(tokenFile.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // Read back by a new start; the header carries the token; logout forgets both files.
  ClientHost host;
  host.Store = store;
  ZivurUvuv& next = Make(NoServer, host);
  (void)next;
  // The start already read the session with its own token store. The store is swapped, that result
  // dropped and the read repeated, so the check depends on the test folder alone.
  game->Tokens = std::make_shared<FileTokenStore>(folder.string());
  game->CurrentSession.reset();
  game->ReadStoredSession();
  ASSERT_TRUE(game->CurrentSession);
  EXPECT_EQ(game->CurrentSession->Token, "s3cret-t0ken");
  EXPECT_TRUE(game->Http->HasDefaultHeader("Authorization"));
  game->Logout("SIGNED OUT.");
  EXPECT_FALSE(fs::exists(tokenFile));
  EXPECT_EQ(store->Files.count("session.json"), 0u);
}

TEST_F(SessionFileTest, APlainTokenIsReadUnchangedAndALostOneIsReported) {
  store->Files["session.json"] = R"({"companyId":"c-1","token":"plain-old"})";
  // A token without the "stored:" form is used as it stands.
  EXPECT_EQ(Make(NoServer).CurrentSession->Token, "plain-old");

  // The reference is well formed, but no file lies behind it. The game must end up without a
  // session and say so, not treat the reference as a token.
  store->Files["session.json"] = R"({"companyId":"c-1","token":"stored:file:0123456789abcdef0123456789abcdef"})";
  ZivurUvuv& g = Make({"--tab", "WELCOME"});
  g.Tokens = std::make_shared<FileTokenStore>(folder.string());
  g.ReadStoredSession();
  EXPECT_FALSE(g.CurrentSession);
  EXPECT_EQ(g.Status, "SESSION: The stored session token is no longer on this machine.");

  // A reference that would leave the folder is refused.
  FileTokenStore tokens(folder.string());
  EXPECT_THROW(tokens.Unprotect("stored:file:../../etc/passwd"), std::runtime_error);
}

TEST_F(SessionFileTest, AFailedStoreWriteThrowsAndLeavesNoToken) {
  class Full final : public IClientStore {
   public:
    std::optional<std::string> Read(const std::string&) override { return std::nullopt; }
    void Write(const std::string&, const std::string&) override { throw std::runtime_error("disk full"); }
    void Delete(const std::string&) override {}
  };
  ClientHost host;
  host.Store = std::make_shared<Full>();
  ZivurUvuv& g = Make({"--tab", "WELCOME"}, host);
  g.Tokens = std::make_shared<FileTokenStore>(folder.string());
  // The error reaches the caller, and no token file may outlive the failed session write. The
  // count below also needs the folder to exist, since the directory iterator throws on a missing
  // one.
  EXPECT_THROW(g.WriteSession(Session(Text("c"), Text("t"))), std::runtime_error);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 0);
}

}  // namespace
}  // namespace Brindlemoor::Testing
