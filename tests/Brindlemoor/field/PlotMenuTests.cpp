// The plot menu and the ruin menu on the recording device: placement, rows,
// costs, the reasons that block BUILD and REPAIR in their order, the orders'
// values, OPEN CAMP, the two-click CLEAR RUINS, and the menu closing itself
// once its site no longer takes a build.
#include <future>

#include "Brindlemoor/camp/CampScreen.h"
#include "Brindlemoor/field/PlotMenuScreen.h"
#include "FieldTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Decimal;
using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::ConstructionProject;
using Quorvane::Domain::FacilitySite;
using Quorvane::Domain::TroopState;
using Quorvane::Engine::DrawRecord;
using Quorvane::Engine::Point;
using Quorvane::Engine::Vector2;

// Sets up a company in a game on the Defense tab, opens a menu straight in the game's state and
// draws it on the recording device, so that texts, rectangles and pending orders can be compared.
// Frames move things on: a click needs a control recorded by an earlier draw, and its effect is
// read after the next one. MakeCompany has to run before the other helpers are of use, since they
// change the state and the game it creates. Placement and the two reason functions are called
// directly, without a frame.
class PlotMenuTest : public FieldTest {
 protected:
  // Stocks 100 of each material so that a case is blocked by cost only when it lowers one itself.
  // Zone 2 makes the forward sites of zone 2 open to building.
  ZivurUvuv& MakeCompany() {
    ZivurUvuv& g = Make({});
    state = Ref<CompanyState>::New();
    state.Mut().Id = "c1";
    state.Mut().Zone = 2;
    state.Mut().Depot.Set("timber", Decimal(100));
    state.Mut().Depot.Set("iron", Decimal(100));
    state.Mut().Depot.Set("gold", Decimal(100));
    g.State = state;
    g.Online = true;
    // A deferred future is valid but starts no thread, and a timed wait on it reports deferred
    // rather than ready. The tests therefore run without a background task.
    g.NetworkTask = std::async(std::launch::deferred, [] {});
    g.Tab = GameTab::Defense;
    return g;
  }
  // Zones and sites are stored as given. Zone 0 is home, and site numbers count from zero while
  // the menu shows them from one.
  Ref<FacilitySite> AddSite(const std::string& id, int zone, int site, bool damaged = false,
                            const std::string& cause = "") {
    auto s = Ref<FacilitySite>::New();
    s.Mut().FacilityId = id;
    s.Mut().Zone = zone;
    s.Mut().Site = site;
    s.Mut().Damaged = damaged;
    s.Mut().DamageCause = cause;
    state.Mut().Sites.Add(s);
    return s;
  }
  // A project takes up its site, and it counts as a building of its kind for the duplicate checks
  // although no facility stands there yet.
  Ref<ConstructionProject> AddProject(const std::string& id, int zone, int site) {
    auto p = Ref<ConstructionProject>::New();
    p.Mut().FacilityId = id;
    p.Mut().Zone = zone;
    p.Mut().Site = site;
    state.Mut().Construction.Mut().Projects.Add(p);
    return p;
  }
  // An idle trained builder wearing functional builder's tools.
  Ref<TroopState> AddBuilder(const std::string& id) {
    auto t = Ref<TroopState>::New();
    t.Mut().SetId(id);
    t.Mut().Name = "Builder " + id;
    t.Mut().JobId = "builder";
    t.Mut().Assignment = "idle";
    t.Mut().Cell = -1;
    t.Mut().Health = 40;
    t.Mut().MaxHealth = 40;
    state.Mut().Troops.Add(t);
    // Being a builder is not enough: the tools are tied to the troop through location, troop id
    // and slot, and their owner matches the company id set in MakeCompany.
    auto tools = Ref<Quorvane::Domain::EquipmentItem>::New();
    tools.Mut().Id = "tools-" + id;
    tools.Mut().TemplateId = "builders-tools";
    tools.Mut().OwnerId = "c1";
    tools.Mut().SetLocation("Troop");
    tools.Mut().SetTroopId(Quorvane::Core::Text(id));
    tools.Mut().Slot = "main-hand";
    state.Mut().Equipment.Mut().Items.Add(tools);
    return t;
  }
  // Skips the click on the field and replaces whatever menu was open, so a test can reopen one
  // that an earlier frame closed.
  void Open(int zone, int site, Vector2 anchor = {600, 500}) {
    game->PlotMenus->PlotMenu = PlotMenuState{zone, site, anchor};
  }
  // Draws one whole frame and keeps its texts. The draw also handles a waiting click and may close
  // the menu, so some tests call this for its effect and drop the result.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const DrawRecord& r : Record([&] { game->DrawPlotMenu(state); }))
      if (r.Type == DrawRecord::Kind::Text) out.push_back(r.Text.Text);
    return out;
  }
  // The text was drawn, whole or cut at its width (the recording device's
  // fallback glyphs are wider than the faces, so long lines are cut there).
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    // A cut text must keep at least 24 characters and be a beginning of the wanted one, so a short
    // label cannot pass for a longer line. What follows the cut is not compared.
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& drawn) {
      return drawn == text || (drawn.size() >= 24 && text.rfind(drawn, 0) == 0);
    });
  }
  // A click on a control recorded in the last frame.
  void ClickControl(const std::string& id) {
    // Looks the control up by id, so a frame that draws it must come first. The assertion leaves
    // this helper alone, and the calling test goes on after a failure.
    const auto r = game->Controls.FindCurrent(id);
    ASSERT_TRUE(r) << id;
    Click({r->X + r->Width / 2, r->Y + r->Height / 2});
  }

  Ref<CompanyState> state;
};

// The menu stands 16 to the right of its anchor and is centred on it vertically, then is held
// between 220 and 818. Six rows are 506 high: at anchor 600 the top would be 600 - 253 = 347, but
// the bottom limit pulls it up to 818 - 506 = 312.
TEST(PlotMenuPlacement, StaysInTheFieldBand) {
  struct Case {
    Vector2 anchor;
    int rows;
    Point at;
  };
  const Case cases[] = {
      {{500, 300}, 6, {516, 220}},   // 300 - 253 lies above the band's top
      {{1000, 600}, 6, {932, 312}},  // the right edge clamps the left edge to 932
      {{-50, 800}, 7, {8, 252}},     // forward sites: 566 high, bottom at 818
      {{500, 500}, 9, {516, 220}},   // more rows than fit: the top of the band, no undefined clamp
      {{500, 900}, 12, {516, 220}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlotMenuScreen::Placement(c.anchor, c.rows), c.at) << c.rows << " rows at " << c.anchor.Y;
  }
  // The ruin menu is 258 high whatever the site. Anchor 300 gives 171 and is lowered to 220;
  // anchor 800 gives 671 and is raised to 818 - 258 = 560.
  EXPECT_EQ(PlotMenuScreen::RuinPlacement({500, 300}), (Point{516, 220}));
  EXPECT_EQ(PlotMenuScreen::RuinPlacement({500, 800}), (Point{516, 560}));
  EXPECT_EQ(PlotMenuScreen::Offered(0).size(), 6u);
  EXPECT_EQ(PlotMenuScreen::Offered(1).size(), 7u);
  EXPECT_EQ(PlotMenuScreen::Offered(1).back(), "forward-depot");
}

TEST_F(PlotMenuTest, ReasonsInTheirOrder) {
  MakeCompany();
  struct Case {
    // Applied after the loop has restored the common state, so a case states just its own
    // difference. An empty reason means that BUILD is allowed.
    std::function<void()> setUp;
    const char* facility;
    int zone;
    bool builder;
    std::optional<std::string> reason;
  };
  // A workshop starts with 25 gold, 3 timber and 2 iron, so 24 gold or 1 iron is one short. The
  // forward depot is limited per zone, whereas a workshop anywhere, built or under construction,
  // blocks a second.
  const Case cases[] = {
      {[] {}, "workshop", 0, true, std::nullopt},
      {[&] { state.Mut().Phase = "Defeated"; }, "workshop", 0, true, "The company is defeated."},
      {[&] { AddSite("forward-depot", 2, 1); }, "forward-depot", 2, true,
       "Zone 2 already has a forward supply depot; one per zone."},
      {[&] { AddProject("forward-depot", 2, 4); }, "forward-depot", 2, true,
       "Zone 2 already has a forward supply depot; one per zone."},
      {[&] { AddSite("forward-depot", 1, 1); }, "forward-depot", 2, true, std::nullopt},
      {[&] { AddSite("workshop", 0, 4); }, "workshop", 0, true,
       "Already built here or elsewhere; only worksites stack."},
      {[&] {
         // Two food plots already stand and a third is still allowed, because worksites stack.
         AddSite("food-plot", 0, 4);
         AddSite("food-plot", 0, 5);
       },
       "food-plot", 0, true, std::nullopt},
      {[&] { AddProject("workshop", 3, 4); }, "workshop", 0, true, "This building is already under construction."},
      {[] {}, "workshop", 0, false, "No idle builder with functional builder's tools."},
      {[&] { state.Mut().Depot.Set("gold", Decimal(24)); }, "workshop", 0, true,
       "Not enough gold or staging timber and iron in the home depot to start."},
      {[&] { state.Mut().Depot.Set("iron", Decimal(1)); }, "workshop", 1, true,
       "Not enough gold or staging timber and iron in the home depot to start."},
  };
  // Sites, projects, phase, iron and gold are put back for each case. Timber needs no reset, as no
  // case changes it.
  for (const Case& c : cases) {
    state.Mut().Sites.Clear();
    state.Mut().Construction.Mut().Projects.Clear();
    state.Mut().Phase = "Preparation";
    state.Mut().Depot.Set("iron", Decimal(100));
    state.Mut().Depot.Set("gold", Decimal(100));
    c.setUp();
    // Whether a builder is ready is passed in as a flag, so no troop or tools have to exist here.
    EXPECT_EQ(PlotMenuScreen::BuildReason(*state, c.facility, c.zone, c.builder), c.reason)
        << c.facility << " " << c.reason.value_or("none");
  }
}

TEST_F(PlotMenuTest, RowsCostsAndTheBuildOrder) {
  ZivurUvuv& g = MakeCompany();
  AddSite("food-plot", 0, 0);
  AddSite("food-plot", 0, 1);
  auto busy = AddBuilder("a");
  // Changed through the handle after the troop was added; the menu has to see it and name builder
  // b, although a comes first in the list.
  busy.Mut().Assignment = "food";  // not idle: passed over
  AddBuilder("b");
  Open(0, 3, {600, 300});
  const auto texts = Texts();
  // The costs come in three parts of 10, 70 and 20 percent: the workshop's 30 timber splits into
  // 3, 21 and 6, its 20 iron into 2, 14 and 4. Gold is due in full at the start.
  const std::vector<std::string> expected{
      "BUILD ON HOME SITE 4",
      "Builder: Builder b",
      "Food plot (2 built)",
      "Start: 10 gold, 2 timber",
      "Then 14 timber, 4 timber as phases begin",
      "Equipment workshop",
      "Start: 25 gold, 3 timber, 2 iron",
      "Then 21 timber 14 iron, 6 timber 4 iron as phases begin",
      "Short stock: later phases wait.",
  };
  for (const std::string& text : expected) {
    EXPECT_TRUE(Has(texts, text)) << text << " among " << ::testing::PrintToString(texts);
  }
  EXPECT_FALSE(Has(texts, "Forward supply depot")) << "no forward depot on a home site";
  EXPECT_FALSE(Has(texts, "Forward site: lost with the zone; the builder travels first."));
  // Guards the call to back(), which is undefined on an empty vector.
  ASSERT_FALSE(g.FieldPanelRects.empty());
  // Left edge 600 + 16 = 616. The centred top would be 300 - 253 = 47, so the band's top of 220
  // applies.
  EXPECT_EQ(g.FieldPanelRects.back(), (Quorvane::Engine::Rectangle{616, 220, 420, 506}));

  ClickControl("field.plot.build.timber-worksite");
  // The click takes effect in this frame, which turns it into the pending order.
  Record([&] { g.DrawPlotMenu(state); });
  ASSERT_TRUE(g.PendingCommand);
  EXPECT_EQ(g.PendingCommand->Type.Get(), "build");
  EXPECT_EQ(g.PendingCommand->TargetId.Get(), "b");
  // Facility, zone and site, with the site counted from zero: the menu titled HOME SITE 4 sends 3.
  EXPECT_EQ(g.PendingCommand->Value.Get(), "timber-worksite:0:3");
  EXPECT_FALSE(g.PlotMenus->PlotMenu) << "BUILD closes the menu";
}

TEST_F(PlotMenuTest, ForwardSiteAndOpenCamp) {
  ZivurUvuv& g = MakeCompany();
  // No builder was added, so the menu has to explain what is missing instead of naming one.
  Open(2, 5);
  const auto texts = Texts();
  EXPECT_TRUE(Has(texts, "BUILD ON ZONE 2 SITE 6"));
  EXPECT_TRUE(Has(texts, "No ready builder: train one, equip builder's tools and keep them idle."));
  EXPECT_TRUE(Has(texts, "Forward site: lost with the zone; the builder travels first."));
  EXPECT_TRUE(Has(texts, "Forward supply depot"));
  // The forward depot adds a seventh row, 60 more than the 506 of a home site.
  EXPECT_EQ(g.FieldPanelRects.back().Height, 566);
  ClickControl("field.plot.open-camp");
  Record([&] { g.DrawPlotMenu(state); });
  EXPECT_EQ(g.Tab, GameTab::Camp);
  EXPECT_EQ(g.Camp->View(), CampView::Facilities);
  // The camp receives the zone and site of the menu, so the place chosen on the field is kept for
  // building there.
  EXPECT_EQ(g.Camp->BuildSite, (std::pair<std::int32_t, std::int32_t>{2, 5}));
  EXPECT_FALSE(g.PlotMenus->PlotMenu);
}

TEST_F(PlotMenuTest, ClosesOnceTheSiteNoLongerTakesABuild) {
  ZivurUvuv& g = MakeCompany();
  struct Case {
    const char* what;
    std::function<void()> change;
    bool open;
  };
  // A damaged facility keeps the menu open because it turns into the ruin menu, while a sound one
  // or a project closes it. An unknown facility id closes it even when damaged.
  const Case cases[] = {
      {"an empty site of the company's zone", [] {}, true},
      {"the company fell back below the zone", [&] { state.Mut().Zone = 1; }, false},
      {"a project started there", [&] { AddProject("workshop", 2, 5); }, false},
      {"a sound facility stands there", [&] { AddSite("workshop", 2, 5); }, false},
      {"the site turned out damaged", [&] { AddSite("workshop", 2, 5, true, "Overrun"); }, true},
      {"a ruin of a facility this client does not know", [&] { AddSite("moon-base", 2, 5, true); }, false},
  };
  for (const Case& c : cases) {
    state.Mut().Zone = 2;
    state.Mut().Sites.Clear();
    state.Mut().Construction.Mut().Projects.Clear();
    c.change();
    // Opened anew for each case, since a closing case leaves no menu behind for the next.
    Open(2, 5);
    const auto texts = Texts();
    EXPECT_EQ(g.PlotMenus->PlotMenu.has_value(), c.open) << c.what;
    // The frame that finds the site unusable draws nothing of the menu; it does not show it one
    // last time.
    if (!c.open) {
      EXPECT_TRUE(texts.empty()) << c.what;
    }
  }
  // The damaged site shows the ruin menu without a new click.
  state.Mut().Sites.Clear();
  AddSite("workshop", 2, 5, true, "Overrun");
  Open(2, 5);
  EXPECT_TRUE(Has(Texts(), "DAMAGED EQUIPMENT WORKSHOP"));
}

TEST_F(PlotMenuTest, RuinMenuTextsReasonsAndOrders) {
  ZivurUvuv& g = MakeCompany();
  AddBuilder("b");
  AddSite("workshop", 2, 5, true, "Overrun");
  Open(2, 5, {600, 300});
  auto texts = Texts();
  // Repair costs half of building: 15 timber and 10 iron, a tenth of each at the start, hence 1.5
  // and 1, then 13.5 and 9. Half of 25 gold is 12.5, shown as 13.
  for (const char* text :
       {"DAMAGED EQUIPMENT WORKSHOP", "Zone 2 site 6: wrecked when the zone was overrun.",
        "Out of use: no seats or service until repaired.", "Builder: Builder b (travels to the zone first)",
        "Repair start: 13 gold, 1.5 timber, 1 iron.",
        "Then 13.5 timber, 9 iron as phases begin; about 01:00 of base work."}) {
    EXPECT_TRUE(Has(texts, text)) << text;
  }
  EXPECT_EQ(g.FieldPanelRects.back(), (Quorvane::Engine::Rectangle{616, 220, 420, 258}));

  // The same ruin with another cause: the sentence follows the stored cause and changes on the
  // next draw.
  state.Mut().Sites[0].Mut().DamageCause = "Surrendered";
  EXPECT_TRUE(Has(Texts(), "Zone 2 site 6: looted when the zone was surrendered."));

  struct Case {
    const char* facility;
    std::function<void()> setUp;
    std::optional<std::string> reason;
  };
  // The ruin itself does not count as another facility of its kind. A second workshop blocks the
  // repair in any state of building, but food plots stack and a forward depot in zone 1 leaves
  // zone 2 free.
  const Case cases[] = {
      {"workshop", [] {}, std::nullopt},
      {"workshop", [&] { AddSite("workshop", 0, 3); },
       "Another Equipment workshop is already built or under construction; clear these ruins instead."},
      {"workshop", [&] { AddProject("workshop", 1, 3); },
       "Another Equipment workshop is already built or under construction; clear these ruins instead."},
      {"food-plot", [&] { AddSite("food-plot", 0, 3); }, std::nullopt},
      {"forward-depot", [&] { AddSite("forward-depot", 1, 3); }, std::nullopt},
      {"workshop", [&] { state.Mut().Phase = "Defeated"; }, "The company is defeated."},
      {"workshop", [&] { state.Mut().Depot.Set("gold", Decimal(12)); },
       "Not enough gold or staging timber and iron in the home depot to start."},
  };
  for (const Case& c : cases) {
    state.Mut().Sites.Clear();
    state.Mut().Construction.Mut().Projects.Clear();
    state.Mut().Phase = "Preparation";
    state.Mut().Depot.Set("gold", Decimal(100));
    // The ruin is added before the case's own change, so each case starts from a damaged site in
    // zone 2.
    AddSite(c.facility, 2, 5, true);
    c.setUp();
    EXPECT_EQ(PlotMenuScreen::RepairReason(*state, c.facility, true), c.reason) << c.facility;
  }
  // Gold is still 12 from the last case, so builder and cost both block here. That leftover is
  // what proves the order.
  EXPECT_EQ(PlotMenuScreen::RepairReason(*state, "workshop", false), "No idle builder with functional builder's tools.")
      << "the builder is named before the costs";

  // REPAIR sends the builder and zone:site.
  state.Mut().Sites.Clear();
  // Undoes the 12 gold left by the last case, which would block REPAIR.
  state.Mut().Depot.Set("gold", Decimal(100));
  AddSite("workshop", 2, 5, true, "Overrun");
  Open(2, 5, {600, 300});
  Texts();
  ClickControl("field.ruin.repair");
  Texts();
  ASSERT_TRUE(g.PendingCommand);
  EXPECT_EQ(g.PendingCommand->Type.Get(), "repair-facility");
  EXPECT_EQ(g.PendingCommand->TargetId.Get(), "b");
  // Only zone and site are sent; unlike the build order, the value does not name the facility.
  EXPECT_EQ(g.PendingCommand->Value.Get(), "2:5");
  EXPECT_FALSE(g.PlotMenus->PlotMenu);
}

TEST_F(PlotMenuTest, ClearRuinsTakesTwoClicks) {
  ZivurUvuv& g = MakeCompany();
  // No builder is added: clearing ruins needs none, and the order's target is null for the same
  // reason.
  AddSite("food-plot", 2, 5, true);
  Open(2, 5, {600, 300});
  Texts();
  ClickControl("field.ruin.clear");
  Texts();
  EXPECT_FALSE(g.PendingCommand) << "the first click only arms it";
  EXPECT_TRUE(g.PlotMenus->PlotMenu);
  // The confirmation key holds the zone and site, so arming belongs to this ruin and not to CLEAR
  // RUINS in general.
  EXPECT_NE(g.ConfirmLabel("clear-ruins:2:5", "CLEAR RUINS"), "CLEAR RUINS") << "armed: the label changes";
  ClickControl("field.ruin.clear");
  Texts();
  ASSERT_TRUE(g.PendingCommand);
  EXPECT_EQ(g.PendingCommand->Type.Get(), "clear-ruins");
  EXPECT_TRUE(g.PendingCommand->TargetId.IsNull());
  EXPECT_EQ(g.PendingCommand->Value.Get(), "2:5");
  EXPECT_FALSE(g.PlotMenus->PlotMenu);
}

}  // namespace
}  // namespace Brindlemoor::Testing
