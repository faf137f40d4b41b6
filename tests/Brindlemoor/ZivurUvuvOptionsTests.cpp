// The command line: the option and "--tab" alias tables, numbers in options,
// the server address order and its safe form, and the stored session.
#include <gmock/gmock.h>

#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using ::testing::HasSubstr;

// One row of the alias table. The defaults let a row leave out the market category and the flags
// when the alias does not touch them.
struct TabCase {
  std::vector<std::string> Args;
  std::string Tab;
  // The name as asked for, in upper case. Tab above is what it resolves to, so "company" gives
  // PERSONNEL there and COMPANY here.
  std::string RequestedTab;
  std::string MarketCategory = "timber";
  std::vector<std::string> Set = {};  // view flags the alias sets
};

// The view flags an alias can set, by name.
std::vector<std::pair<std::string, bool>> ViewFlags(const ZivurUvuv& g) {
  // The names link a row's Set to the fields and appear in the failure message. A flag that is
  // missing from this list is not checked by any row.
  return {{"ProgressionOpen", g.AbilitiesView->ProgressionOpen},
          {"OperationsOpen", g.Camp->OperationsOpen},
          {"MedicBagsOpen", g.Camp->MedicBagsOpen},
          {"DepotsOpen", g.Camp->DepotsOpen},
          {"GearTrade", g.GearView->GearTrade},
          {"LegacyOpen", g.Front->LegacyOpen},
          {"TrophiesOpen", g.Front->TrophiesOpen},
          {"EvacuationOpen", g.Front->EvacuationOpen}};
}

// Each table row becomes a test of its own with a fresh fixture.
class Tabs : public GameTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(Tabs, AliasGivesTabAndView) {
  const TabCase& c = GetParam();
  ZivurUvuv& g = Make(c.Args);
  EXPECT_EQ(TabText(g.Tab), c.Tab);
  EXPECT_EQ(g.RequestedTab, c.RequestedTab);
  EXPECT_EQ(g.Market->Category, c.MarketCategory);
  // All eight flags are compared, not just those in Set, so an alias that opens one view too many
  // fails as well.
  for (const auto& [name, value] : ViewFlags(g)) {
    const bool expected = std::find(c.Set.begin(), c.Set.end(), name) != c.Set.end();
    EXPECT_EQ(value, expected) << "view flag " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Tabs,
    ::testing::Values(
        TabCase{{}, "DEFENSE", "DEFENSE"}, TabCase{{"--tab", "camp"}, "CAMP", "CAMP"},
        TabCase{{"--tab", "Recruit"}, "RECRUIT", "RECRUIT"},
        // Upper-casing happens before the alias test.
        TabCase{{"--tab", "company"}, "PERSONNEL", "COMPANY"},
        TabCase{{"--tab", "PROGRESSION"}, "ABILITIES", "PROGRESSION", "timber", {"ProgressionOpen"}},
        TabCase{{"--tab", "OPERATIONS"}, "CAMP", "OPERATIONS", "timber", {"OperationsOpen"}},
        TabCase{{"--tab", "LOGISTICS"}, "CAMP", "LOGISTICS", "timber", {"MedicBagsOpen"}},
        TabCase{{"--tab", "DEPOTS"}, "CAMP", "DEPOTS", "timber", {"DepotsOpen"}},
        TabCase{{"--tab", "GEARTRADE"}, "GEAR", "GEARTRADE", "timber", {"GearTrade"}},
        TabCase{{"--tab", "EQUIPMENTMARKET"}, "EXCHANGE", "EQUIPMENTMARKET", "weapons"},
        // "--market-category" is read after the aliases and wins.
        TabCase{{"--market-category", "armor", "--tab", "EQUIPMENTMARKET"}, "EXCHANGE", "EQUIPMENTMARKET", "armor"},
        TabCase{{"--tab", "LEGACY"}, "CAMPAIGN", "LEGACY", "timber", {"LegacyOpen"}},
        TabCase{{"--tab", "trophies"}, "CAMPAIGN", "TROPHIES", "timber", {"LegacyOpen", "TrophiesOpen"}},
        TabCase{{"--tab", "EVACUATION"}, "CAMPAIGN", "EVACUATION", "timber", {"EvacuationOpen"}},
        TabCase{{"--tab", "REPORT"}, "DEFENSE", "REPORT"}, TabCase{{"--tab", "welcome"}, "DEFENSE", "WELCOME"},
        TabCase{{"--tab", "NOWHERE"}, "DEFENSE", "NOWHERE"},
        // An option given last has no value; a name is matched exactly.
        TabCase{{"--tab"}, "DEFENSE", "DEFENSE"}, TabCase{{"--TAB", "CAMP"}, "DEFENSE", "DEFENSE"}),
    // Readable, stable test names: the row and the tab it asks for.
    [](const ::testing::TestParamInfo<TabCase>& info) {
      // Test names must be unique, and two rows can ask for the same tab, as the two
      // EQUIPMENTMARKET rows do. The index keeps them apart: the third row becomes "2_RECRUIT".
      return std::to_string(info.index) + "_" + info.param.RequestedTab;
    });

TEST_F(GameTest, ViewOptionsTakeOnlyKnownValues) {
  ZivurUvuv& a = Make({"--market-view", "sell", "--market-category", "food", "--depot-section", "transfer",
                       "--depot-zone", " -3 ", "--view-zone", "+2", "--build-site", " 4 : 7", "--select-troop", "t-9"});
  // View and section names match in any case, as the lower-case "sell" and "transfer" show.
  // Category ids do not, as "Weapons" shows further down.
  EXPECT_EQ(a.Market->View, MarketView::Sell);
  EXPECT_EQ(a.Market->Category, "food");
  EXPECT_EQ(a.Camp->DepotSection, 2);
  // Numbers may have blanks around them and a leading sign, and the blanks around the colon of
  // "--build-site" are accepted too.
  EXPECT_EQ(a.Camp->DepotZone, -3);
  EXPECT_EQ(a.FieldView->Viewer.ViewZone, 2);
  EXPECT_EQ(a.Camp->BuildSite, (std::pair<std::int32_t, std::int32_t>{4, 7}));
  EXPECT_EQ(a.SelectedId, "t-9");

  // Unknown names, a case-changed category id and unreadable numbers keep the defaults.
  ZivurUvuv& b = Make({"--market-view", "AUCTION", "--market-category", "Weapons", "--depot-section", "VAULT",
                       "--depot-zone", "1.5", "--view-zone", "2147483648", "--build-site", "4"});
  EXPECT_EQ(b.Market->View, MarketView::Browse);
  EXPECT_EQ(b.Market->Category, "timber");
  EXPECT_EQ(b.Camp->DepotSection, 0);
  // The fraction in "1.5" is not cut off to 1. The whole value is refused and the default of -1
  // stays.
  EXPECT_EQ(b.Camp->DepotZone, -1);
  // 2147483648 is one more than a 32-bit integer can hold. It must be refused, not wrapped to a
  // negative zone.
  EXPECT_FALSE(b.FieldView->Viewer.ViewZone);
  EXPECT_FALSE(b.Camp->BuildSite);
  // A site needs exactly two readable numbers. A missing half, a third part or a letter refuses
  // the whole value, so no half-filled pair is left.
  for (const char* site : {"4:x", "1:2:3", ":2", "4:"}) {
    EXPECT_FALSE(Make({"--build-site", site}).Camp->BuildSite) << site;
  }
  EXPECT_EQ(Make({"--market-category", "off-hand"}).Market->Category, "off-hand");
}

TEST_F(GameTest, FlagsCountAnywhereAndValuesFollowTheFirstOccurrence) {
  // "--exit-after-frame" is the screenshot's value here and still counts as the flag.
  ZivurUvuv& g = Make({"--screenshot", "--exit-after-frame", "--open-orders", "--skip-report", "--no-guide",
                       "--frame-log", "a.log", "--frame-log", "b.log", "--input-script", "click:1,2;;exit"});
  // The value is simply the next argument, even when it looks like an option itself.
  EXPECT_EQ(g.ScreenshotPath, "--exit-after-frame");
  EXPECT_TRUE(g.ExitAfterFrame);
  EXPECT_TRUE(g.FieldView->Orders.OrdersOpen);
  // A flag that was not given stays off, although the similar "--open-orders" was.
  EXPECT_FALSE(g.Roster->RosterOpen);
  EXPECT_TRUE(g.SkipReport);
  EXPECT_TRUE(g.NoGuide);
  EXPECT_FALSE(g.PresentationTest);
  // Of two "--frame-log" options the first one counts.
  EXPECT_EQ(g.FrameLogPath, "a.log");
  EXPECT_FALSE(g.BackbufferShotPath);
  // The script is split at semicolons, and the empty step between the two in a row is dropped.
  EXPECT_EQ(g.InputScript, (std::deque<std::string>{"click:1,2", "exit"}));
}

TEST_F(GameTest, StartsAsTheTableSays) {
  builtInServer = true;  // no frame runs: nothing is sent to it
  ZivurUvuv& g = Make({});
  EXPECT_EQ(g.Status, "CONNECTING TO THE WORLD...");
  EXPECT_EQ(g.ServerAddress, "http://127.0.0.1:5080");
  // The address is kept as chosen, while the base for requests gains the final slash.
  EXPECT_EQ(g.HttpBase, "http://127.0.0.1:5080/");
  EXPECT_TRUE(g.LocalServer);
  EXPECT_EQ(g.SignInMode, "LOCAL");
  EXPECT_EQ(g.FocusedField, 0);
  EXPECT_FLOAT_EQ(g.Camera.Zoom, 0.6f);
  // The field centre (680, 538) on world point (1040, Bend(200) + 546).
  EXPECT_EQ(g.Camera.Position.X, 1040.0f - 680.0f);
  // The camera position is the world point minus the field centre, so Y comes to Bend(200) + 8,
  // just as X above comes to 360.
  EXPECT_EQ(g.Camera.Position.Y, ZivurUvuv::Bend(200.0f) + 546.0f - 538.0f);
  EXPECT_EQ(g.Window().Title(), "BRINDLEMOOR | First playable");
  EXPECT_EQ(g.Camp->DepotZone, -1);
  EXPECT_EQ(g.Chat->ChatStatus, "OFFLINE");
  EXPECT_EQ(g.FeedbackView->FeedbackCategory, "bug");

  ZivurUvuv& remote = Make({"--server", "https://play.example.org"});
  // The built-in server is still available here, but a remote address must not count as local. The
  // sign-in form then starts in its other mode and on another field.
  EXPECT_FALSE(remote.LocalServer);
  EXPECT_EQ(remote.SignInMode, "SIGN IN");
  EXPECT_EQ(remote.FocusedField, 1);
}

// --- Server address ---------------------------------------------------------

struct ServerCase {
  // The members before Expected stand in their order of precedence, so the first one with a usable
  // value decides.
  std::vector<std::string> Args;
  std::optional<std::string> Environment;
  std::optional<std::string> Build;
  std::optional<std::string> Host;
  std::string Expected;
};

TEST(ServerAddress, FirstPresentWins) {
  const std::vector<ServerCase> cases = {
      {{"--server", "https://a.example"},
       "https://b.example",
       "https://c.example",
       "https://d.example",
       "https://a.example"},
      {{}, "https://b.example", "https://c.example", "https://d.example", "https://b.example"},
      {{}, std::nullopt, "https://c.example", "https://d.example", "https://c.example"},
      // An empty environment variable or a blank build entry counts as unset.
      {{}, "", " ", "https://d.example", "https://d.example"},
      {{}, std::nullopt, std::nullopt, std::nullopt, "http://127.0.0.1:5080"},
      // "--server" as the last argument has no value.
      {{"--server"}, std::nullopt, std::nullopt, std::nullopt, "http://127.0.0.1:5080"},
  };
  for (const ServerCase& c : cases) {
    // A source is skipped only when it is absent or blank. In the fourth row both the environment
    // and the build entry drop out, and the host's address is used.
    EXPECT_EQ(ChooseServer(c.Args, c.Environment, c.Build, c.Host), c.Expected);
  }
}

TEST(ServerAddress, BaseAddressEndsInOneSlash) {
  EXPECT_EQ(BaseAddress("https://play.example.org/game"), "https://play.example.org/game/");
  // Several slashes shrink to one, and the path stays. By the usual URL rules a relative path
  // resolved against ".../game" would replace "game"; the final slash prevents that.
  EXPECT_EQ(BaseAddress("https://play.example.org/game///"), "https://play.example.org/game/");
  EXPECT_EQ(BaseAddress("http://localhost:5080/"), BaseAddress("http://localhost:5080"));
}

TEST(ServerAddress, PlainHttpOnlyForThisMachine) {
  for (const char* loopback : {"http://localhost:5080", "http://LOCALHOST", "http://127.0.0.1:5080",
                               "http://127.8.9.10/", "http://[::1]:5080", "https://localhost"}) {
    EXPECT_TRUE(IsLoopback(loopback)) << loopback;
    EXPECT_NO_THROW(BaseAddress(loopback)) << loopback;
  }
  for (const char* remote : {"http://example.org", "http://128.0.0.1", "http://localhost.example.org",
                             "http://127.0.0.1.example.org", "http://user@example.org", "http://10.0.0.2:5080"}) {
    EXPECT_FALSE(IsLoopback(remote)) << remote;
    try {
      BaseAddress(remote);
      ADD_FAILURE() << remote << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), HasSubstr("https://")) << remote;
    }
  }
  // Each of these lacks a usable part: the scheme, an accepted scheme, or a host that is neither
  // empty nor blank.
  for (const char* broken : {"", "play.example.org", "ftp://example.org", "https://", "https:// /x", "://x"}) {
    EXPECT_THROW(BaseAddress(broken), std::runtime_error) << broken;
  }
}

TEST_F(GameTest, EnvironmentServerIsUsedAndCheckedAtStart) {
  // The final 1 replaces a value that is already set, so the shell that runs the tests has no
  // influence.
  setenv("QUORVANE_SERVER", "https://env.example.org/", 1);
  EXPECT_EQ(Make({}).HttpBase, "https://env.example.org/");
  // The variable is still set here, and the option wins over it.
  EXPECT_EQ(Make({"--server", "http://127.0.0.1:6000"}).HttpBase, "http://127.0.0.1:6000/");
  setenv("QUORVANE_SERVER", "http://env.example.org", 1);
  // The address is checked while the game is being made, so a refused one stops the start and does
  // not surface at the first request.
  EXPECT_THROW(Make({}), std::runtime_error);
}

// --- Stored session -------------------------------------------------------------

TEST_F(GameTest, StoredSessionIsReadUnlessWelcome) {
  store->Files["session.json"] = R"({"companyId":"c-1","token":"t0k"})";
  EXPECT_EQ(Make({}).CurrentSession, (Session{Quorvane::Core::Text("c-1"), Quorvane::Core::Text("t0k")}));
  // WELCOME starts signed out although the file is still in the store.
  EXPECT_FALSE(Make({"--tab", "welcome"}).CurrentSession);

  ClientHost host;
  // The host chooses the file name. The store holds only "session.json", so nothing is found under
  // this one.
  host.SessionFile = "other.json";
  EXPECT_FALSE(Make({}, host).CurrentSession);
}

TEST_F(GameTest, UnreadableSessionBecomesTheStatusLine) {
  // Damaged JSON must not stop the start. The game runs without a session and shows the reason.
  store->Files["session.json"] = "{not json";
  ZivurUvuv& g = Make({});
  EXPECT_FALSE(g.CurrentSession);
  EXPECT_THAT(g.Status, ::testing::StartsWith("SESSION: "));

  // Here the store itself fails on reading, and its error text follows the same prefix as a parse
  // error.
  store->Broken = true;
  EXPECT_EQ(Make({}).Status, "SESSION: disk on fire");
}

}  // namespace
}  // namespace Brindlemoor::Testing
