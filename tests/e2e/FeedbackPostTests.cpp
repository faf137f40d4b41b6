// The feedback post of the game object in this process against the test game
// server: the body and its address, each failure's line with the draft kept
// and the form open, and a success that clears the draft and closes the form.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "Brindlemoor/json/JsonElement.h"
#include "ProgramRun.h"
#include "TestServer.h"
#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Clock = std::chrono::steady_clock;

// Runs the game object and the server in one process. No program loop turns here, so nothing the
// game waits for is taken over unless RunUntil draws frames; SetUp and Send both wait through it.
class FeedbackPost : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(server.Start());
    company = server.AddCompany("The Lantern Company");
    // The session must be in the store before Make builds the game, which then starts as this
    // company; a State that is no longer null shows that the company has loaded.
    store->Files["session.json"] = "{\"companyId\":\"" + company.Id + "\",\"token\":\"" + company.Token + "\"}";
    Make({"--server", server.Address(), "--skip-report"});
    start = Clock::now();
    ASSERT_TRUE(RunUntil([&] { return !game->State.IsNull(); }));
  }
  // The game goes first, while the server it talks to is still running.
  void TearDown() override {
    game.reset();
    server.Stop();
  }
  bool RunUntil(const std::function<bool()>& condition, double seconds = 20) {
    // Each try draws a frame at the seconds since start and only then tests the condition, so the
    // condition sees what that frame changed.
    return WaitUntil(
        [&] {
          Frame(std::chrono::duration<double>(Clock::now() - start).count());
          return condition();
        },
        seconds, 0.005);
  }
  // Sends the draft from the open form and runs frames until the outcome is taken over.
  void Send() {
    // A success closes the form, so it is opened anew for each send. The task is valid as soon as
    // SubmitFeedback returns and stops being valid once a frame has taken its outcome.
    game->FeedbackView->FeedbackOpen = true;
    ScreenContext ctx = game->Screens();
    game->FeedbackView->SubmitFeedback(ctx);
    ASSERT_TRUE(game->FeedbackView->FeedbackTask.valid());
    ASSERT_TRUE(RunUntil([&] { return !game->FeedbackView->FeedbackTask.valid(); }));
  }

  GameServer server;
  ServerCompany company;
  Clock::time_point start;
};

TEST_F(FeedbackPost, FailuresKeepTheDraftAndASuccessClearsIt) {
  ZivurUvuv& g = *game;
  // The spaces and line break at the ends are there on purpose: a failure must keep them in the
  // draft, while the posted message is trimmed and keeps only its inner line break.
  g.FeedbackView->FeedbackText = "  The toll on the bridge\nis off by one.\n ";
  g.FeedbackView->FeedbackCategory = "balance";
  g.FeedbackView->FeedbackScreen = "CAMP";
  struct Case {
    Fault fault;
    std::string notice;
  };
  // 429 and 401 have fixed lines, even where the body carries a message. The 500 shows the
  // server's own message, and the 502, whose body is not JSON, falls back to the status and the
  // raw text.
  const std::vector<Case> failures{
      {{FaultKind::Status, 429, "{\"message\":\"Slow down.\"}"},
       "You've sent several notes just now. Wait a few minutes and try again; your text is kept."},
      {{FaultKind::Status, 401}, "Your session has expired. Sign in again to send feedback."},
      {{FaultKind::Status, 500, "{\"message\":\"The note box is full.\"}"}, "The note box is full."},
      {{FaultKind::Status, 502, "Bad gateway"}, "HTTP 502: Bad gateway"},
  };
  for (const Case& c : failures) {
    server.QueueFault(Route::Feedback, c.fault);
    Send();
    EXPECT_EQ(g.FeedbackView->FeedbackNotice, c.notice);
    EXPECT_FALSE(g.FeedbackView->FeedbackSent);
    EXPECT_TRUE(g.FeedbackView->FeedbackOpen);
    EXPECT_EQ(g.FeedbackView->FeedbackText, "  The toll on the bridge\nis off by one.\n ");
  }
  // With the connection dropped there is no status to report, and the middle of the notice can
  // vary, so only its two ends are checked, and that the session's token is not in it.
  server.QueueFault(Route::Feedback, {FaultKind::Drop});
  Send();
  ASSERT_TRUE(g.FeedbackView->FeedbackNotice);
  EXPECT_TRUE(g.FeedbackView->FeedbackNotice->starts_with("Not sent: ")) << *g.FeedbackView->FeedbackNotice;
  EXPECT_TRUE(g.FeedbackView->FeedbackNotice->ends_with(" Your text is kept.")) << *g.FeedbackView->FeedbackNotice;
  EXPECT_EQ(g.FeedbackView->FeedbackNotice->find(company.Token), std::string::npos);
  EXPECT_TRUE(g.FeedbackView->FeedbackOpen);

  // No fault is queued now, so the same kept draft goes through.
  Send();
  EXPECT_EQ(g.FeedbackView->FeedbackNotice, "Sent. Thank you!");
  EXPECT_TRUE(g.FeedbackView->FeedbackSent);
  EXPECT_FALSE(g.FeedbackView->FeedbackOpen);
  EXPECT_EQ(g.FeedbackView->FeedbackText, "");
  EXPECT_EQ(g.Status, "FEEDBACK SENT. THANK YOU.");

  const auto posts = server.Requests("POST", "/feedback");
  // Four status failures, the dropped request and the success make six posts; the server records a
  // request even when it answers with a fault.
  ASSERT_EQ(posts.size(), failures.size() + 2);
  const RecordedRequest& last = posts.back();
  EXPECT_EQ(last.Path, "/api/companies/" + company.Id + "/feedback");
  EXPECT_EQ(last.Header("authorization"), "Bearer " + company.Token);
  EXPECT_EQ(last.Body,
            "{\"message\":\"The toll on the bridge\\nis off by one.\",\"category\":\"balance\",\"screen\":\"CAMP\","
            "\"clientVersion\":null}");
  EXPECT_EQ(posts.front().Body, last.Body);  // every retry sends the same note
}

}  // namespace
}  // namespace Brindlemoor::Testing
