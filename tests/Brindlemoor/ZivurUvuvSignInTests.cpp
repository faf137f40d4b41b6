// The sign-in screen: modes and their fields, typing with the field limits
// (UTF-16 units, surrogate pairs kept whole), keys and focus, the screen's
// tabs, fields and buttons, the request each mode sends, and what becomes of
// each kind of reply. The server is stood in for through the sign-in link;
// the task runs on the game's own network pool and is handed off as Update
// would.
#include <condition_variable>
#include <mutex>

#include "Brindlemoor/SignInTexts.h"
#include "Quorvane.Core/TextUtil.h"
#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Engine::Keys;

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Types a UTF-8 text character by character, as the window's text input does.
void TypeText(ZivurUvuv& g, std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = 1;
    const char32_t c = Quorvane::Core::DecodeUtf8(text, at, length);
    at += length;
    g.TextTyped(c, Keys::None);
  }
}

class SignIn : public GameTest {
 protected:
  // A game object against a loopback server (LOCAL offered) or another one.
  ZivurUvuv& MakeFor(bool loopback) {
    ZivurUvuv& g =
        Make(loopback ? std::vector<std::string>{} : std::vector<std::string>{"--server", "https://example.org"});
    g.Link.Post = [this](const std::string& path, const std::string& body) {
      {
        std::unique_lock lock(mutex);
        posts.emplace_back(path, body);
        released.wait(lock, [this] { return !holdPost; });
      }
      if (postFailure) throw std::runtime_error(*postFailure);
      return reply;
    };
    g.Link.Save = [this](const Session& s) {
      if (saveFailure) throw std::runtime_error(*saveFailure);
      saved.push_back(s);
    };
    g.Link.Authorize = [this](const Session& s) { authorized.push_back(std::string(s.Token)); };
    g.Link.PollNow = [this](const Session& s) { polled.push_back(std::string(s.CompanyId)); };
    return g;
  }
  // Waits for the sign-in task and hands its results off.
  void Finish() {
    game->NetworkTask.wait();
    game->InstallHandOff();
  }
  void Release() {
    {
      std::lock_guard lock(mutex);
      holdPost = false;
    }
    released.notify_all();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto* r : device.Texts()) out.push_back(Quorvane::Core::AsciiUpper(r->Text.Text));
    return out;
  }
  bool Drawn(const std::string& text) const {
    const auto texts = Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  void Draw(double now = 0.1) {
    device.ClearRecords();
    Frame(now);
  }
  void TearDown() override {
    Release();
    if (game && game->NetworkTask.valid()) game->NetworkTask.wait();
  }

  std::mutex mutex;
  std::condition_variable released;
  bool holdPost = false;
  std::vector<std::pair<std::string, std::string>> posts;
  HttpResponse reply{200, R"({"companyId":"c-1","token":"tok-secret"})", {}};
  std::optional<std::string> postFailure;
  std::optional<std::string> saveFailure;
  std::vector<Session> saved;
  std::vector<std::string> authorized;
  std::vector<std::string> polled;
};

// --- Modes and the screen -----------------------------------------------------------

TEST_F(SignIn, LoopbackServerOffersLocalPlaytestFirst) {
  ZivurUvuv& g = MakeFor(true);
  EXPECT_EQ(g.SignInMode, "LOCAL");
  EXPECT_EQ(g.FocusedField, ZivurUvuv::CompanyNameField);
  Draw();
  for (const char* text : {"SIGN IN", "REGISTER", "LOCAL PLAYTEST", "COMPANY NAME", "FOUND COMPANY"}) {
    EXPECT_TRUE(Drawn(text)) << text;
  }
  EXPECT_FALSE(Drawn("EMAIL"));
  EXPECT_FALSE(Drawn("PASSWORD"));
}

TEST_F(SignIn, OtherServersShowTwoTabsAndTheAccountFields) {
  ZivurUvuv& g = MakeFor(false);
  EXPECT_EQ(g.SignInMode, "SIGN IN");
  EXPECT_EQ(g.FocusedField, ZivurUvuv::EmailField);
  Draw();
  EXPECT_FALSE(Drawn("LOCAL PLAYTEST"));
  for (const char* text : {"EMAIL", "PASSWORD", "RETURN TO YOUR COMPANY"}) {
    EXPECT_TRUE(Drawn(text)) << text;
  }
  EXPECT_FALSE(Drawn("COMPANY NAME"));
}

TEST_F(SignIn, TabsAndButtonsSwitchModesAndFocusTheFirstField) {
  ZivurUvuv& g = MakeFor(true);
  // The REGISTER tab: x 368..526, y 376..414.
  g.ScriptClick = Quorvane::Engine::Point{400, 390};
  Draw();
  EXPECT_EQ(g.SignInMode, "REGISTER");
  EXPECT_EQ(g.FocusedField, ZivurUvuv::CompanyNameField);
  Draw();
  EXPECT_TRUE(Drawn("REGISTER COMPANY"));
  EXPECT_TRUE(Drawn("FOUND A COMPANY"));

  // SIGN IN tab, then "FORGOT PASSWORD?" (x 512, 8 below the password box at 532 + 66).
  g.ScriptClick = Quorvane::Engine::Point{250, 390};
  Draw();
  EXPECT_EQ(g.SignInMode, "SIGN IN");
  EXPECT_EQ(g.FocusedField, ZivurUvuv::EmailField);
  g.ScriptClick = Quorvane::Engine::Point{520, 610};
  Draw();
  EXPECT_EQ(g.SignInMode, "RESET");
  Draw();
  for (const char* text : {"NEW PASSWORD", "SET NEW PASSWORD", "BACK", "RESET PASSWORD"}) {
    EXPECT_TRUE(Drawn(text)) << text;
  }
  // A click on the password box focuses it.
  g.ScriptClick = Quorvane::Engine::Point{300, 580};
  Draw();
  EXPECT_EQ(g.FocusedField, ZivurUvuv::PasswordField);
  g.ScriptClick = Quorvane::Engine::Point{520, 610};  // BACK
  Draw();
  EXPECT_EQ(g.SignInMode, "SIGN IN");
  EXPECT_EQ(g.FocusedField, ZivurUvuv::EmailField);
}

TEST_F(SignIn, PasswordIsStarredAndTheCaretBlinksOnTheFocusedFieldOnly) {
  ZivurUvuv& g = MakeFor(false);
  g.Email = "a@b.c";
  g.Password = "p\xF0\x9F\x98\x80";  // "p" and one character beyond the BMP: three units
  Draw(10.2);
  EXPECT_TRUE(Drawn("A@B.C_"));
  EXPECT_TRUE(Drawn("***"));
  Draw(10.7);
  EXPECT_TRUE(Drawn("A@B.C"));
  EXPECT_FALSE(Drawn("A@B.C_"));
}

TEST_F(SignIn, OfflineColoursTheStatusLine) {
  ZivurUvuv& g = MakeFor(false);
  g.Status = "NOPE";
  g.Offline = true;
  Draw();
  bool found = false;
  for (const auto* r : device.Texts()) {
    if (Quorvane::Core::AsciiUpper(r->Text.Text) == "NOPE") {
      found = true;
      EXPECT_EQ(r->Text.Tint, ZivurUvuv::Danger);
      EXPECT_EQ(r->Text.X, 200);
    }
  }
  EXPECT_TRUE(found);
}

// --- Typing -------------------------------------------------------------------------------

TEST_F(SignIn, FieldLimitsCountUtf16UnitsAndNeverKeepHalfAPair) {
  const std::string pair = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units
  struct Case {
    int Field;
    std::string Start;
    std::string Typed;
    std::string Expected;
  };
  const std::vector<Case> cases{
      {ZivurUvuv::CompanyNameField, "", Repeat("a", 29), Repeat("a", 28)},  // the 29th is ignored
      {ZivurUvuv::EmailField, "", Repeat("e", 101), Repeat("e", 100)},
      {ZivurUvuv::PasswordField, "", Repeat("p", 130), Repeat("p", 128)},
      {ZivurUvuv::CompanyNameField, "", Repeat("\xC3\xA9", 30), Repeat("\xC3\xA9", 28)},  // one unit each
      {ZivurUvuv::CompanyNameField, Repeat("a", 26), pair, Repeat("a", 26) + pair},       // fits exactly
      {ZivurUvuv::CompanyNameField, Repeat("a", 27), pair + "b", Repeat("a", 27) + "b"},  // would not fit whole
      {ZivurUvuv::CompanyNameField, "", Repeat(pair, 15), Repeat(pair, 14)},
  };
  for (const Case& c : cases) {
    ZivurUvuv& g = MakeFor(false);
    g.SignInMode = "REGISTER";
    g.FocusedField = c.Field;
    g.FieldText(c.Field) = c.Start;
    TypeText(g, c.Typed);
    EXPECT_EQ(g.FieldText(c.Field), c.Expected) << "field " << c.Field << " typed " << c.Typed.size() << " bytes";
    EXPECT_LE(Quorvane::Core::Utf16Length(g.FieldText(c.Field)), FieldLimit(c.Field));
  }
}

TEST_F(SignIn, EditingKeys) {
  ZivurUvuv& g = MakeFor(false);
  g.FocusedField = ZivurUvuv::EmailField;
  TypeText(g, "ab\xF0\x9F\x98\x80");
  g.TextTyped(U'\b', Keys::Back);  // the whole pair goes
  EXPECT_EQ(g.Email, "ab");
  g.TextTyped(U'\b', Keys::None);  // the character alone counts too
  EXPECT_EQ(g.Email, "a");
  // Control characters, C1 controls and lone surrogate halves are ignored.
  for (char32_t c :
       {char32_t{0x01}, char32_t{0x1B}, char32_t{0x85}, char32_t{0x9F}, char32_t{0xD83D}, char32_t{0xDE00}}) {
    g.TextTyped(c, Keys::None);
  }
  EXPECT_EQ(g.Email, "a");
  // DEL clears; so does Backspace with the left Control key held.
  g.TextTyped(0x7F, Keys::Delete);
  EXPECT_EQ(g.Email, "");
  g.TextTyped(U'\b', Keys::Back);  // nothing to remove
  EXPECT_EQ(g.Email, "");
  TypeText(g, "xyz");
  g.Canvas->Keyboard.SetKey(Keys::RightControl, true);
  g.TextTyped(U'\b', Keys::Back);
  EXPECT_EQ(g.Email, "xy");  // the right Control key does not clear
  g.Canvas->Keyboard.SetKey(Keys::LeftControl, true);
  g.TextTyped(U'\b', Keys::Back);
  EXPECT_EQ(g.Email, "");
}

TEST_F(SignIn, TabMovesWithinTheModeAndWraps) {
  ZivurUvuv& g = MakeFor(true);
  // LOCAL has one field: Tab keeps it.
  g.TextTyped(U'\t', Keys::Tab);
  EXPECT_EQ(g.FocusedField, ZivurUvuv::CompanyNameField);
  EXPECT_EQ(g.CompanyName, "The Lantern Company");  // a tab is never typed

  g.SignInMode = "REGISTER";
  std::vector<int> order;
  for (int i = 0; i < 4; ++i) {
    g.TextTyped(U'\t', Keys::None);
    order.push_back(g.FocusedField);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
  g.Canvas->Keyboard.SetKey(Keys::LeftShift, true);
  g.TextTyped(U'\t', Keys::Tab);
  EXPECT_EQ(g.FocusedField, 0);
  g.TextTyped(U'\t', Keys::Tab);
  EXPECT_EQ(g.FocusedField, 2);

  // A focus that is not a field of the mode moves to its first field first.
  g.Canvas->Keyboard.SetKey(Keys::LeftShift, false);
  g.SignInMode = "SIGN IN";
  g.FocusedField = ZivurUvuv::CompanyNameField;
  TypeText(g, "q");
  EXPECT_EQ(g.Email, "q");
  EXPECT_EQ(g.CompanyName, "The Lantern Company");
}

TEST_F(SignIn, TypingReachesTheFormOnlyWhileSignedOut) {
  ZivurUvuv& g = MakeFor(false);
  g.CurrentSession = Session("c-1", "t");
  TypeText(g, "x");
  EXPECT_EQ(g.Email, "");
  g.CurrentSession.reset();
  g.State = StateWithTroops({});
  TypeText(g, "x");
  EXPECT_EQ(g.Email, "");
}

// --- Requests ---------------------------------------------------------------------------------

TEST_F(SignIn, EachModeSendsOnlyItsOwnFields) {
  struct Case {
    const char* Mode;
    const char* Path;
    const char* Body;
  };
  const std::vector<Case> cases{
      {"LOCAL", "api/companies", R"({"name":"Pike \u0026 Co"})"},
      {"REGISTER", "api/accounts/register", R"({"name":"Pike \u0026 Co","email":"a@b.c","password":"s\u00E9cret"})"},
      {"SIGN IN", "api/accounts/login", R"({"email":"a@b.c","password":"s\u00E9cret"})"},
      {"RESET", "api/accounts/reset", R"({"email":"a@b.c","password":"s\u00E9cret"})"},
  };
  for (const Case& c : cases) {
    ZivurUvuv& g = MakeFor(true);
    posts.clear();
    g.CompanyName = "Pike & Co";
    g.Email = "a@b.c";
    g.Password =
        "s\xC3\xA9"
        "cret";
    g.SignInMode = c.Mode;
    g.TextTyped(U'\r', Keys::Enter);
    Finish();
    ASSERT_EQ(posts.size(), 1u) << c.Mode;
    EXPECT_EQ(posts[0].first, c.Path);
    EXPECT_EQ(posts[0].second, c.Body);
  }
}

TEST_F(SignIn, SuccessHandsTheSessionOverAndPolls) {
  ZivurUvuv& g = MakeFor(true);
  g.TextTyped(U'\n', Keys::None);
  Finish();
  ASSERT_TRUE(g.CurrentSession);
  EXPECT_EQ(g.CurrentSession->CompanyId, "c-1");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].Token, "tok-secret");
  EXPECT_EQ(authorized, (std::vector<std::string>{"tok-secret"}));
  EXPECT_EQ(polled, (std::vector<std::string>{"c-1"}));
  EXPECT_EQ(g.Status, "Company connected. Orders run on the server.");
  EXPECT_FALSE(g.Offline);
  // Signed in: typing no longer reaches the form.
  TypeText(g, "zz");
  EXPECT_EQ(g.CompanyName, "The Lantern Company");
}

TEST_F(SignIn, EnterWhileARequestRunsStartsNoSecondOne) {
  ZivurUvuv& g = MakeFor(true);
  holdPost = true;
  g.TextTyped(U'\r', Keys::Enter);
  ASSERT_TRUE(g.NetworkRunning());
  g.TextTyped(U'\r', Keys::Enter);
  // The buttons are disabled too: a click on FOUND COMPANY (200, 514) does nothing.
  g.ScriptClick = Quorvane::Engine::Point{300, 530};
  Draw();
  TypeText(g, "!");  // typing still edits the form meanwhile
  Release();
  Finish();
  EXPECT_EQ(posts.size(), 1u);
  EXPECT_EQ(g.CompanyName, "The Lantern Company!");
  EXPECT_EQ(posts[0].second, R"({"name":"The Lantern Company"})");  // what was typed when it started
}

TEST_F(SignIn, FailedRequestsSayWhyAndGoOffline) {
  struct Case {
    int Status;
    std::string Body;
    std::optional<std::string> Thrown;
    std::string Expected;
  };
  const std::vector<Case> cases{
      {401, R"({"message":"Wrong e-mail or password."})", {}, "Wrong e-mail or password."},
      {429, R"({"message":""})", {}, "Too many attempts. Wait a minute and try again."},
      {429, "slow down", {}, "Too many attempts. Wait a minute and try again."},
      {400, R"({"message":5})", {}, R"(HTTP 400: {"message":5})"},
      {400, R"({"Message":"case counts"})", {}, R"(HTTP 400: {"Message":"case counts"})"},
      {502, "<html>Bad gateway</html>", {}, "HTTP 502: <html>Bad gateway</html>"},
      {500, "", {}, "HTTP 500: "},
      {200, "null", {}, "Invalid account response"},
      {200, R"({"companyId":"c-1"})", {}, "Invalid account response"},
      {0, "", std::string("Connection refused"), "Connection refused"},
  };
  for (const Case& c : cases) {
    ZivurUvuv& g = MakeFor(true);
    saved.clear();
    polled.clear();
    reply = HttpResponse{c.Status, c.Body, {}};
    postFailure = c.Thrown;
    g.TextTyped(U'\r', Keys::Enter);
    Finish();
    EXPECT_EQ(g.Status, c.Expected) << c.Status << " " << c.Body;
    EXPECT_TRUE(g.Offline);
    EXPECT_FALSE(g.CurrentSession);
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(polled.empty());
  }
  // A body that is not JSON on success: the parser's message, and no session.
  ZivurUvuv& g = MakeFor(true);
  reply = HttpResponse{200, "<html>", {}};
  postFailure.reset();
  g.TextTyped(U'\r', Keys::Enter);
  Finish();
  EXPECT_FALSE(g.CurrentSession);
  EXPECT_TRUE(g.Offline);
  EXPECT_FALSE(g.Status.empty());
  EXPECT_EQ(g.Status.find("tok-secret"), std::string::npos);
}

TEST_F(SignIn, UnwritableSessionFileKeepsTheSessionForThisRun) {
  ZivurUvuv& g = MakeFor(true);
  saveFailure = "disk full";
  g.TextTyped(U'\r', Keys::Enter);
  Finish();
  ASSERT_TRUE(g.CurrentSession);
  EXPECT_EQ(authorized, (std::vector<std::string>{"tok-secret"}));
  EXPECT_EQ(polled.size(), 1u);
  EXPECT_EQ(g.Status,
            "Company connected. Orders run on the server. SESSION FILE: disk full (signed in until the client closes)");
}

TEST_F(SignIn, ErrorMessageTable) {
  EXPECT_EQ(ZivurUvuv::ErrorMessage(R"({"message":"Name taken."})", 409), "Name taken.");
  EXPECT_EQ(ZivurUvuv::ErrorMessage(R"({"message":null})", 429), "Too many attempts. Wait a minute and try again.");
  EXPECT_EQ(ZivurUvuv::ErrorMessage(R"(["message"])", 418), R"(HTTP 418: ["message"])");
  EXPECT_EQ(ZivurUvuv::ErrorMessage(R"({"message":"a","message":"b"})", 400), "b");  // the later one
}

TEST_F(SignIn, ResetFormForgetsOnlyThePassword) {
  ZivurUvuv& g = MakeFor(true);
  g.Email = "a@b.c";
  g.Password = "pw";
  g.CompanyName = "Kept";
  g.ResetSignInForm();
  EXPECT_EQ(g.SignInMode, "SIGN IN");
  EXPECT_EQ(g.FocusedField, ZivurUvuv::EmailField);
  EXPECT_EQ(g.Password, "");
  EXPECT_EQ(g.Email, "a@b.c");
  EXPECT_EQ(g.CompanyName, "Kept");
}

}  // namespace
}  // namespace Brindlemoor::Testing
