// The RECRUIT view (chips, upkeep, the candidates' trainable jobs, cost and
// reason, open slots, hire) and the companion and summon dossier with the
// national kennel (bond candidates, holding training, handler and caster
// texts, availability and buy).
#include "Brindlemoor/company/CompanionDossier.h"
#include "Brindlemoor/company/RecruitScreen.h"
#include "CompanyScreenTestSupport.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/GameContent.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Decimal;
using Quorvane::Domain::TroopState;
using namespace Quorvane::Core::Literals;

// Candidates go straight into the state's pool, and Draw runs the whole recruitment screen on it.
// Names are built from the ids, so a test can look for one particular card.
class Recruit : public CompanyScreenTest {
 protected:
  void AddCandidate(const std::string& id, Decimal cost, const std::string& career = "Military") {
    auto c = Quorvane::Core::Ref<Quorvane::Domain::RecruitCandidate>::New();
    c.Mut().Id = id;
    c.Mut().Name = "Cand " + id;
    c.Mut().Career = career;
    c.Mut().Cost = cost;
    state.Mut().Candidates.Add(c);
  }
  void Draw() {
    Run([this](ScreenContext& ctx) { game->Recruitment->Draw(ctx); });
  }
};

TEST_F(Recruit, EmptyPoolShowsFourOpenSlots) {
  game->ShownTick = 0;
  // 650 ticks from tick 0 are 65 seconds at ten ticks a second, so both countdowns read 01:05.
  state.Mut().NextCandidateTick = 650;
  Draw();
  EXPECT_TRUE(Shows("POOL 0 OF 4"));
  EXPECT_TRUE(Shows("NEXT CANDIDATE 01:05"));
  EXPECT_TRUE(Shows("Next arrival 01:05"));
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const auto& t) { return t.Text == "OPEN SLOT"; }), 4);
  // Of the four open slots, one announces the next arrival and the other three only wait.
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const auto& t) { return t.Text == "Waiting"; }), 3);
}

TEST_F(Recruit, CostLineReasonAndHire) {
  // Five candidates go into a pool meant for four. The header counts all of them, but only the
  // first four get a card, so e is not drawn.
  for (const char* id : {"a", "b", "c", "d", "e"}) AddCandidate(id, 8);
  state.Mut().Candidates[1].Mut().Cost = 7.5_m;
  // The amount has three decimals to show two roundings: the header gives whole gold, 7, while the
  // reason gives up to two decimals, 7.46. Either way it is short of 7.5.
  state.Mut().Depot.Set("gold", 7.456_m);
  Draw();
  EXPECT_TRUE(Shows("POOL 5 OF 4"));
  EXPECT_EQ(Find("POOL FULL")->Tint, ZivurUvuvConstants::Dim);
  EXPECT_TRUE(Shows("DEPOT GOLD 7"));
  EXPECT_FALSE(Shows("Cand e"));
  EXPECT_FALSE(Shows("OPEN SLOT"));
  EXPECT_EQ(Find("COST 8 GOLD")->Tint, ZivurUvuvConstants::Danger);
  EXPECT_EQ(Find("COST 7.5 GOLD")->Tint, ZivurUvuvConstants::Danger);
  EXPECT_EQ(RecruitScreen::HireReason(7.456_m, 7.5_m), "Not enough gold in the home depot: 7.46 of 7.5.");
  EXPECT_EQ(RecruitScreen::HireReason(8, 8), std::nullopt);
  EXPECT_FALSE(Enabled("HIRE"));
  // Gold equal to the cost is enough, so both prices lose the danger colour.
  state.Mut().Depot.Set("gold", 8);
  // Cards are 244 apart, so this point is on the second one, and b is hired. The draw after it
  // lets the screen handle the click before Sent is read.
  ClickAt(353 + 244 + 50, 750);
  Draw();
  EXPECT_EQ(Find("COST 8 GOLD")->Tint, ZivurUvuvConstants::Ink);
  EXPECT_EQ(Sent(), "hire|b|");
}

TEST_F(Recruit, UpkeepCountsLivingPresentPersonsByTheirJob) {
  AddTroop("archer", "archer");
  AddTroop("pupil", "recruit", [](TroopState& t) { t.TrainingJobId = "farmer"; });
  AddTroop("new", "recruit");
  AddTroop("fallen", "archer", [](TroopState& t) { t.Health = 0; });
  AddTroop("gone", "archer", [](TroopState& t) { t.Deserted = true; });
  AddTroop("dog", "hound", [](TroopState& t) { t.Kind = "Companion"; });
  const auto upkeep = RecruitScreen::CompanyUpkeep(*state);
  const auto& jobs = Quorvane::Content::GameContent::Jobs();
  // Archer, pupil and new are counted; the fallen, the deserter and the companion are not. The
  // pupil is charged as the farmer he is training to be, and the recruit adds nothing to either
  // sum.
  EXPECT_EQ(upkeep.People, 3);
  EXPECT_EQ(upkeep.Food, jobs.TryGet("archer")->FoodPerHour + jobs.TryGet("farmer")->FoodPerHour);
  EXPECT_EQ(upkeep.Gold, jobs.TryGet("archer")->GoldPerHour + jobs.TryGet("farmer")->GoldPerHour);
}

TEST_F(Recruit, TrainableJobsByCareer) {
  for (const char* career : {"Military", "Economic"}) {
    const std::string text = RecruitScreen::TrainableText(career);
    ASSERT_TRUE(text.starts_with("Can train as ")) << text;
    // The expected list is worked out from the content, so a job added later is checked too. To be
    // listed, a job needs the right career, a curriculum of rank 1 and no magic.
    for (const auto& [id, job] : Quorvane::Content::GameContent::Jobs()) {
      const auto* curriculum = Quorvane::Content::AbilityContent::Curricula().TryGet(id);
      const bool listed = job.Career == career && curriculum && curriculum->Rank == 1 && !RecruitScreen::Magical(id);
      EXPECT_EQ(text.find(job.Name + (text.find(job.Name + ",") != std::string::npos ? "," : "")) != std::string::npos,
                listed)
          << career << " " << id;
    }
  }
  // Magical jobs are not named one by one; this closing phrase covers them.
  EXPECT_TRUE(RecruitScreen::TrainableText("Military").ends_with(", or a magical job if assessment finds the talent."));
  EXPECT_TRUE(RecruitScreen::Magical("conjurer"));
  EXPECT_FALSE(RecruitScreen::Magical("archer"));
  EXPECT_FALSE(RecruitScreen::Magical("no-such-job"));
}

// DrawUnit draws the dossier of a single companion or summon, and the tests read its lines and
// buttons.
class Companion : public CompanyScreenTest {
 protected:
  void DrawUnit(const Quorvane::Core::Ref<TroopState>& unit) {
    Run([&unit](ScreenContext& ctx) { CompanionDossier::DrawUnitPersonnel(ctx, unit); });
  }
};

TEST_F(Companion, BondCandidatesAreTheFirstFourLivingBeastBonders) {
  auto hound = AddTroop("dog", "hound", [](TroopState& t) { t.Kind = "Companion"; });
  AddTroop("h1", "handler", [](TroopState& t) { t.Cell = 3; });
  AddTroop("h2", "handler");
  AddTroop("dead", "handler", [](TroopState& t) { t.Health = 0; });
  AddTroop("h3", "handler");
  AddTroop("h4", "handler");
  AddTroop("h5", "handler");
  // This bond takes up h3, who stays on the list but cannot be chosen.
  AddTroop("pup", "hound", [](TroopState& t) { t.Kind = "Companion", t.HandlerId = "h3", t.Bonded = true; });
  // Health decides who is a candidate, while being on the road or having a companion only disables
  // the button. Leaving out the dead one, the four are h1 to h4, and h5 falls beyond the limit.
  const auto candidates = CompanionDossier::BondCandidates(*state);
  ASSERT_EQ(candidates.size(), 4u);
  EXPECT_EQ(candidates[3]->Id(), "h4");
  DrawUnit(hound);
  EXPECT_TRUE(Shows("HEALTH 60/60  OWN EXPERIENCE 0.0  HANDLER NONE"));
  EXPECT_FALSE(Enabled("BOND WITH Ada h1"));  // on the lane
  EXPECT_TRUE(Enabled("BOND WITH Ada h2"));
  EXPECT_FALSE(Enabled("BOND WITH Ada h3"));  // has a companion
  EXPECT_FALSE(Shows("BOND WITH Ada h5"));
  // The buttons start at y 445 and are 46 apart, so this is the second one, h2. The command names
  // the handler first and the animal as its value.
  ClickAt(400, 445 + 46 + 10);
  DrawUnit(hound);
  EXPECT_EQ(Sent(), "bond-companion|h2|dog");
}

TEST_F(Companion, HoldingTrainingOnlyForCreaturesThatHold) {
  AddTroop("h1", "handler");
  auto boar =
      AddTroop("boar", "war-boar", [](TroopState& t) { t.Kind = "Companion", t.HandlerId = "h1", t.Bonded = true; });
  DrawUnit(boar);
  EXPECT_TRUE(Enabled("HOLDING TRAINING 15 GOLD"));
  EXPECT_TRUE(Starting("DEPLOY: SELECT THIS COMPANION").has_value());
  // This point lies on the holding training button, and the command needs only the companion's id.
  ClickAt(400, 425);
  DrawUnit(boar);
  EXPECT_EQ(Sent(), "train-companion|boar|");
  // A hound under the same handler has the deploy line but no holding training, so the difference
  // comes from the creature and not from the bond.
  auto hound =
      AddTroop("dog", "hound", [](TroopState& t) { t.Kind = "Companion", t.HandlerId = "h1", t.Bonded = true; });
  DrawUnit(hound);
  EXPECT_FALSE(Starting("HOLDING TRAINING").has_value());
  EXPECT_TRUE(Starting("DEPLOY: SELECT THIS COMPANION").has_value());
  // The handler id matches no troop, which reads LOST, while an animal never bonded reads NONE.
  // Being dead as well, it is offered neither deployment nor a new bond.
  auto lost =
      AddTroop("lost", "war-boar", [](TroopState& t) { t.Kind = "Companion", t.HandlerId = "x", t.Health = 0; });
  DrawUnit(lost);
  EXPECT_TRUE(Shows("HEALTH 0/60  OWN EXPERIENCE 0.0  HANDLER LOST"));
  EXPECT_FALSE(Starting("DEPLOY").has_value());
  EXPECT_FALSE(Starting("BOND WITH").has_value());
}

TEST_F(Companion, SummonNamesItsCasterOrUnknown) {
  // A fallen caster is still found by id and named; only an id that matches nobody gives UNKNOWN.
  AddTroop("c1", "conjurer", [](TroopState& t) { t.Health = 0; });
  auto shade = AddTroop("s1", "bound-shade", [](TroopState& t) { t.Kind = "Summon", t.CasterId = "c1"; });
  // The job is unknown as well, and the dossier must still draw.
  auto stray = AddTroop("s2", "no-such-summon", [](TroopState& t) { t.Kind = "Summon", t.CasterId = "gone"; });
  DrawUnit(shade);
  EXPECT_TRUE(Shows("HEALTH 60/60  CASTER Ada c1  CREDIT GOES TO THE CASTER"));
  EXPECT_TRUE(Shows("DISSIPATES IMMEDIATELY IF ITS CONJURER FALLS."));
  DrawUnit(stray);
  EXPECT_TRUE(Shows("HEALTH 60/60  CASTER UNKNOWN  CREDIT GOES TO THE CASTER"));
  EXPECT_FALSE(Starting("BOND").has_value());
}

TEST_F(Companion, KennelAvailabilityAndBuy) {
  auto handler = AddTroop("h1", "handler");
  game->ShownTick = 0;
  state->Kennel.Mut().Stock.Set("war-boar", 0);
  // The last restock is at the shown tick, so no time has passed that could refill the emptied
  // stock.
  state->Kennel.Mut().RestockedTick = 0;
  const auto draw = [&] { Run([&](ScreenContext& ctx) { CompanionDossier::DrawKennel(ctx, handler); }); };
  draw();
  EXPECT_FALSE(Enabled("BUY War boar 70 GOLD"));
  EXPECT_TRUE(Enabled("BUY Hound 40 GOLD"));
  EXPECT_TRUE(Starting("0/2 ALLOTTED  2 FOOD/H  CAN TRAIN TO HOLD").has_value());
  EXPECT_TRUE(Shows("NO COMPANION: SELECT A DELIVERED ANIMAL IN THE ROSTER TO BOND IT."));
  ClickAt(400, 450);
  draw();
  // The middle field is empty: the purchase names no troop, even though the kennel was drawn for
  // this handler.
  EXPECT_EQ(Sent(), "buy-companion||hound");
  // A defeated company cannot buy, even an animal that is in stock.
  state.Mut().Phase = "Defeated";
  draw();
  EXPECT_FALSE(Enabled("BUY Hound 40 GOLD"));
}

}  // namespace
}  // namespace Brindlemoor::Testing
