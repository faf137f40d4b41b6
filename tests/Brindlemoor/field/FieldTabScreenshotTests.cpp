// The FIELD tab during a wave, drawn with the shipped art on a real device and
// written as a PNG into the build folder (field-shots/) to be looked at: troops
// in their cells (one hurt, one marching, one selected), a summon and a boar,
// enemies down the road (elite, hurt, about to strike) and attacks in flight.
#include <filesystem>

#include "FieldTestSupport.h"
#include "Quorvane.Content/GameContent.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::EnemyState;
using Quorvane::Domain::TroopState;

// Every tick in the state is set relative to viewTick, so the marches, attacks and strikes look
// right only when the state is drawn at that same view time.
Ref<CompanyState> Wave(double viewTick) {
  auto state = Ref<CompanyState>::New();
  auto& s = state.Mut();
  s.Id = "c1";
  s.Phase = "Wave";
  s.Formation.Mut().Ranks = 2;
  s.Display = Ref<Quorvane::Domain::CompanyDisplay>::New();
  auto zone = Ref<Quorvane::Content::ZoneDefinition>::New();
  // Two lanes and two ranks give the engaged section four slots, which is why the troops below use
  // squads 0 to 3.
  zone.Mut().RoadWidth = 2;
  s.Display.Mut().Zones.Add(zone);
  s.Display.Mut().InContact = true;
  auto arbalist = Ref<Quorvane::Domain::EnemyKindDisplay>::New();
  arbalist.Mut().Ranged = true;
  s.Display.Mut().EnemyKinds.Set("hollow-arbalist", arbalist);

  const char* jobs[] = {"pikeman", "shield-bearer", "archer", "field-medic", "crossbowman", "sentinel"};
  const std::int64_t ready = static_cast<std::int64_t>(viewTick);
  for (int i = 0; i < 20; ++i) {
    auto t = Ref<TroopState>::New();
    t.Mut().SetId("t" + std::to_string(i));
    t.Mut().Name = "Troop " + std::to_string(i);
    t.Mut().JobId = jobs[i % 6];
    t.Mut().Squad = i % 4;
    // With four squads, i / 4 counts 0 to 4, so each squad fills cells 0, 2, 4, 6 and 8; the odd
    // cells stay free, and the boar takes one of them.
    t.Mut().Cell = (i / 4) * 2;
    t.Mut().MaxHealth = 100;
    t.Mut().Health = i % 5 == 1 ? 35 : 100;
    // Every third troop attacked three ticks ago.
    const auto* job = Quorvane::Content::GameContent::Jobs().TryGet(t->JobId.Get());
    // The ready tick lies one attack interval after the attack: 2.2 seconds at view tick 500 would
    // give 500 + 22 - 3 = 519, an attack at 497. An unknown job gets 0.
    t.Mut().AttackReadyTick = i % 3 == 0 && job ? ready + static_cast<std::int64_t>(job->AttackSeconds * 10) - 3 : 0;
    if (i == 7) {
      t.Mut().March = Ref<Quorvane::Domain::DeploymentMarch>::New();
      t.Mut().March.Mut().ArriveTick = ready + 90;
    }
    s.Troops.Add(t);
  }
  auto shade = Ref<TroopState>::New();
  shade.Mut().SetId("shade");
  shade.Mut().Kind = "Summon";
  shade.Mut().JobId = "bound-shade";
  shade.Mut().Squad = 0;
  // Cells 0 to 8 belong to the squad; 9 is a summon slot ahead of the front row.
  shade.Mut().Cell = 9;
  shade.Mut().Health = 20;
  shade.Mut().MaxHealth = 40;
  s.Troops.Add(shade);
  auto boar = Ref<TroopState>::New();
  boar.Mut().SetId("boar");
  boar.Mut().Kind = "Companion";
  boar.Mut().JobId = "war-boar";
  boar.Mut().Squad = 1;
  boar.Mut().Cell = 1;
  boar.Mut().Health = 50;
  boar.Mut().MaxHealth = 50;
  s.Troops.Add(boar);

  const char* kinds[] = {"blightling", "husk-guard", "hollow-soldier", "ironhide", "hollow-arbalist"};
  for (int i = 0; i < 24; ++i) {
    auto e = Ref<EnemyState>::New();
    e.Mut().Id = "e" + std::to_string(i);
    e.Mut().TemplateId = kinds[i % 5];
    // Positions run from 30 to 87.5. The strike warning shows at 31 but not at 31.5, so of these
    // only e0 is near enough to show it.
    e.Mut().Position = 30.0f + static_cast<float>(i) * 2.5f;
    e.Mut().MaxHealth = 40;
    e.Mut().Health = i % 3 == 0 ? 15 : 40;
    e.Mut().Elite = i % 7 == 3;
    e.Mut().AttackReadyTick = ready + 4;  // those at the line are about to strike
    s.Enemies.Add(e);
  }
  return state;
}

TEST_F(FieldTest, FieldTabDuringAWave) {
  OpenScreen("field tab screenshot");
  // A skip inside OpenScreen returns only from that helper, so the test has to leave by itself.
  if (!screen) return;
  ZivurUvuv& g = MakeOnScreen(Quorvane::Engine::Testing::ShippedArt());
  g.ViewTime = 500;
  g.State = Wave(g.ViewTime);
  g.SelectedId = "t2";
  g.Camera.Zoom = 1.7f;
  // Slot 0 cell 0 lies at layout X 510, which is 730 on the field; taking off 60 moves the view
  // towards the enemies, who stand at smaller X.
  const ZivurUvuv::Vector2 w = ZivurUvuv::SquadCellLayout(0, 0, 2);
  g.Camera.Position =
      ZivurUvuv::Vector2{1240.0f - w.X - 60.0f, ZivurUvuv::Bend(w.X) + w.Y + 40.0f} - ZivurUvuv::FieldCentre;
  g.ClampCamera();
  auto frame = [&] {
    g.Canvas->Offset = ZivurUvuv::ContentOffset;
    g.DrawBattlefield(g.State->Zone, false, false);
    g.DrawDefense();
    g.Canvas->Offset = {0, 0};
  };
  const auto draw = [&] {
    DrawSettled(frame);
    return Texels();
  };
  const auto enemies = g.State->Enemies;
  g.State.Mut().Enemies = Quorvane::Core::List<Ref<EnemyState>>::New();
  // Only the enemy list differs between the two frames, so changed pixels come from the enemies.
  // The frame with them is drawn last because SavePng writes the canvas as it then stands.
  const std::vector<Color> without = draw();
  g.State.Mut().Enemies = enemies;
  const std::vector<Color> with = draw();
  ASSERT_EQ(with.size(), without.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i < with.size(); ++i) changed += with[i] != without[i];
  EXPECT_GT(changed, 24u * 200u) << "every enemy is visible";
  const std::filesystem::path folder = std::filesystem::path(QUORVANE_BINARY_DIR) / "field-shots";
  std::filesystem::create_directories(folder);
  g.Canvas->SavePng((folder / "field-tab-wave.png").string());
  g.Canvas.reset();
}

}  // namespace
}  // namespace Brindlemoor::Testing
