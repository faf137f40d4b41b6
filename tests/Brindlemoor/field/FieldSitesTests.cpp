// The build sites on the recording device: captions and hover labels of the
// occupied sites and where their clicks lead, the empty plot's seeded layout,
// its diamond-shaped click target and label, who stands at the sites, and the
// movers on the road with their tooltips.
#include <algorithm>
#include <cmath>
#include <future>

#include "Brindlemoor/camp/CampScreen.h"
#include "Brindlemoor/field/PlotMenuScreen.h"
#include "Brindlemoor/field/RouteMovers.h"
#include "FieldTestSupport.h"
#include "Quorvane.Content/ConstructionContent.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::ConstructionProject;
using Quorvane::Domain::FacilitySite;
using Quorvane::Domain::TroopState;
using Quorvane::Engine::DrawRecord;
using Quorvane::Engine::Point;
using Quorvane::Engine::Vector2;

// The tests edit the company state, aim the camera at a site and run one drawing call under
// Record. Drawing also handles the pointer, so hover labels, tab changes and menus are results of
// a recorded frame, and a click shows its effect only after the next one.
class SitesTest : public FieldCompanyTest {
 protected:
  // At zoom 1 world distances equal canvas pixels, which the rectangle sums below rely on. The
  // Defense tab is needed because sites ignore the pointer on other tabs.
  ZivurUvuv& MakeCompany() {
    ZivurUvuv& g = MakeCompanyGame();
    g.Camera.Zoom = 1;
    g.Tab = GameTab::Defense;
    return g;
  }
  // The defaults give a living, idle soldier who is not placed on the lane. The returned handle
  // refers to the soldier in the state, so tests can still change his health, tour or march after
  // adding him.
  Ref<TroopState> AddTroop(const std::string& id, const std::string& assignment = "idle", int cell = -1) {
    auto t = Ref<TroopState>::New();
    t.Mut().SetId(id);
    t.Mut().Name = "Name " + id;
    t.Mut().Assignment = assignment;
    t.Mut().Cell = cell;
    t.Mut().Health = 50;
    t.Mut().MaxHealth = 50;
    t.Mut().JobId = "farmer";
    state.Mut().Troops.Add(t);
    return t;
  }
  // Texts drawn in one frame of draw.
  std::vector<std::string> Texts(const std::function<void()>& draw) {
    std::vector<std::string> out;
    for (const DrawRecord& r : Record(draw))
      if (r.Type == DrawRecord::Kind::Text) out.push_back(r.Text.Text);
    return out;
  }
  // Only a whole text matches, so "DAMAGED" is not found inside a longer caption.
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // The canvas point (game area) of a site's foot.
  Point FootPoint(int site) {
    const Vector2 p = game->WorldToScreen(ZivurUvuv::SiteFoot(site));
    return {static_cast<int>(p.X), static_cast<int>(p.Y)};
  }
  // Puts the site's foot at the field's centre.
  void LookAt(int site) {
    const Vector2 foot = ZivurUvuv::SiteFoot(site);
    // The camera's horizontal axis runs against road positions, hence 1240 minus the foot: a foot
    // at X 300 lies at 940 before the field's centre is taken off.
    game->Camera.Position = Vector2{1240.0f - foot.X, foot.Y} - ZivurUvuv::FieldCentre;
  }
  // Moves the pointer (game area) without a click.
  void Hover(Point p) { game->Canvas->Pointer = p + game->Canvas->Offset; }
  // Points in these tests are relative to the game area, while the pointer works in whole-canvas
  // coordinates, so the canvas offset is added.
  void ClickAt(Point p) { Click(p + game->Canvas->Offset); }
  void DrawSite(int zone, int site) {
    const auto occupant = game->FacilityOn(zone, site);
    // A fatal assertion leaves only this helper. On a site without an occupant it records the
    // failure and skips the draw below, which would otherwise read an empty optional, and the
    // calling test carries on.
    ASSERT_TRUE(occupant);
    game->DrawSiteOccupant(zone, site, *occupant);
  }
};

// Each of the three phases counts for a third of the whole, and the share within a phase is held
// between 0 and 1. Phase 2 at 0.25 gives 2.25 / 3 = 75%, and phase 1 at 2.0 counts as 1.0, giving
// 2 / 3, cut to 66%.
TEST_F(SitesTest, ProgressCaptions) {
  MakeCompany();
  LookAt(2);
  struct Case {
    int phase;
    double done;  // of the phase's work ticks
    bool repair;
    const char* caption;
  };
  const Case cases[] = {
      {0, 0, false, "BUILDING 0%"},
      {1, 0.5, false, "BUILDING 50%"},
      {2, 1.0, true, "REPAIRING 100%"},
      {1, 2.0, false, "BUILDING 66%"},
      {0, -1, true, "REPAIRING 0%"},
      {2, 0.25, false, "BUILDING 75%"},
      // A phase change keeps the figure: the end of one phase reads as the start of the next.
      {0, 0.995, false, "BUILDING 33%"},
      {0, 1.0, false, "BUILDING 33%"},
      {1, 0, false, "BUILDING 33%"},
      {1, 1.0, true, "REPAIRING 66%"},
      {2, 0, true, "REPAIRING 66%"},
  };
  for (const Case& c : cases) {
    // Each case needs site 2 to itself, so the project of the previous case is removed first.
    state.Mut().Construction.Mut().Projects.Clear();
    // The table holds shares of a phase because the number of work ticks depends on the phase and
    // on whether it is a repair. The product is the tick count the project stores.
    AddProject("workshop", 0, 2, c.phase, c.done * Quorvane::Content::ConstructionContent::WorkTicks(c.phase, c.repair),
               c.repair);
    const auto texts = Texts([&] { DrawSite(0, 2); });
    EXPECT_TRUE(Has(texts, c.caption)) << c.caption;
    EXPECT_FALSE(Has(texts, "DAMAGED")) << "a project shows its progress, never the ruin caption";
  }
  // Across every phase and share of work the figure never falls back.
  const auto phases = static_cast<int>(Quorvane::Content::ConstructionContent::Phases().size());
  int last = -1;
  for (int phase = 0; phase < phases; ++phase) {
    for (const double share : {0.0, 0.3, 0.6, 0.999, 1.0}) {
      state.Mut().Construction.Mut().Projects.Clear();
      AddProject("workshop", 0, 2, phase, share * Quorvane::Content::ConstructionContent::WorkTicks(phase, false));
      // A frame without a caption leaves -1, which fails against any figure already seen.
      int shown = -1;
      for (const std::string& t : Texts([&] { DrawSite(0, 2); })) {
        // The prefix is nine characters long, and stoi stops at the percent sign, so "BUILDING
        // 50%" reads as 50.
        if (t.rfind("BUILDING ", 0) == 0) shown = std::stoi(t.substr(9));
      }
      EXPECT_GE(shown, last) << "phase " << phase << " share " << share;
      last = shown;
    }
  }
  // The last round is the final phase with all its work done, which must read exactly 100.
  EXPECT_EQ(last, 100);
}

// Each case draws twice: once with the pointer resting on the building, for the label, and once
// after a click, for the tab, view or menu it opens. A damaged building stays on the field tab
// because its menu opens there.
TEST_F(SitesTest, HoverLabelsAndWhereAClickLeads) {
  ZivurUvuv& g = MakeCompany();
  LookAt(2);
  struct Case {
    const char* facility;
    int zone;
    bool damaged;
    const char* label;
    const char* tab;
  };
  const Case cases[] = {
      {"forward-depot", 0, false, "FORWARD SUPPLY DEPOT: CLICK TO OPEN DEPOT ORDERS", "CAMP"},
      {"medical-workshop", 0, false, "MEDICAL SUPPLY WORKSHOP: CLICK TO OPEN CAMP OPERATIONS", "CAMP"},
      {"depot", 0, false, "DEPOT: CLICK TO OPEN CAMP OPERATIONS", "CAMP"},
      {"training-area", 0, false, "TRAINING AREA: CLICK TO OPEN TRAINING", "PERSONNEL"},
      {"medical-workshop", 0, true, "DAMAGED MEDICAL-SUPPLY WORKSHOP: CLICK TO REPAIR OR CLEAR", "DEFENSE"},
  };
  for (const Case& c : cases) {
    state.Mut().Sites.Clear();
    AddSite(c.facility, c.zone, 2, c.damaged, "Overrun");
    // The click of the previous case may have changed the tab, opened a menu or switched the camp
    // view. Starting from Facilities also means that finding Operations later proves the click
    // chose it.
    g.Tab = GameTab::Defense;
    g.PlotMenus->PlotMenu.reset();
    g.Camp->Open(CampView::Facilities);
    const Point foot = FootPoint(2);
    // Twenty above the foot lies within the building, whose ruin reaches from 110 above the foot
    // to 16 below it.
    Hover({foot.X, foot.Y - 20});
    g.FieldView->FieldHover.reset();
    Record([&] { DrawSite(c.zone, 2); });
    ASSERT_TRUE(g.FieldView->FieldHover) << c.label;
    EXPECT_EQ(g.FieldView->FieldHover->Text, c.label);
    ClickAt({foot.X, foot.Y - 20});
    Record([&] { DrawSite(c.zone, 2); });
    EXPECT_EQ(TabText(g.Tab), c.tab) << c.label;
    // The comparison needs a std::string, as comparing two char pointers would compare addresses
    // instead of text.
    if (std::string(c.facility) == "forward-depot") {
      EXPECT_TRUE(g.Camp->DepotsOpen);
      EXPECT_EQ(g.Camp->DepotZone, c.zone);
    }
    if (std::string(c.facility) == "depot") {
      EXPECT_EQ(g.Camp->View(), CampView::Operations);
    }
    if (c.damaged) {
      ASSERT_TRUE(g.PlotMenus->PlotMenu);
      // At zoom 1 the ruin's rectangle is 150 x 126 with its bottom 16 below the foot; the menu is
      // anchored at its right edge, half way down.
      const Vector2 p = g.WorldToScreen(ZivurUvuv::SiteFoot(2));
      const int x = static_cast<int>(p.X) - 75;
      const int y = static_cast<int>(p.Y) - 110;
      // With the foot at (600, 400) the rectangle starts at (525, 290), so the anchor is (675,
      // 353).
      EXPECT_EQ(g.PlotMenus->PlotMenu->Anchor, (Vector2{static_cast<float>(x + 150), static_cast<float>(y + 63)}));
    }
  }
}

TEST_F(SitesTest, SitesIgnoreThePointerOffTheFieldTabAndADefeatedHomeCampOffersNoClick) {
  ZivurUvuv& g = MakeCompany();
  LookAt(2);
  AddSite("depot", 0, 2);
  AddSite("workshop", 0, 3, true, "Overrun");
  const Point foot = FootPoint(2);
  g.Tab = GameTab::Camp;
  Hover({foot.X, foot.Y - 20});
  Record([&] { DrawSite(0, 2); });
  EXPECT_FALSE(g.FieldView->FieldHover) << "only the FIELD tab reacts";

  g.Tab = GameTab::Defense;
  state.Mut().Phase = "Defeated";
  // The pointer has not moved since the first draw and the field tab is active again, so only the
  // defeat can be what suppresses the label.
  const auto texts = Texts([&] { DrawSite(0, 2); });
  EXPECT_FALSE(g.FieldView->FieldHover) << "a sound building of a defeated home camp is a ruin without a click";
  EXPECT_FALSE(Has(texts, "DAMAGED"));
  EXPECT_TRUE(Has(Texts([&] { DrawSite(0, 3); }), "DAMAGED")) << "a really damaged site keeps its caption";
}

// Covers an empty plot's repeatable drawing, then its click area at three zooms, then a plot
// outside the view.
TEST_F(SitesTest, EmptyPlotSizesSeedsAndItsDiamond) {
  ZivurUvuv& g = MakeCompany();
  LookAt(3);
  // Site 0 of zone 0 seeds 17; site 3 of zone 2 seeds 233232: the same plot every frame, another plot elsewhere.
  auto fills = [&](int zone, int site) {
    std::vector<Quorvane::Engine::SpriteItem> out;
    for (const DrawRecord& r : Record([&] { g.EmptySite(zone, site, true); }))
      if (r.Type == DrawRecord::Kind::Sprite) out.push_back(r.Sprite);
    return out;
  };
  const auto first = fills(0, 3);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(fills(0, 3).size(), first.size()) << "the same plot in every frame";
  EXPECT_NE(fills(2, 3).size(), 0u);

  struct Case {
    float zoom;
    int site;
  };
  for (const Case c : {Case{0.6f, 1}, Case{1.7f, 2}, Case{1.0f, 4}}) {
    g.Camera.Zoom = c.zoom;
    LookAt(c.site);
    const Vector2 f = ZivurUvuv::SiteFoot(c.site);
    // The diamond is centred 30 world units above the site's foot, not on the foot itself.
    const Vector2 centre = g.WorldToScreen({f.X, f.Y - 30});
    // Both radii are rounded to whole pixels, the second from the already rounded first, and
    // halves go to the even number: zoom 0.6 gives 79.2, so 79, and then 39.5, so 40.
    const float rx = std::nearbyint(c.zoom * 132.0f);
    const float ry = std::nearbyint(rx * 0.5f);
    const std::string label = "EMPTY SITE " + std::to_string(c.site + 1) + ": CLICK TO BUILD HERE";
    // Inside the diamond: the label and the click.
    g.FieldView->FieldHover.reset();
    // A point is inside when its distances from the centre, as shares of the two radii, add up to
    // less than 1. Here the sum is 0.4.
    Hover({static_cast<int>(centre.X + rx * 0.4f), static_cast<int>(centre.Y)});
    Record([&] { g.EmptySite(0, c.site, true); });
    ASSERT_TRUE(g.FieldView->FieldHover) << c.zoom;
    EXPECT_EQ(g.FieldView->FieldHover->Text, label);
    ClickAt({static_cast<int>(centre.X + rx * 0.4f), static_cast<int>(centre.Y)});
    Record([&] { g.EmptySite(0, c.site, true); });
    ASSERT_TRUE(g.PlotMenus->PlotMenu);
    // The menu remembers the zone and site and is anchored at the diamond's right tip. The site
    // index stays zero-based here, while the label counts from 1.
    EXPECT_EQ(*g.PlotMenus->PlotMenu, (PlotMenuState{0, c.site, {centre.X + rx, centre.Y}}));
    g.PlotMenus->PlotMenu.reset();
    // In the bounds' corner but outside the diamond: nothing.
    g.FieldView->FieldHover.reset();
    // The shares are 0.9 and 0.9, a sum of 1.8, so the point is in the bounding box but well
    // outside the diamond.
    ClickAt({static_cast<int>(centre.X + rx * 0.9f), static_cast<int>(centre.Y - ry * 0.9f)});
    Record([&] { g.EmptySite(0, c.site, true); });
    EXPECT_FALSE(g.FieldView->FieldHover);
    EXPECT_FALSE(g.PlotMenus->PlotMenu) << "a click outside the diamond does nothing";
    // Not interactive (another tab, the report): no label, no click.
    ClickAt({static_cast<int>(centre.X), static_cast<int>(centre.Y)});
    // The click is at the very centre, so only the false argument can keep the menu closed.
    Record([&] { g.EmptySite(0, c.site, false); });
    EXPECT_FALSE(g.PlotMenus->PlotMenu);
  }

  // A plot off the visible band is neither drawn nor clickable.
  g.Camera.Zoom = 1;
  g.Camera.Position = {5000, 560};
  EXPECT_TRUE(fills(0, 0).empty());
}

// Workers sorted by id are dealt over the sites of their trade in every zone: worker i goes to
// site i modulo the site count and takes slot i divided by it. WorkersIn then returns those whose
// site lies in the asked zone.
TEST_F(SitesTest, WorkersAreDealtRoundRobinAndBuildersStandOnceArrived) {
  ZivurUvuv& g = MakeCompany();
  AddSite("depot", 0, 0);
  AddSite("food-plot", 0, 2);
  AddSite("food-plot", 0, 1);
  AddSite("food-plot", 3, 4);
  AddSite("iron-worksite", 0, 5);
  AddSite("timber-worksite", 0, 6, true);
  // Both the plots and the farmers are added out of order, so the expected result holds only if
  // each is sorted before dealing.
  for (const char* id : {"f5", "f1", "f4", "f2", "f3", "f6"}) AddTroop(id, "food");
  for (int i = 0; i < 9; ++i) AddTroop("m" + std::to_string(i), "iron");
  AddTroop("lumber", "timber");                       // every timber site is damaged
  AddTroop("placed", "food", 0);                      // on the lane
  AddTroop("dead", "food").Mut().Health = 0;          // dead
  AddTroop("away", "food").Mut().TourUntilTick = 50;  // on tour

  std::vector<std::pair<std::string, Vector2>> seen;
  for (const auto& [foot, troop] : g.WorkersIn(0)) seen.emplace_back(troop->Id().Get(), foot);
  // With three plots, f4 has index 3 and so gets the first plot, slot 1, while f3 has index 2 and
  // goes to the plot in zone 3. The expected list is in dealing order, not grouped by site.
  const auto at = [](int site, int slot) { return ZivurUvuv::SiteFoot(site) + ZivurUvuv::WorkerSpots()[slot]; };
  // Farmers by id over the food plots of every zone sorted by zone and site: (0,1), (0,2), (3,4).
  const std::vector<std::pair<std::string, Vector2>> expected{
      {"f1", at(1, 0)}, {"f2", at(2, 0)}, {"f4", at(1, 1)}, {"f5", at(2, 1)},
      {"m0", at(5, 0)}, {"m1", at(5, 1)}, {"m2", at(5, 2)}, {"m3", at(5, 3)},
  };
  EXPECT_EQ(seen, expected) << "f3 and f6 work in zone 3; miners beyond four are not drawn";
  ASSERT_EQ(g.WorkersIn(3).size(), 2u);
  EXPECT_EQ(g.WorkersIn(3)[0].second->Id().Get(), "f3");
  EXPECT_EQ(g.WorkersIn(3)[1].first, at(4, 1)) << "f6 is the sixth farmer: slot 1 of the third plot";

  auto builder = AddTroop("b", "idle");
  auto project = AddProject("workshop", 0, 7, 0, 0);
  project.Mut().BuilderId = "b";
  project.Mut().ArrivalTick = 100;
  // The arrival tick itself counts as arrived: at 99 the builder is missing, at 100 he stands in
  // slot 0, listed after the other workers.
  g.ShownTick = 99;
  EXPECT_EQ(g.WorkersIn(0).size(), expected.size()) << "a builder on his way is not at the site";
  g.ShownTick = 100;
  const auto workers = g.WorkersIn(0);
  ASSERT_EQ(workers.size(), expected.size() + 1);
  EXPECT_EQ(workers.back(), (std::pair<Vector2, Ref<TroopState>>{at(7, 0), builder}));
}

TEST_F(SitesTest, SupportersTakeTheLowestFreePlotsOfTheCompanysZone) {
  ZivurUvuv& g = MakeCompany();
  AddSite("depot", 0, 0);
  AddSite("food-plot", 0, 1);
  AddSite("workshop", 0, 2);
  AddSite("iron-worksite", 0, 3);
  // A plot with a project is taken just like one with a building, which leaves 4, 6 and 7 of the
  // eight.
  AddProject("recovery-tent", 0, 5, 0, 0);
  for (const char* id : {"s5", "s1", "s3", "s2", "s4"}) AddTroop(id, "support");
  const auto supporters = g.SupportersIn(0);
  // Supporters are matched to free plots in id order, so s4 and s5 are left without a place and
  // are not returned.
  ASSERT_EQ(supporters.size(), 3u) << "three free plots: 4, 6 and 7";
  const int plots[] = {4, 6, 7};
  const char* ids[] = {"s1", "s2", "s3"};
  for (int k = 0; k < 3; ++k) {
    const Vector2 offset = ZivurUvuv::SiteFeet()[static_cast<std::size_t>(plots[k])];
    EXPECT_EQ(supporters[k].second->Id().Get(), ids[k]);
    // The plot's vertical offset is scaled by 0.55 before the road's bend and base height are
    // added.
    EXPECT_EQ(supporters[k].first, (Vector2{offset.X, ZivurUvuv::Bend(offset.X) + offset.Y * 0.55f + 466.0f}));
  }
  // Plot 4 written out: 466 - 246 x 0.55 = 330.7, so a change in the offset table shows up here
  // even though the loop reads that same table.
  EXPECT_FLOAT_EQ(supporters[0].first.Y, ZivurUvuv::Bend(-560) + 330.7f);
  EXPECT_TRUE(g.SupportersIn(1).empty()) << "only in the company's zone";
}

// A zone z shows progress above z - 1 up to and including z. The first half runs straight from
// -900 to the camp at -175, so a quarter in gives -537.5; the second half curves to the target.
TEST(RouteLayoutTest, Values) {
  struct Case {
    int zone;
    double progress;
    Vector2 target;
    RouteSpot spot;
  };
  // In the last row d = (0.75 - 0.5) / 0.5 = 0.5, so the position is 675 x 0.5 - 175 = 162.5. The
  // starting height c lies 15% of the way from 466 to the target, here 451, which gives -85 x 0.25
  // + 451 = 429.75.
  const Case cases[] = {
      {2, 1.0, {300, 466}, {}},                        // not yet in the zone
      {2, 1.25, {300, 466}, {true, -537.5f, 466}},     // a quarter in, along the road
      {2, 1.5, {300, 466}, {true, -175, 466}},         // half way: the camp
      {2, 2.0, {300, 400}, {true, 300, 400}},          // on its target
      {2, 2.01, {300, 466}, {}},                       // beyond the zone
      {0, -0.5, {-175, 492}, {true, -175, 469.9f}},    // zone 0 starts at -1: the home camp gate
      {1, 0.75, {500, 366}, {true, 162.5f, 429.75f}},  // the curve: (t + 175) d - 175, (ty - c) d^2 + c
  };
  for (const Case& c : cases) {
    const RouteSpot s = RouteLayout(c.zone, c.progress, c.target);
    EXPECT_EQ(s.Shown, c.spot.Shown) << c.zone << " " << c.progress;
    // A hidden spot has no meaningful position, so only its flag is compared.
    if (!s.Shown) continue;
    EXPECT_FLOAT_EQ(s.RoadPosition, c.spot.RoadPosition) << c.progress;
    EXPECT_FLOAT_EQ(s.Height, c.spot.Height) << c.progress;
  }
}

TEST_F(SitesTest, MoversAndTheirTooltips) {
  ZivurUvuv& g = MakeCompany();
  g.ShownTick = 0;
  state.Mut().Zone = 0;
  // A soldier marching from home to zone 2, seen from zone 2 (not the company's zone).
  auto marcher = AddTroop("march-a", "idle", 4);
  marcher.Mut().JobId = "pikeman";
  // The march covers two zones in 200 ticks, so tick 150 is progress 1.5, inside zone 2, and tick
  // 50 is 0.5, still zone 1.
  auto march = Ref<Quorvane::Domain::DeploymentMarch>::New();
  march.Mut().From = 0;
  march.Mut().ToZone = 2;
  march.Mut().StartTick = 0;
  march.Mut().ArriveTick = 200;
  marcher.Mut().March = march;
  const auto moved = g.RouteMovers(*state, 2, 150);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(moved[0].Walking);
  EXPECT_TRUE(moved[0].Outward);
  // The countdown runs from ShownTick, not from the tick passed in: 200 - 0 ticks read as 00:20,
  // at ten ticks a second. The passed tick only decides where the mover stands.
  EXPECT_EQ(moved[0].Note,
            "Name march-a\nMARCHING TO " + ZivurUvuv::SquadLabel(0, g.ZoneLayout(0)->RoadWidth) + " / ARRIVES 00:20");
  EXPECT_TRUE(g.RouteMovers(*state, 2, 50).empty()) << "progress 0.5 is still zone 1";
  const auto arrived = g.RouteMovers(*state, 2, 200);
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_FALSE(arrived[0].Walking) << "arrived: it stands idle";

  // A medical refill at home: the runner waits at the camp gate until its lead
  // ticks, walks to the medic, and is then on its way back.
  marcher.Mut().March = nullptr;
  AddTroop("medic", "idle", 3);
  AddTroop("runner", "idle");
  auto trip = Ref<Quorvane::Domain::MedicalRefillTrip>::New();
  trip.Mut().RunnerId = "runner";
  trip.Mut().MedicId = "medic";
  trip.Mut().Zone = 0;
  trip.Mut().ArrivalTick = 1000;
  trip.Mut().ReturnTick = 1400;
  state.Mut().MedicalLogistics.Mut().Trips.Add(trip);
  struct Case {
    double tick;
    bool outward;
    const char* note;
  };
  // ShownTick stays at 600 for all three cases, so the notes keep 1000 - 600 = 400 ticks as 00:40
  // and 1400 - 600 = 800 as 01:20 while the positions move on.
  g.ShownTick = 600;
  const Case cases[] = {
      {600, true, "Name runner / MEDICAL REFILL\nARRIVES 00:40"},
      {800, true, "Name runner / MEDICAL REFILL\nARRIVES 00:40"},
      {1200, false, "Name runner / MEDICAL REFILL\nRETURNING / HOME 01:20"},
  };
  std::vector<Vector2> feet;
  for (const Case& c : cases) {
    const auto movers = g.RouteMovers(*state, 0, c.tick);
    ASSERT_EQ(movers.size(), 1u) << c.tick;
    EXPECT_EQ(movers[0].Outward, c.outward) << c.tick;
    EXPECT_TRUE(movers[0].Walking);
    EXPECT_EQ(movers[0].Note, c.note);
    feet.push_back(movers[0].Foot);
  }
  // The walk begins at tick 1000 - 150 = 850, so ticks 600 and 800 both find the runner at the
  // gate.
  EXPECT_EQ(feet[0], feet[1]) << "waiting at the gate until 150 ticks before arrival";
  EXPECT_TRUE(g.RouteMovers(*state, 1, 600).empty()) << "home trips only in zone 0";

  // The same runner on a transport leg to zone 1 with two escorts, the first dead.
  state.Mut().MedicalLogistics.Mut().Trips.Clear();
  trip.Mut().Zone = 1;
  state.Mut().MedicalLogistics.Mut().Trips.Add(trip);
  AddTroop("e0", "idle").Mut().Health = 0;
  AddTroop("e1", "idle");
  // The leg has a start but no arrival tick of its own here; the trip with the same runner gives
  // 1000. Tick 750 is therefore three quarters of the way to zone 1.
  auto leg = Ref<Quorvane::Domain::TransportLeg>::New();
  leg.Mut().Kind = "medical";
  leg.Mut().RunnerId = "runner";
  leg.Mut().Zone = 1;
  leg.Mut().From = 0;
  leg.Mut().OutStartTick = 0;
  leg.Mut().EscortIds.Add("e0");
  leg.Mut().EscortIds.Add("e1");
  state.Mut().Transport.Mut().Legs.Add(leg);
  state.Mut().Zone = 1;
  const auto carriers = g.RouteMovers(*state, 1, 750);
  ASSERT_EQ(carriers.size(), 2u) << "the dead escort leaves a gap";
  EXPECT_EQ(carriers[0].Note, "Name runner / MEDICAL REFILL\nON ROAD / ARRIVES 00:40");
  EXPECT_EQ(carriers[1].Note, "Name e1 / ESCORTING Name runner\nON ROAD / ARRIVES 00:40");
  const int w = g.ZoneLayout(1)->RoadWidth;
  // The runner aims for a point beside the medic's cell, 27 before it and 13 below. Escort e1 has
  // index 1 and aims a further 26 back and 34 up, a place it keeps although e0 is dead.
  const RouteSpot runnerSpot = RouteLayout(1, 0.75, ZivurUvuv::SquadCellLayout(0, 3, w) + Vector2{-27, 13});
  const RouteSpot escortSpot = RouteLayout(1, 0.75, ZivurUvuv::SquadCellLayout(0, 3, w) + Vector2{-27 - 26, 13 - 34});
  const Vector2 r =
      g.Project({1240 - runnerSpot.RoadPosition, ZivurUvuv::Bend(runnerSpot.RoadPosition) + runnerSpot.Height});
  const Vector2 e =
      g.Project({1240 - escortSpot.RoadPosition, ZivurUvuv::Bend(escortSpot.RoadPosition) + escortSpot.Height});
  // The 10 and 22 are added after projection, so they are canvas pixels.
  EXPECT_EQ(carriers[0].Foot, (Vector2{r.X + 10, r.Y + 22}));
  EXPECT_EQ(carriers[1].Foot, (Vector2{e.X + 10, e.Y + 22})) << "the escort keeps its own index offset";
  // The same leg now heads home, from tick 1000 to the trip's return at 1400, so tick 1200 is half
  // way. The note then drops "ON ROAD" and counts down to the return instead of the arrival.
  leg.Mut().Route = "off-road";
  leg.Mut().Returning = true;
  leg.Mut().ReturnStartTick = 1000;
  leg.Mut().TurnDistance = 1;
  const auto back = g.RouteMovers(*state, 1, 1200);
  ASSERT_FALSE(back.empty());
  EXPECT_EQ(back[0].Note, "Name runner / MEDICAL REFILL\nRETURNING / HOME 01:20");
  EXPECT_FALSE(back[0].Outward);
}

}  // namespace
}  // namespace Brindlemoor::Testing
