// The FACILITIES view: builder and site lines, the chosen site and when it is
// cleared, the cards' states, notes, reasons, labels and build values, the
// project rows with their orders, the overtime drafts and payload, and a
// defeated company's disabled orders.
#include <algorithm>
#include <string>
#include <vector>

#include "CampTestSupport.h"
#include "Quorvane.Domain/ConstructionState.h"
#include "Quorvane.Domain/FacilitySite.h"

namespace Brindlemoor::Testing {
namespace {

using namespace Quorvane::Core::Literals;
using Quorvane::Domain::ConstructionProject;
using Quorvane::Domain::FacilitySite;

// The position in this list fixes a card's place on the screen: the index modulo 2 is the column,
// the index divided by 2 the row. Index 3, the workshop, is therefore the right card of the second
// row. The tests below use the same index to pick a card.
const std::vector<std::string> kCards{"food-plot", "timber-worksite", "iron-worksite",
                                      "workshop",  "recovery-tent",   "medical-workshop"};

// The helpers write straight into the company state, and a test then draws the camp screen to see
// the effect. Since the handles they return point at the entries in the state, a test can go on
// changing a troop or project between two frames.
class Facilities : public CampTest {
 protected:
  void SetUp() override {
    CampTest::SetUp();
    // This replaces the whole list, so none of the six cards starts out as built.
    state().Facilities = {"depot"};
  }
  Ref<TroopState> Builder() {
    auto b = AddTroop(state(), "b", [](TroopState& t) { t.Name = "Bram", t.JobId = "builder"; });
    Wear(state(), "b", "builders-tools");
    // The cards take the selected troop as the builder, so without this line the tools and the job
    // would not matter.
    game->SelectedId = "b";
    return b;
  }
  // Zone 0 is home and the plot counts from 0, while the screen counts sites from 1. The facility
  // is not added to the Facilities list, so cards that read as built after this call do so from
  // the site alone.
  void Site(const std::string& facility, int zone, int plot, bool damaged = false) {
    auto s = Ref<FacilitySite>::New();
    s.Mut().FacilityId = facility;
    s.Mut().Zone = zone;
    s.Mut().Site = plot;
    s.Mut().Damaged = damaged;
    state().Sites.Add(s);
  }
  Ref<ConstructionProject> Project(const std::string& facility, int zone, int site) {
    auto p = Ref<ConstructionProject>::New();
    p.Mut().FacilityId = facility;
    p.Mut().Zone = zone;
    p.Mut().Site = site;
    state().Construction.Mut().Projects.Add(p);
    return p;
  }
  // The texts of the card at that index.
  std::vector<Shown> Card(int index) {
    // Columns are 497 apart and rows 142. Index 4 gives x = 353 and y = 332 + 284 = 616.
    const int x = 353 + 497 * (index % 2), y = 332 + 142 * (index / 2);
    std::vector<Shown> out;
    for (const Shown& s : Camp()) {
      // The box ends 97 below the card's top, just where the build button begins. Button labels
      // are therefore not part of the result and have to be looked up in the whole screen.
      if (s.X >= x && s.X < x + 470 && s.Y >= y && s.Y < y + 97) out.push_back(s);
    }
    return out;
  }
};

TEST_F(Facilities, BuilderLine) {
  auto line = Find(Camp(), "SELECT A TRAINED BUILDER IN THE ROSTER");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->Color, ZivurUvuv::Accent);
  EXPECT_EQ(std::tie(line->X, line->Y), std::make_tuple(353, 282));
  // No builder: every card that can still be built refuses with the builder's reason.
  for (const std::string& id : kCards) {
    // The tip is the reason from the builder check, put in sentence case behind a name. With
    // nobody selected, the word Builder takes the place of the name.
    EXPECT_EQ(TryCamp("camp.facility." + id + ".build").Tip, "Builder: trained living builder required.") << id;
  }
  auto b = Builder();
  line = Find(Camp(), "Bram / ");
  EXPECT_EQ(line->Text, "Bram / READY TO BUILD");
  EXPECT_EQ(line->Color, ZivurUvuv::Good);
  b.Mut().Assignment = "food";
  // Each call to Camp draws a new frame, so the changed assignment shows at once, without a new
  // selection.
  EXPECT_EQ(Find(Camp(), "Bram / ")->Text, "Bram / BUILDER OCCUPIED / PAUSE CURRENT PROJECT TO REASSIGN");
  EXPECT_EQ(TryCamp("camp.facility.workshop.build").Tip, "Bram: builder occupied / pause current project to reassign.");
}

TEST_F(Facilities, CardsInCatalogueOrderWithCosts) {
  auto texts = Camp();
  auto food = Find(texts, "Food plot");
  ASSERT_TRUE(food);
  EXPECT_EQ(std::tie(food->X, food->Y), std::make_tuple(353, 332));
  auto tent = Find(texts, "Recovery tent");
  ASSERT_TRUE(tent);
  EXPECT_EQ(std::tie(tent->X, tent->Y), std::make_tuple(353, 332 + 284));
  auto needs = Find(texts, "NEEDS FOOD + MEDICAL");
  ASSERT_TRUE(needs);
  EXPECT_EQ(needs->Y, 332 + 284 + 3);
  EXPECT_GT(needs->X, 353 + 14);
  EXPECT_TRUE(Has(texts, "START 10 GOLD + 2 TIMBER / THEN 14 TIMBER, 4 TIMBER"));
  EXPECT_TRUE(Find(texts, "START 15 GOLD + 1.5 TIMBER 0.5 IRON / THEN 10.5 TIMBER"));  // cut to the card's width
  EXPECT_FALSE(Find(texts, "Forward supply depot"));
  for (std::size_t i = 0; i < kCards.size(); ++i) {
    const int x = 353 + 497 * static_cast<int>(i % 2), y = 332 + 142 * static_cast<int>(i / 2);
    // The button starts at the card's top plus 97. For index 5 that is x = 850 and y = 616 + 97 =
    // 713.
    EXPECT_EQ(Control("camp.facility." + kCards[i] + ".build"), (Quorvane::Engine::Rectangle{x, y + 97, 465, 36}));
  }
}

TEST_F(Facilities, CardStatesNotesAndReasons) {
  Builder();
  // Card is an index into kCards. An empty Reason means the click must send an order, and an empty
  // Note means that neither of the two notes may appear.
  struct Case {
    std::string Name;
    std::function<void(CompanyState&)> Change;
    int Card;
    std::string Line, Label;
    std::optional<std::string> Reason;
    std::string Note;
  };
  // With 100 of each material the costs are never the obstacle, so a refusal in a case that uses
  // this has another cause.
  const auto rich = [](CompanyState& s) { s.Depot = {{"timber", 100_m}, {"iron", 100_m}, {"gold", 100_m}}; };
  const std::vector<Case> cases{
      {"not built, rich", rich, 3, "NOT BUILT / IDLE BUILDER WITH FUNCTIONAL TOOLS REQUIRED", "QUEUE CONSTRUCTION",
       std::nullopt, ""},
      {"not built, poor",
       {},
       3,
       "NOT BUILT / IDLE BUILDER WITH FUNCTIONAL TOOLS REQUIRED",
       "QUEUE CONSTRUCTION",
       "Not enough gold or staging timber and iron in the home depot to start.",
       "NOT ENOUGH IN THE HOME DEPOT TO START"},
      {"first share only",
       [](CompanyState& s) {
         // This is exactly the food plot's start: 10 percent of its 20 timber and all of its 10
         // gold. The build is allowed, but the 18 timber still to come bring up the note about
         // waiting.
         s.Depot = {{"timber", 2_m}, {"gold", 10_m}};
       },
       0, "NOT BUILT / IDLE BUILDER WITH FUNCTIONAL TOOLS REQUIRED", "QUEUE CONSTRUCTION", std::nullopt,
       "LATER PHASES WILL WAIT FOR MATERIALS"},
      {"built workshop",
       [&](CompanyState& s) {
         rich(s);
         // The workshop counts as built through the Facilities list, while the next two cases get
         // there through sites. Both ways have to lead to a finished card.
         s.Facilities.Add("workshop");
       },
       3, "COMPLETE / OPERATIONAL", "BUILT", "Already built; only worksites stack.", ""},
      {"built food plot twice",
       [&](CompanyState& s) {
         rich(s);
         // Two copies stand and a third may still be ordered, since the food plot stacks. The tent
         // below also has two sites but refuses another.
         Site("food-plot", 0, 0);
         Site("food-plot", 0, 1);
       },
       0, "COMPLETE / EACH COPY ADDS WORKER SEATS", "BUILD ANOTHER", std::nullopt, ""},
      {"built tent damaged",
       [&](CompanyState& s) {
         rich(s);
         // One of the two tents is damaged, and the card's line must count that one and not the
         // copies.
         Site("recovery-tent", 0, 0, true);
         Site("recovery-tent", 0, 1);
       },
       4, "COMPLETE / PASSIVE CARE WHEN SUPPLIED / 1 DAMAGED: REPAIR FROM THE FIELD", "BUILT",
       "Already built; only worksites stack.", ""},
      {"defeated", [&](CompanyState& s) { rich(s), s.Phase = "Defeated"; }, 3,
       "NOT BUILT / IDLE BUILDER WITH FUNCTIONAL TOOLS REQUIRED", "QUEUE CONSTRUCTION", "The company is defeated.", ""},
  };
  for (const Case& c : cases) {
    // The cases share one company, so whatever an earlier one set is put back first. The builder
    // stays, because no case changes him.
    state().Phase = "Defending";
    state().Depot = {};
    state().Facilities = {"depot"};
    state().Sites.Clear();
    if (c.Change) c.Change(state());
    auto card = Card(c.Card);
    auto line = Find(card, c.Line);
    ASSERT_TRUE(line) << c.Name;
    EXPECT_EQ(line->Text, c.Line) << c.Name;
    EXPECT_EQ(line->Y, 332 + 142 * (c.Card / 2) + 48) << c.Name;
    // The label is drawn on the button, below the box that Card collects from, so the whole screen
    // is searched.
    EXPECT_TRUE(Has(Camp(), c.Label)) << c.Name;
    const Probe p = TryCamp("camp.facility." + kCards[static_cast<std::size_t>(c.Card)] + ".build");
    EXPECT_EQ(p.Tip, c.Reason) << c.Name;
    // A reason and a sent order exclude each other: a button that gives a reason must not send,
    // and one without a reason must.
    EXPECT_EQ(p.Sent.has_value(), !c.Reason.has_value()) << c.Name;
    // Both notes are looked for in each case, which also proves that the wrong one is absent.
    for (const char* note : {"LATER PHASES WILL WAIT FOR MATERIALS", "NOT ENOUGH IN THE HOME DEPOT TO START"})
      EXPECT_EQ(Has(card, note), c.Note == note) << c.Name << " " << note;
  }
  // The last case left the company defeated.
  state().Phase = "Defending";
  state().Sites.Clear();
  Site("food-plot", 0, 0);
  Site("food-plot", 0, 1);
  EXPECT_TRUE(Has(Card(0), "Food plot X2"));
}

TEST_F(Facilities, BuildValueAndChosenSite) {
  Builder();
  state().Depot = {{"timber", 100_m}, {"iron", 100_m}, {"gold", 100_m}};
  // The company holds zones up to 2. This makes the choice of zone 2 below valid and the one of
  // zone 3 invalid.
  state().Zone = 2;
  auto sent = [this] { return TryCamp("camp.facility.food-plot.build").Sent; };
  auto p = sent();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Type, "build");
  EXPECT_EQ(p->TargetId, "b");
  // Without a chosen site the value is the bare facility id; a choice appends the zone and the
  // plot.
  EXPECT_EQ(p->Value, "food-plot");
  EXPECT_TRUE(Has(Camp(), "BUILD ON: NEXT FREE HOME SITE / CLICK AN EMPTY SITE ON DEFENSE TO CHOOSE"));

  camp().BuildSite = std::pair{2, 0};
  EXPECT_TRUE(Has(Camp(), "BUILD ON: ZONE 2 FORWARD CAMP SITE 1 / LOST WITH THE ZONE / BUILDER TRAVELS FIRST"));
  // The order keeps the plot's own count from 0, although the line on the screen calls the same
  // plot site 1.
  EXPECT_EQ(sent()->Value, "food-plot:2:0");
  EXPECT_EQ(camp().BuildSite, (std::pair{2, 0}));  // the click leaves the choice
  camp().BuildSite = std::pair{0, 4};
  EXPECT_TRUE(Has(Camp(), "BUILD ON: HOME SITE 5"));
  // Clearing the choice only changes the screen's own state, so the click sends nothing to the
  // server.
  const Probe any = TryCamp("camp.build-site.any");
  EXPECT_FALSE(any.Sent);
  EXPECT_FALSE(camp().BuildSite);

  struct Case {
    std::string Name;
    std::pair<int, int> Chosen;
    std::function<void()> Change;
    bool Kept;
  };
  // A choice falls when its zone is not held or when its plot is taken by a facility or a project.
  // The last case takes plot 2 of the same zone while plot 3 is chosen, so zone and plot must both
  // be compared.
  const std::vector<Case> cases{
      {"free", {1, 3}, {}, true},
      {"beyond the zone", {3, 0}, {}, false},
      {"a facility stands there", {1, 3}, [this] { Site("workshop", 1, 3); }, false},
      {"a project is there", {1, 3}, [this] { Project("workshop", 1, 3); }, false},
      {"another plot of the zone taken", {1, 3}, [this] { Site("workshop", 1, 2); }, true},
  };
  for (const Case& c : cases) {
    state().Sites.Clear();
    state().Construction.Mut().Projects.Clear();
    camp().BuildSite = c.Chosen;
    if (c.Change) c.Change();
    // The frame is drawn for its side effect: drawing is what drops a choice that no longer holds.
    Camp();
    EXPECT_EQ(camp().BuildSite.has_value(), c.Kept) << c.Name;
  }
}

TEST_F(Facilities, ProjectRowsAndOrders) {
  Builder();
  auto p = Project("food-plot", 2, 0);
  p.Mut().BuilderId = "b";
  p.Mut().PhaseIndex = 1;
  p.Mut().CompletedPhaseTicks = 450;
  // Three drawn phases are the whole list, so the row says that all materials are drawn even
  // though the project is still in phase 1.
  p.Mut().DrawnPhases = 3;
  auto t = Project("workshop", 0, -1);  // no plot: named by its facility
  // Ten ticks make a second, so 125 ticks are 12.5 seconds, shown below as 00:13.
  t.Mut().SetupTicks = 125;
  // It goes in at the front, so the rows have to get past it to reach the two real projects.
  state().Construction.Mut().Projects.Insert(0, Ref<ConstructionProject>());  // a null entry draws nothing

  auto card = Card(0);
  ASSERT_TRUE(Find(card, "BUILDER: Bram / ZONE 2 SITE 1 / ALL MATERIALS DRAWN"));
  // The line is found by its height, 44 below the card's top, and only checked for a percentage,
  // so the test does not depend on the length of a phase.
  auto phaseLine = std::find_if(card.begin(), card.end(), [](const Shown& s) { return s.Y == 332 + 44; });
  ASSERT_NE(phaseLine, card.end());
  EXPECT_TRUE(phaseLine->Text.find("% / ") != std::string::npos) << phaseLine->Text;
  EXPECT_TRUE(Find(Card(3), "SETTING UP AGAIN / 00:13 BASE LEFT"));
  EXPECT_TRUE(Find(Card(3), "BUILDER: UNASSIGNED / HOME SITE 0"));
  EXPECT_FALSE(Control("camp.facility.food-plot.build"));  // a facility with a project offers no build

  struct Order {
    std::string Id, Type;
    std::optional<std::string> Target, Value;
  };
  // A project on a plot is addressed as zone and plot, here 2:0. The workshop has no plot, so its
  // facility id is the target instead.
  const std::vector<Order> orders{
      {"camp.facility.food-plot.pause", "pause-construction", "2:0", std::nullopt},
      {"camp.facility.food-plot.cancel", "cancel-construction", "2:0", std::nullopt},
      {"camp.facility.workshop.cancel", "cancel-construction", "workshop", std::nullopt},
  };
  for (const Order& o : orders) {
    const Probe probe = TryCamp(o.Id);
    ASSERT_TRUE(probe.Sent) << o.Id;  // one click sends, even the cancel
    EXPECT_EQ(probe.Sent->Type, o.Type);
    EXPECT_EQ(probe.Sent->TargetId, o.Target.value_or(""));
    EXPECT_TRUE(probe.Sent->Value.IsNull()) << o.Id;
  }
  // PAUSE needs a builder on the project; RESUME needs a free builder (Bram builds the food plot).
  EXPECT_FALSE(TryCamp("camp.facility.workshop.pause").Sent);
  EXPECT_FALSE(TryCamp("camp.facility.workshop.resume").Sent);
  // An empty builder id releases Bram from the food plot. He is still the selected troop, so the
  // workshop can now be resumed with him, and his id travels as the value.
  p.Mut().BuilderId = "";
  const Probe resume = TryCamp("camp.facility.workshop.resume");
  ASSERT_TRUE(resume.Sent);
  EXPECT_EQ(resume.Sent->Type, "assign-construction");
  EXPECT_EQ(resume.Sent->TargetId, "workshop");
  EXPECT_EQ(resume.Sent->Value, "b");
}

TEST_F(Facilities, OvertimeDraftsAndPayload) {
  // Each press draws a frame and clicks once, and the panel keeps its draft in between, so the
  // steps add up.
  auto press = [this](const std::string& id, int times) {
    for (int i = 0; i < times; ++i) TryCamp("camp.overtime." + id);
  };
  press("timber-down", 1);
  // The draft starts at 0 and a step down must not take it below.
  EXPECT_EQ(camp().Construction.OvertimeTimberDraft, 0_m);
  press("timber-up", 3);
  // One step is 5, so three presses give 15.
  EXPECT_EQ(camp().Construction.OvertimeTimberDraft, 15_m);
  press("iron-up", 2);
  press("iron-down", 1);
  EXPECT_EQ(camp().Construction.OvertimeIronDraft, 5_m);
  // The saved allowance and the drafts are separate. The line about spending shows the saved 2.5
  // timber, while the button and its payload use the drafts of 15 and 5.
  state().Construction.Mut().OvertimeTimber = 2.5_m;
  auto texts = Camp();
  EXPECT_TRUE(Has(texts, "SET 15 TIMBER / 5 IRON"));
  auto allowance = Find(texts, "OVERTIME MAY SPEND 2.5 TIMBER / 0 IRON");
  ASSERT_TRUE(allowance);
  EXPECT_EQ(allowance->Color, ZivurUvuv::Accent);
  EXPECT_TRUE(Has(texts, "RESUMING COSTS SETUP. CANCEL REFUNDS ONLY AN UNWORKED PHASE."));
  const Probe p = TryCamp("camp.overtime.send");
  ASSERT_TRUE(p.Sent);
  EXPECT_EQ(p.Sent->Type, "construction-overtime");
  EXPECT_TRUE(p.Sent->TargetId.IsNull());
  EXPECT_EQ(p.Sent->Value, R"({"timber":15,"iron":5})");
}

TEST_F(Facilities, DefeatedDisablesEveryOrderButAnyHomeSite) {
  Builder();
  state().Phase = "Defeated";
  state().Depot = {{"timber", 100_m}, {"iron", 100_m}, {"gold", 100_m}};
  auto p = Project("workshop", 0, 1);
  // Pausing needs a builder on the project. With one named here, the refusal below is due to the
  // defeat and not to an empty place.
  p.Mut().BuilderId = "x";
  camp().BuildSite = std::pair{0, 2};
  std::vector<std::string> ids{"camp.overtime.send", "camp.facility.workshop.resume", "camp.facility.workshop.pause",
                               "camp.facility.workshop.cancel"};
  for (const std::string& id : kCards) {
    // The workshop has a project, and a card with a project offers no build button that could be
    // tried.
    if (id != "workshop") ids.push_back("camp.facility." + id + ".build");
  }
  for (const std::string& id : ids) {
    const Probe probe = TryCamp(id);
    // The buttons must stay on the screen and merely refuse, so drawing and sending are checked
    // separately.
    EXPECT_TRUE(probe.Drawn) << id;
    EXPECT_FALSE(probe.Sent) << id;
  }
  EXPECT_EQ(TryCamp("camp.overtime.send").Tip, "The company is defeated.");
  // Clearing the site sends no order, so it still works after a defeat.
  TryCamp("camp.build-site.any");
  EXPECT_FALSE(camp().BuildSite);
}

TEST_F(Facilities, NullEntriesDrawNothing) {
  state().Sites.Add(Ref<FacilitySite>());
  state().Construction.Mut().Projects.Add(Ref<ConstructionProject>());
  state().Troops.Add(Ref<TroopState>());
  // A chosen site makes the frame compare it with the sites and projects, and so walk over the
  // null entries. They occupy nothing, so the choice survives.
  camp().BuildSite = std::pair{0, 0};
  EXPECT_TRUE(Has(Camp(), "BUILD ON: HOME SITE 1"));
  // Here the holders themselves are empty and not just their entries, and the cards must still be
  // drawn.
  state().Construction = {};
  state().Equipment = {};
  EXPECT_TRUE(Find(Camp(), "Food plot"));
}

}  // namespace
}  // namespace Brindlemoor::Testing
