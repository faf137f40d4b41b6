// The depth order of what stands on the field, the camp items, world sprites
// and what stands on the build sites.
#include <algorithm>

#include "Brindlemoor/field/FieldArt.h"
#include "FieldTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Engine::DrawRecord;
using Quorvane::Engine::SpriteItem;
using Quorvane::Engine::Vector2;

// The shadows drawn by a frame of `draw` (their widths tell the drawers apart).
std::vector<SpriteItem> Shadows(const std::vector<DrawRecord>& records, const ZivurUvuv& g) {
  std::vector<SpriteItem> out;
  for (const DrawRecord& r : records) {
    // Make({}) gives no art library, so sprites with a picture of their own are not drawn. The
    // shared shadow texture still is, and its record shows that a drawer ran.
    if (r.Type == DrawRecord::Kind::Sprite && r.Sprite.Texture == g.Canvas->ShadowTexture.get()) {
      out.push_back(r.Sprite);
    }
  }
  return out;
}

TEST_F(FieldTest, PassesSplitAtTheCentreLineAndKeepTiesInOrder) {
  ZivurUvuv& g = Make({});
  g.Camera.Zoom = 1;
  const float line = ZivurUvuv::Bend(800) + 466;
  const Vector2 fire = ZivurUvuv::CampOrigin();
  // Setting the cached scenery of zone 0 puts props at exact feet instead of generated ones.
  // nextafter gives the next float above the line, the smallest step that must change the pass.
  g.FieldView->Ground.SceneryCache[0] = {{"foliage/oak.png", {800, line}, 50},
                                         {"foliage/oak.png", {800, std::nextafter(line, 2000.0f)}, 50},
                                         {"foliage/oak.png", fire, 50}};
  const auto back = g.Drawables(0, false);
  const auto front = g.Drawables(0, true);
  const auto has = [](const std::vector<Drawable>& pass, Vector2 foot) {
    // Counting, rather than just finding, also catches a foot that turns up twice in one pass.
    return std::count_if(pass.begin(), pass.end(), [&](const Drawable& d) { return d.Foot == foot; });
  };
  EXPECT_EQ(has(back, {800, line}), 1) << "a foot on the centre line is in the back pass";
  EXPECT_EQ(has(front, {800, line}), 0);
  EXPECT_EQ(has(front, {800, std::nextafter(line, 2000.0f)}), 1) << "a fraction below it is in front";
  for (const auto* pass : {&back, &front}) {
    // is_sorted accepts equal heights in either order, so it says nothing about ties; the camp
    // fire check below covers those.
    EXPECT_TRUE(std::is_sorted(pass->begin(), pass->end(),
                               [](const Drawable& a, const Drawable& b) { return a.Foot.Y < b.Foot.Y; }));
  }
  // The prop standing on the camp fire's foot comes before the fire: scenery first.
  std::vector<const Drawable*> tied;
  for (const Drawable& d : front) {
    if (d.Foot == fire) tied.push_back(&d);
  }
  ASSERT_EQ(tied.size(), 2u);
  // The order in `tied` is the drawing order, so the later entry covers the earlier one. Zoom is
  // 1, so the widths are unscaled: 50 x 0.62 = 31 for the prop, and 24 x 0.8 = 19.2, seen as 19,
  // for the fire.
  const auto first = Shadows(Record([&] { tied[0]->Draw(); }), g);
  const auto second = Shadows(Record([&] { tied[1]->Draw(); }), g);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0].Size.X, 31) << "the scenery prop: 50 x 0.62";
  EXPECT_EQ(second[0].Size.X, 19) << "the camp fire: 24 x 0.8";
}

TEST_F(FieldTest, CampItemsInTheirFixedOrder) {
  ZivurUvuv& g = Make({});
  const auto items = g.CampItems(0, 1);
  // Without a state: depot and training yard, two palisades (no art), six props.
  ASSERT_EQ(items.size(), 2u + 2u + 6u);
  EXPECT_EQ(items[0].Foot, ZivurUvuv::SiteFoot(0));
  EXPECT_EQ(items[1].Foot, ZivurUvuv::SiteFoot(1));
  const float bend = ZivurUvuv::Bend(-700);
  // The two palisades share x -700 and stand on either side of the road's centre line at bend +
  // 466: one at bend + 414, the other at bend + 574.
  EXPECT_EQ(items[2].Foot, (Vector2{-700, bend + 458 - 44}));
  EXPECT_EQ(items[3].Foot, (Vector2{-700, bend + 44 + 530}));
  const Vector2 a = ZivurUvuv::CampOrigin();
  const Vector2 s = ZivurUvuv::SiteFoot(0);
  EXPECT_EQ(items[4].Foot, a);
  EXPECT_EQ(items[5].Foot, (a + Vector2{-34, 8}));
  EXPECT_EQ(items[6].Foot, (a + Vector2{34, 12}));
  EXPECT_EQ(items[7].Foot, (s + Vector2{96, 6}));
  EXPECT_EQ(items[8].Foot, (s + Vector2{-100, 4}));
  EXPECT_EQ(items[9].Foot, (Vector2{300, ZivurUvuv::Bend(300) + 448 - 32}));
  // The second argument is the road width. Going from 1 to 2 moves the road's edge out by 32, and
  // the banner, last in the list, has to move with it or it would stand on the road.
  EXPECT_EQ(g.CampItems(0, 2).back().Foot.Y, items[9].Foot.Y - 32) << "the banner stands above a wider road";
  EXPECT_EQ(g.CampItems(1, 1).size(), 8u) << "no sites in a forward zone without a state";
}

TEST_F(FieldTest, GateGroupNeedsBothArtFiles) {
  const float bend = ZivurUvuv::Bend(-700);
  {
    ZivurUvuv& g = MakeWithArt(FieldArt({"buildings/road-gate-closed.png"}));
    const auto items = g.CampItems(1, 1);
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0].Foot, (Vector2{-700, bend + 458 - 44})) << "palisades, no gate";
  }
  ZivurUvuv& g = MakeWithArt(FieldArt({"buildings/road-gate-closed.png", "buildings/gate-tower.png"}));
  const auto items = g.CampItems(1, 1);
  // With both files there, three pieces take the place of the two palisades: 8 - 2 + 3 = 9. Their
  // feet are not in depth order (553, 544 and 468 past the bend), because this list keeps a fixed
  // order and Drawables does the sorting.
  ASSERT_EQ(items.size(), 9u);
  EXPECT_EQ(items[0].Foot, (Vector2{-697, bend + 506 + 47}));
  EXPECT_EQ(items[1].Foot, (Vector2{-600, bend + 506 + 38}));
  EXPECT_EQ(items[2].Foot, (Vector2{-800, bend + 506 - 38}));
}

TEST_F(FieldTest, WorldSpriteAsksForTheZoomedHeight) {
  ZivurUvuv& g = MakeWithArt(FieldArt({"props/campfire.png", "props/pebble.png"}));
  // Pending keys have the form path@height, so each check below can tell which height a call asked
  // for.
  const auto& pending = g.Canvas->Art->Pending;
  g.Camera.Zoom = 0.6f;
  EXPECT_FALSE(g.WorldSprite("props/campfire.png", 24, {500, 500}, std::nullopt, false)) << "nothing built yet";
  EXPECT_TRUE(pending.contains("props/campfire.png@14")) << "14.4 rounds to 14";
  EXPECT_TRUE(pending.contains("props/campfire.png@24")) << "the base size is asked for as the stand-in";
  g.Camera.Zoom = 0.5f;
  g.WorldSprite("props/pebble.png", 10, {500, 500}, std::nullopt, false);
  EXPECT_TRUE(pending.contains("props/pebble.png@6")) << "5 is raised to 6";
  g.WorldSprite("props/pebble.png", 25, {500, 500}, std::nullopt, false);
  EXPECT_TRUE(pending.contains("props/pebble.png@12")) << "12.5 rounds to even";

  DrawUntilIdle([&] {
    // At zoom 1 the zoomed height and the base height are both 24, so these frames build the base
    // picture without asking for 12.
    g.Camera.Zoom = 1.0f;
    g.WorldSprite("props/campfire.png", 24, {500, 500}, std::nullopt, false);
  });
  g.Camera.Zoom = 0.5f;  // 12 is not built: the base size stands in, scaled
  bool drawn = false;
  const auto records = Record([&] { drawn = g.WorldSprite("props/campfire.png", 24, {500, 500}, std::nullopt, true); });
  EXPECT_TRUE(drawn);
  const auto* base = g.Canvas->Art->Cache.at("props/campfire.png@24").get();
  std::vector<SpriteItem> drawnSprites;
  for (const DrawRecord& r : records) {
    if (r.Type == DrawRecord::Kind::Sprite && r.Sprite.Texture == base) drawnSprites.push_back(r.Sprite);
  }
  ASSERT_EQ(drawnSprites.size(), 1u);
  EXPECT_EQ(drawnSprites[0].Size.Y, 12.0f);
  EXPECT_EQ(drawnSprites[0].Effects, Quorvane::Engine::SpriteEffects::FlipHorizontally);
  EXPECT_FALSE(Make({}).WorldSprite("props/campfire.png", 24, {500, 500}, std::nullopt, false)) << "no art library";
}

TEST_F(FieldTest, SceneryIsSkippedOnlyWellOffTheBand) {
  ZivurUvuv& g = Make({});
  g.Camera.Zoom = 1;
  g.Camera.Position = {0, 0};
  struct Case {
    Vector2 foot;  // at zoom 1 the canvas point is (1240 - x, y)
    bool drawn;
  };
  // The band spans canvas x 0 to 1360 and y 184 to 892. A prop of size 100 with its foot at 992
  // has its top at 892 and is still drawn; at 1000 its top is at 900 and it is skipped. Sideways
  // the margin is 120: x -240 lands on canvas 1480 and is kept, -241 on 1481 and is not, and 1361
  // lands on -121.
  const Case cases[] = {{{740, 950}, true},   {{740, 992}, true},  {{740, 1000}, false}, {{740, 183}, false},
                        {{1361, 500}, false}, {{-240, 500}, true}, {{-241, 500}, false}};
  for (const Case& c : cases) {
    const auto shadows = Shadows(Record([&] { g.DrawScenery({"foliage/oak.png", c.foot, 100}); }), g);
    EXPECT_EQ(shadows.size(), c.drawn ? 1u : 0u) << c.foot.X << ", " << c.foot.Y;
  }
}

TEST_F(FieldTest, WhatStandsOnASite) {
  ZivurUvuv& g = Make({});
  EXPECT_EQ(g.FacilityOn(0, 0)->FacilityId, "depot");
  EXPECT_EQ(g.FacilityOn(0, 1)->FacilityId, "training-area");
  EXPECT_FALSE(g.FacilityOn(0, 2));
  EXPECT_FALSE(g.FacilityOn(1, 0));

  g.State = StateWithTroops({});  // default Facilities, no site records
  EXPECT_EQ(g.FacilityOn(0, 1)->FacilityId, "training-area");
  EXPECT_FALSE(g.FacilityOn(2, 0)) << "nothing on forward zones";

  // The state is edited in place through this reference, so each FacilityOn call below sees the
  // changes made just before it.
  auto& state = g.State.Mut();
  auto site = Quorvane::Core::Ref<Quorvane::Domain::FacilitySite>::New();
  site.Mut().FacilityId = "forward-depot";
  site.Mut().Zone = 2;
  site.Mut().Site = 5;
  site.Mut().Damaged = true;
  state.Sites.Add(site);
  // One record in zone 2 is enough to switch the source for the whole field, which is why the
  // depot on zone 0 disappears too.
  EXPECT_FALSE(g.FacilityOn(0, 0)) << "with site records the facility list is not used";
  EXPECT_EQ(g.FacilityOn(2, 5)->FacilityId, "forward-depot");
  EXPECT_TRUE(g.FacilityOn(2, 5)->Flag);

  auto project = Quorvane::Core::Ref<Quorvane::Domain::ConstructionProject>::New();
  project.Mut().FacilityId = "forward-depot";
  project.Mut().Zone = 2;
  project.Mut().Site = 5;
  project.Mut().Repair = false;
  state.Construction.Mut().Projects.Add(project);
  const auto occupant = g.FacilityOn(2, 5);
  EXPECT_EQ(occupant->Project, project) << "a project hides the site record under it";
  // The record underneath still has Damaged set, so the flag must come from the project, whose
  // Repair is false.
  EXPECT_FALSE(occupant->Flag);

  // Ids and art names are not one to one: forward-depot borrows the depot's picture, so art must
  // be looked up through BuildingArt and not by id.
  const std::pair<const char*, const char*> arts[] = {
      {"training-area", "training-yard"}, {"forward-depot", "depot"}, {"workshop", "workshop"}};
  for (const auto& [id, art] : arts) EXPECT_EQ(ZivurUvuv::BuildingArt(id), art);
  const std::pair<const char*, int> sizes[] = {
      {"food-plot", 76}, {"recovery-tent", 100}, {"iron-worksite", 114}, {"timber-worksite", 114}, {"depot", 130}};
  for (const auto& [id, size] : sizes) EXPECT_EQ(BuildingSize(id), size);

  for (const char* phase : {"FinalStand", "Recovering", "Defeated"}) {
    state.Phase = phase;
    EXPECT_TRUE(g.GateBreached()) << phase;
  }
  // The answer follows the current phase and is not remembered: the same state, breached a moment
  // ago, is whole again here.
  state.Phase = "Preparation";
  EXPECT_FALSE(g.GateBreached());
}

TEST_F(FieldTest, DamagedArtAndStagesOnlyWhenTheFileExists) {
  ZivurUvuv& g = MakeWithArt(FieldArt({"buildings/damaged/depot.png", "buildings/construction/workshop-building.png"}));
  // The second value tells whether damaged art was found, not whether the building is damaged. A
  // damaged barracks without such a file gets the intact path and false, so a caller can still
  // show the damage in another way.
  EXPECT_EQ(g.BuildingSprite("depot", true), (std::pair<std::string, bool>{"buildings/damaged/depot.png", true}));
  EXPECT_EQ(g.BuildingSprite("depot", false), (std::pair<std::string, bool>{"buildings/depot.png", false}));
  EXPECT_EQ(g.BuildingSprite("barracks", true), (std::pair<std::string, bool>{"buildings/barracks.png", false}));
  EXPECT_EQ(g.StageArt("workshop", 1),
            (std::pair<std::string, int>{"buildings/construction/workshop-building.png", 122}));
  // Stage 1 finds its file, while stage 0 of the same building does not, so each stage is checked
  // by itself and one missing picture does not hide the other.
  EXPECT_FALSE(g.StageArt("workshop", 0)) << "its file is missing";
  EXPECT_FALSE(g.StageArt("workshop", 2));
  EXPECT_FALSE(g.StageArt("barracks", 0));
}

}  // namespace
}  // namespace Brindlemoor::Testing
