// The feedback form on the recording canvas: typing and its limit (never half
// a surrogate pair), Ctrl+Enter and Escape, opening from the FEEDBACK button,
// the counter and the text box's last eleven lines. The post itself runs
// against the test server (tests/e2e/FeedbackPostTests.cpp).
#include "Quorvane.Core/TextUtil.h"
#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Keys = Quorvane::Engine::Keys;
using Quorvane::Engine::TextRun;

const std::string Emoji = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16

class Feedback : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Make({});
    game->State = StateWithTroops({});
    game->CurrentSession = Session("c1", "secret-token");
    game->FeedbackView->FeedbackOpen = true;
    game->Canvas->Begin();
  }
  void Ctrl(bool held) {
    if (held) {
      game->Canvas->ScriptHeld.insert(Keys::LeftControl);
    } else {
      game->Canvas->ScriptHeld.erase(Keys::LeftControl);
    }
  }
  std::vector<TextRun> Drawn() {
    device.Records.clear();
    game->DrawFeedback();
    std::vector<TextRun> out;
    for (const auto* r : device.Texts()) out.push_back(r->Text);
    return out;
  }
};

TEST_F(Feedback, TypingTable) {
  struct Case {
    const char* name;
    std::string draft;
    char32_t character;
    Keys key;
    bool ctrl;
    std::string after;
  };
  const std::string full(2000, 'x');
  const std::string nearly(1999, 'x');
  for (const Case& c : std::vector<Case>{
           {"a letter", "ab", U'c', Keys::None, false, "abc"},
           {"a letter at 1999", nearly, U'y', Keys::None, false, nearly + "y"},
           {"a letter at 2000", full, U'y', Keys::None, false, full},
           {"Enter at 2000", full, U'\r', Keys::Enter, false, full},
           {"an emoji that would end at 2001", nearly, U'\U0001F600', Keys::None, false, nearly},
           {"an emoji at 1998", std::string(1998, 'x'), U'\U0001F600', Keys::None, false,
            std::string(1998, 'x') + Emoji},
           {"Enter makes a line feed", "ab", U'\r', Keys::Enter, false, "ab\n"},
           {"a bare carriage return too", "ab", U'\r', Keys::None, false, "ab\n"},
           {"Ctrl+Enter types nothing", "ab", U'\r', Keys::Enter, true, "ab"},
           {"Backspace after an emoji removes it whole", "a" + Emoji, 8, Keys::Back, false, "a"},
           {"Backspace on nothing", "", 8, Keys::Back, false, ""},
           {"Ctrl+Backspace clears", "ab\ncd", 8, Keys::Back, true, ""},
           {"DEL clears", "ab", 127, Keys::None, false, ""},
           {"a tab is not typed", "ab", U'\t', Keys::Tab, false, "ab"},
           {"other control characters are not", "ab", 0x85, Keys::None, false, "ab"},
           {"accented letters are", "ab", U'\u00e9', Keys::None, false, "ab\u00e9"},
       }) {
    game->FeedbackView->FeedbackText = c.draft;
    Ctrl(c.ctrl);
    game->FeedbackType(c.character, c.key);
    EXPECT_EQ(game->FeedbackView->FeedbackText, c.after) << c.name;
    EXPECT_LE(Quorvane::Core::Utf16Length(game->FeedbackView->FeedbackText), FeedbackForm::FeedbackLimit) << c.name;
  }
}

TEST_F(Feedback, WhiteSpaceOnlyIsNotSentAndEscapeClosesOnlyTheForm) {
  ZivurUvuv& g = *game;
  g.FeedbackView->FeedbackText = "  \n \n  ";
  Ctrl(true);
  g.Canvas->ScriptPressed.insert(Keys::Enter);
  g.UpdateFeedback();
  EXPECT_FALSE(g.FeedbackView->FeedbackTask.valid());
  EXPECT_TRUE(g.FeedbackView->FeedbackOpen);
  EXPECT_TRUE(g.Canvas->Typing);  // the keys belong to the form
  {
    ScreenContext ctx = g.Screens();
    g.FeedbackView->SubmitFeedback(ctx);
  }
  EXPECT_FALSE(g.FeedbackView->FeedbackTask.valid());
  // SEND is drawn disabled: a click on it does nothing.
  g.Canvas->ClickPoint = {360 + 640 - 100, 150 + 430 - 40};
  g.Canvas->ClickPending = true;
  Drawn();
  EXPECT_FALSE(g.FeedbackView->FeedbackTask.valid());

  g.Canvas->ScriptPressed.clear();
  g.Canvas->ScriptPressed.insert(Keys::Escape);
  g.ReportView->ReportOpen = true;
  g.Canvas->Typing = false;
  g.UpdateFeedback();
  EXPECT_FALSE(g.FeedbackView->FeedbackOpen);
  EXPECT_TRUE(g.Canvas->Typing);  // so the same Escape does not go back as well
  EXPECT_TRUE(g.ReportView->ReportOpen);
  EXPECT_EQ(g.FeedbackView->FeedbackText, "  \n \n  ");  // the draft stays

  // Without a session the form cannot stay open.
  g.FeedbackView->FeedbackOpen = true;
  g.CurrentSession.reset();
  g.Canvas->ScriptPressed.clear();
  g.UpdateFeedback();
  EXPECT_FALSE(g.FeedbackView->FeedbackOpen);
}

TEST_F(Feedback, TheButtonOpensTheFormOnTheCurrentScreen) {
  ZivurUvuv& g = *game;
  g.FeedbackView->FeedbackOpen = false;
  g.Tab = GameTab::Camp;
  g.MenuOpen = true;
  g.Chat->ChatTyping = true;
  g.FeedbackView->FeedbackNotice = "Sent. Thank you!";
  g.FeedbackView->FeedbackSent = true;
  const auto click = [&] {
    g.Canvas->Pointer = {1100, 835};
    g.Canvas->ClickPoint = {1100, 835};
    g.Canvas->ClickPending = true;
    g.Canvas->Active = true;
    g.DrawFeedbackToggle();
  };
  click();
  EXPECT_TRUE(g.FeedbackView->FeedbackOpen);
  EXPECT_EQ(g.FeedbackView->FeedbackScreen, "CAMP");
  EXPECT_FALSE(g.MenuOpen);
  EXPECT_FALSE(g.Chat->ChatTyping);
  EXPECT_FALSE(g.FeedbackView->FeedbackNotice);  // after a success the old line goes
  // After a failure it stays; and while a modal is open the button is dead.
  g.FeedbackView->FeedbackOpen = false;
  g.FeedbackView->FeedbackNotice = "Your session has expired. Sign in again to send feedback.";
  g.FeedbackView->FeedbackSent = false;
  click();
  EXPECT_TRUE(g.FeedbackView->FeedbackNotice);
  g.FeedbackView->FeedbackOpen = false;
  g.ReportView->ReportOpen = true;
  click();
  EXPECT_FALSE(g.FeedbackView->FeedbackOpen);
  EXPECT_TRUE(g.Canvas->Interactive);
}

TEST_F(Feedback, CounterPlaceholderAndTheLastElevenLines) {
  ZivurUvuv& g = *game;
  g.FeedbackView->FeedbackCategory = "something-else";
  auto texts = Drawn();
  const auto has = [&](const std::string& text) {
    return std::any_of(texts.begin(), texts.end(), [&](const TextRun& t) { return t.Text == text; });
  };
  // The recording canvas's fallback glyphs are 6 px wide: the placeholder is cut to the box.
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                          [](const TextRun& t) { return t.Y == 272 && t.Text.starts_with("Anything on your"); }));
  EXPECT_TRUE(has("0/2000"));

  g.FeedbackView->FeedbackText.clear();
  for (int i = 1; i <= 12; ++i)
    g.FeedbackView->FeedbackText += (i > 1 ? "\n" : "") + std::string("line ") + std::to_string(i);
  g.Now = 10.2;  // the caret shows
  texts = Drawn();
  EXPECT_FALSE(has("line 1"));
  EXPECT_TRUE(has("line 2"));
  const auto last = std::find_if(texts.begin(), texts.end(), [](const TextRun& t) { return t.Text == "line 12"; });
  ASSERT_NE(last, texts.end());
  EXPECT_EQ(last->Y, 150 + 122 + 18 * 10);

  g.FeedbackView->FeedbackText = std::string(2000, 'x');
  texts = Drawn();
  const auto counter = std::find_if(texts.begin(), texts.end(), [](const TextRun& t) { return t.Text == "2000/2000"; });
  ASSERT_NE(counter, texts.end());
  EXPECT_EQ(counter->Tint, ZivurUvuv::Danger);
  EXPECT_EQ(counter->Y, 494);
}

}  // namespace
}  // namespace Brindlemoor::Testing
