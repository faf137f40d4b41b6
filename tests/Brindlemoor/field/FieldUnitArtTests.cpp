// Unit art: the attack window, facings and their mirrors, the stable hash, the
// fallback chain of frame images, anchoring and scaling, and the frame each
// kind of unit chooses from its state and the clocks.
#include <set>

#include "FieldTestSupport.h"
#include "Quorvane.Content/GameContent.h"

namespace Brindlemoor::Testing {
namespace {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Quorvane::Engine::DrawRecord;
using Quorvane::Engine::SpriteEffects;
using Quorvane::Engine::SpriteItem;
using Quorvane::Engine::Vector2;

// What a frame drew: the cache keys of the art textures (not fills, not
// shadows) with their quads, and the shadows.
struct Drawn {
  // Key and quad of each sprite whose texture is in the art cache. The key carries the path,
  // mirror facing and requested size, so one string tells which image was chosen and at what
  // scale.
  std::vector<std::pair<std::string, SpriteItem>> Art;
  std::vector<SpriteItem> Shadows;
};

// Fixture that turns a draw call into checkable facts. WithFrames builds a game whose art holds
// just the named images, and Run draws until those are loaded and sorts the sprites of one more
// frame into art and shadows.
class UnitArt : public FieldTest {
 protected:
  // Frames of 40 x 100 pixels at these paths (below "troops-animated/").
  ZivurUvuv& WithFrames(const std::vector<std::string>& frames, const std::vector<std::string>& other = {}) {
    auto source = FieldArt(other);
    // One flat colour will do, since the tests compare cache keys, positions and sizes rather than
    // pixels. The 40 x 100 size is what their expected widths are worked out from.
    for (const std::string& f : frames) source->Add("troops-animated/" + f + ".png", SolidPng(40, 100, {90, 90, 200}));
    ZivurUvuv& g = MakeWithArt(source);
    // At zoom 1 a unit size in field units is the same number of pixels, so the tests can use 56
    // directly. A test of another zoom sets it after this call.
    g.Camera.Zoom = 1;
    return g;
  }

  // Loads what `draw` asks for, then records one more frame of it.
  Drawn Run(const std::function<bool()>& draw, bool* result = nullptr) {
    // Images are built over several frames and a draw made too early shows nothing, so the loading
    // frames are run first and left out of the result.
    DrawUntilIdle([&] { draw(); });
    bool drew = false;
    const auto records = Record([&] { drew = draw(); });
    // The value comes from the recorded frame, not from the loading frames, where the same call
    // may still have returned false.
    if (result != nullptr) *result = drew;
    Drawn out;
    const ZivurUvuv& g = *game;
    for (const DrawRecord& r : records) {
      if (r.Type != DrawRecord::Kind::Sprite) continue;
      // The shadow is recognised by its texture pointer and taken out first, so that Art holds
      // figures only.
      if (r.Sprite.Texture == g.Canvas->ShadowTexture.get()) {
        out.Shadows.push_back(r.Sprite);
        continue;
      }
      // A draw record holds a texture but no name, so the key is found by searching the cache for
      // the same pointer. Sprites with a texture from elsewhere match nothing and are dropped. A
      // texture cached under two keys would be listed twice.
      for (const auto& [key, texture] : g.Canvas->Art->Cache) {
        if (texture.get() == r.Sprite.Texture) out.Art.emplace_back(key, r.Sprite);
      }
    }
    return out;
  }
};

// ActionFrame counts back from the end of the cooldown: 1000 - 2 x 10 = 980 is the attack tick.
// Three frames of two ticks each follow, so 985.99 is 5.99 ticks in and still action-02, while 986
// is past the window.
TEST_F(UnitArt, AttackFramesCoverTheSixTicksAfterAnAttack) {
  ZivurUvuv& g = Make({});
  // Cooldown ends at tick 1000 after 2 attack seconds: the attack was at 980.
  const std::vector<std::pair<double, std::optional<std::string>>> cases{
      {979.9, std::nullopt}, {980, "action-00"},    {981.7, "action-00"}, {982, "action-01"},
      {983, "action-01"},    {985.99, "action-02"}, {986, std::nullopt},  {2000, std::nullopt},
  };
  for (const auto& [view, frame] : cases) {
    g.ViewTime = view;
    EXPECT_EQ(g.ActionFrame(1000, 2), frame) << "view tick " << view;
  }
  // With 18 ticks the attack falls at 1000 - 18 = 982, so this view tick is the very start of the
  // window.
  g.ViewTime = 982;
  EXPECT_EQ(g.ActionFrame(1000, 1.85), "action-00") << "attack seconds x 10 is cut to 18 ticks, not rounded";
  EXPECT_EQ(g.ActionFrame(0, 0), std::nullopt) << "a troop that never attacked";
}

// DrawFrame flips the image of the mirror facing when a unit's own is missing, so a wrong pair
// would turn units the wrong way. A facing without a left or right side has no mirror and must
// give none.
TEST_F(UnitArt, MirrorFacingsPairUp) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"w", "e"},   {"e", "w"},   {"nw", "ne"},        {"ne", "nw"},
      {"sw", "se"}, {"se", "sw"}, {"n", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [facing, mirror] : cases) EXPECT_EQ(ZivurUvuv::MirrorFacing(facing), mirror) << facing;
}

TEST_F(UnitArt, StableHashRunsOverUtf16CodeUnits) {
  EXPECT_EQ(ZivurUvuv::StableHash(""), 2166136261u);
  EXPECT_EQ(ZivurUvuv::StableHash("a"), 3826002220u);
  // The text is decoded before hashing: the bytes C3 A9 become the single unit 00E9 and are mixed
  // in once. Hashing the bytes would shift the animation phase of units whose id is not plain
  // ASCII.
  EXPECT_EQ(ZivurUvuv::StableHash("\xC3\xA9"), 1812687940u) << "é is one code unit (over its UTF-8 bytes: 513665217)";
  // U+1F600 is four bytes in UTF-8 but the two units D83D and DE00 in UTF-16, so two steps are
  // run.
  EXPECT_EQ(ZivurUvuv::StableHash("\xF0\x9F\x98\x80"), 3409036472u) << "beyond the BMP: both surrogates";
}

TEST_F(UnitArt, StaticArtPathByKind) {
  auto troop = Core::Ref<Domain::TroopState>::New();
  troop.Mut().JobId = "archer";
  EXPECT_EQ(ZivurUvuv::TroopArt(troop), "troops/archer.png");
  troop.Mut().JobId = "wolf";
  // Both kinds lead to the companions folder. The job id alone does not decide it, as the archer
  // above, with its kind left at the default, is looked up under troops.
  for (const char* kind : {"Companion", "Summon"}) {
    troop.Mut().Kind = kind;
    EXPECT_EQ(ZivurUvuv::TroopArt(troop), "companions/wolf.png") << kind;
  }
  EXPECT_EQ(ZivurUvuv::TroopArt(nullptr), "troops/recruit.png") << "a null troop reads as a default person";
}

// The order is the wanted frame, the wanted frame mirrored, the idle frame, then the idle frame
// mirrored. The second case shows that a flipped attack beats an unflipped idle, so the action
// stays visible even when only the other side was drawn. Frames of another action, such as
// walk-00, never stand in.
TEST_F(UnitArt, MissingFrameFallsBackToMirrorThenIdle) {
  struct Case {
    std::vector<std::string> files;  // below troops-animated/unit/
    std::string facing;
    std::optional<std::string> drawn;  // none: nothing drawn
    bool mirrored = false;
  };
  const std::vector<Case> cases{
      {{"w/action-01", "e/action-01", "w/idle-00"}, "w", "w/action-01", false},
      {{"e/action-01", "w/idle-00"}, "w", "e/action-01", true},
      {{"w/idle-00", "e/idle-00"}, "w", "w/idle-00", false},
      {{"e/idle-00"}, "w", "e/idle-00", true},
      {{"sw/action-01"}, "se", "sw/action-01", true},
      {{"n/idle-00", "s/action-01"}, "n", "n/idle-00", false},
      {{"e/walk-00"}, "w", std::nullopt},
      {{}, "w", std::nullopt},
  };
  const FrameSet set{100, 30, 90, 50};
  for (const Case& c : cases) {
    std::vector<std::string> frames;
    for (const std::string& f : c.files) frames.push_back("unit/" + f);
    // A new game for each case starts with an empty art cache, so an image from an earlier case
    // cannot satisfy this one.
    ZivurUvuv& g = WithFrames(frames);
    bool drew = false;
    const Drawn d = Run([&] { return g.DrawFrame("unit", c.facing, set, "action-01", {500, 400}, 56, 0); }, &drew);
    const std::string label = c.facing + " with " + std::to_string(c.files.size()) + " files";
    EXPECT_EQ(drew, c.drawn.has_value()) << label;
    if (!c.drawn) {
      // The shadow must wait until an image is found. Otherwise a caller that falls back to the
      // static sprite, which brings its own shadow, would draw two.
      EXPECT_TRUE(d.Art.empty() && d.Shadows.empty()) << label << ": nothing drawn, not even the shadow";
      continue;
    }
    ASSERT_EQ(d.Art.size(), 1u) << label;
    // The number after the caret is the requested height: 100 x 56 / 50 = 112. It follows from the
    // frame set, not from the size of the image file.
    EXPECT_EQ(d.Art[0].first, "troops-animated/unit/" + *c.drawn + ".png^112") << label;
    EXPECT_EQ(d.Art[0].second.Effects == SpriteEffects::FlipHorizontally, c.mirrored) << label;
    EXPECT_EQ(d.Shadows.size(), 1u) << label;
  }
}

TEST_F(UnitArt, FrameIsScaledByItsIdleBodyAndAnchoredOnTheFoot) {
  // Stored 100 high, ground point (30, 90), idle body 50: size 56 at zoom 1
  // asks for height round(100 x 56 / 50) = 112; the 40 x 100 image loads as 45 x 112.
  const FrameSet set{100, 30, 90, 50};
  struct Case {
    std::string file;
    float squash;
    float left, top, width, height;
    bool mirrored;
  };
  const std::vector<Case> cases{
      {"unit/w/idle-00", 0, 466, 299, 45, 112, false},     // left 500 - 33.6, top 400 - 100.8
      {"unit/e/idle-00", 0, 489, 299, 45, 112, true},      // 500 - (45 - 33.6): the anchor stays on the foot
      {"unit/w/idle-00", 0.1f, 465, 309, 47, 101, false},  // sx 1.05 k, sy 0.9 k
      {"unit/e/idle-00", -0.1f, 489, 289, 43, 123, true},  // sx 0.95 k, sy 1.1 k
  };
  for (const Case& c : cases) {
    ZivurUvuv& g = WithFrames({c.file});
    g.Canvas->Begin();
    // This first call is also what requests the image; Run below then loads it and draws it.
    EXPECT_FALSE(g.DrawFrame("unit", "w", set, "idle-00", {500, 400}, 56, c.squash))
        << "not drawn while its image is still being built: the caller shows the static sprite";
    g.Canvas->End();
    const Drawn d = Run([&] { return g.DrawFrame("unit", "w", set, "idle-00", {500, 400}, 56, c.squash); });
    ASSERT_EQ(d.Art.size(), 1u);
    const SpriteItem& s = d.Art[0].second;
    EXPECT_EQ(s.Position, (Vector2{c.left, c.top})) << c.file << " squash " << c.squash;
    EXPECT_EQ(s.Size, (Vector2{c.width, c.height})) << c.file << " squash " << c.squash;
    EXPECT_EQ(s.Effects == SpriteEffects::FlipHorizontally, c.mirrored);
    ASSERT_EQ(d.Shadows.size(), 1u);
    // Centre (502, 399), 56 x 0.62 by 56 x 0.2, truncated.
    EXPECT_EQ(d.Shadows[0].Position, (Vector2{484, 393}));
    EXPECT_EQ(d.Shadows[0].Size, (Vector2{34, 11}));
  }
}

TEST_F(UnitArt, WithoutAnArtLibraryNothingIsAnimated) {
  ZivurUvuv& g = Make({});
  auto troop = Core::Ref<Domain::TroopState>::New();
  troop.Mut().JobId = "pikeman";
  g.Canvas->Begin();
  EXPECT_FALSE(g.AnimatedSoldier(troop, {500, 400}));
  // The pikeman does have a frame set, so the refusal here comes from the absent library and not
  // from an unknown unit.
  EXPECT_FALSE(g.DrawFrame("pikeman", "w", *ZivurUvuv::TroopFrames().TryGet("pikeman"), "idle-00", {0, 0}, 56, 0));
  g.Canvas->End();
}

TEST_F(UnitArt, SoldierShowsItsAttackFrameThenIdles) {
  const double attack = Quorvane::Content::GameContent::CombatProfile("pikeman")->AttackSeconds;
  // The cast cuts the attack seconds to whole ticks just as ActionFrame does; rounding here could
  // put the expected window one tick off.
  const auto attacked = 1000 - static_cast<std::int64_t>(attack * 10);
  ZivurUvuv& g = WithFrames({"pikeman/w/idle-00", "pikeman/w/action-00", "pikeman/w/action-02"});
  g.Camera.Zoom = 0.6f;
  auto troop = Core::Ref<Domain::TroopState>::New();
  troop.Mut().JobId = "pikeman";
  troop.Mut().Health = 10;
  troop.Mut().AttackReadyTick = 1000;
  // Frames of the pikeman (stored 1005 high, idle body 610) at zoom 0.6 are
  // requested at round(1005 x 33.6 / 610) = 55.
  const std::vector<std::pair<std::int64_t, std::string>> cases{
      {attacked - 1, "idle-00"},   {attacked, "action-00"},
      {attacked + 1, "action-00"}, {attacked + 2, "idle-00"},  // no action-01 image: the idle frame stands in
      {attacked + 5, "action-02"}, {attacked + 6, "idle-00"},
  };
  for (const auto& [view, frame] : cases) {
    g.ViewTime = static_cast<double>(view);
    bool drew = false;
    const Drawn d = Run([&] { return g.AnimatedSoldier(troop, {500, 400}); }, &drew);
    EXPECT_TRUE(drew);
    ASSERT_EQ(d.Art.size(), 1u);
    EXPECT_EQ(d.Art[0].first, "troops-animated/pikeman/w/" + frame + ".png^55") << "view tick " << view;
  }
  // NaN is false in every comparison, so the check has to ask whether health is above zero. Asking
  // whether it is zero or less would let NaN through as alive.
  for (double health : {0.0, -3.0, std::nan("")}) {
    troop.Mut().Health = health;
    EXPECT_FALSE(g.AnimatedSoldier(troop, {500, 400})) << "a fallen soldier is not animated: " << health;
  }
  troop.Mut().Health = 10;
  troop.Mut().JobId = "farmer";
  EXPECT_FALSE(g.AnimatedSoldier(troop, {500, 400})) << "a job without a troop frame set";
}

TEST_F(UnitArt, WorkerWorksUnlessItsProjectIsPausedOrTheCompanyCannotWork) {
  std::vector<std::string> frames;
  for (const char* f : {"idle-00", "action-00", "action-01", "action-02"})
    frames.push_back(std::string("builder/sw/") + f);
  ZivurUvuv& g = WithFrames(frames);
  auto troop = Core::Ref<Domain::TroopState>::New();
  troop.Mut().SetId("worker-7");
  troop.Mut().JobId = "builder";
  EXPECT_FALSE(g.AnimatedWorker(troop, {500, 400})) << "no company state";

  // The hash of the id gives each worker a fixed starting step in the six-step cycle, so workers
  // with different ids need not swing in unison, and the same worker keeps its step from frame to
  // frame.
  const std::uint32_t phase = ZivurUvuv::StableHash("worker-7") % 6u;
  const auto& cycle = ZivurUvuv::ActionFrames();
  struct Case {
    std::string companyPhase;
    bool project;  // a project built by this worker, paused: the worker is not assigned to construction
    double now;
    std::string frame;
  };
  const std::vector<Case> cases{
      {"Preparation", false, 0, "idle-00"},
      {"Defeated", false, 0, "idle-00"},
      {"Defending", true, 0, "idle-00"},
      {"Defending", false, 0, cycle[phase]},
      {"Defending", false, 0.2, cycle[(phase + 1) % 6]},  // five steps a second
      {"Setup", false, 1.0, cycle[(phase + 5) % 6]},
  };
  for (const Case& c : cases) {
    auto state = StateWithTroops({});
    state.Mut().Troops.Add(troop);
    state.Mut().Phase = c.companyPhase;
    // The company phase in this case is one that allows work, so the idle frame can only come from
    // the project that names this worker as its builder.
    if (c.project) {
      auto project = Core::Ref<Domain::ConstructionProject>::New();
      project.Mut().BuilderId = "worker-7";
      state.Mut().Construction.Mut().Projects.Add(project);
    }
    g.State = state;
    // The work cycle runs on Now, at five steps a second: 0.2 gives one step on and 1.0 gives
    // five. The attack frames of soldiers follow ViewTime instead.
    g.Now = c.now;
    const Drawn d = Run([&] { return g.AnimatedWorker(troop, {500, 400}); });
    ASSERT_EQ(d.Art.size(), 1u);
    EXPECT_EQ(d.Art[0].first,
              "troops-animated/builder/sw/" + c.frame + ".png^" + std::to_string(std::lround(932 * 56.0 / 678)))
        << c.companyPhase << (c.project ? " with a paused project" : "") << " at " << c.now;
  }
}

TEST_F(UnitArt, EnemyAttacksWalksWhileAdvancingElseBreathes) {
  std::vector<std::string> frames;
  for (const char* f : {"idle-00", "action-00", "walk-00", "walk-01", "walk-02", "walk-03"}) {
    frames.push_back(std::string("blightling/e/") + f);
  }
  ZivurUvuv& g = WithFrames(frames);
  auto enemy = Core::Ref<Domain::EnemyState>::New();
  enemy.Mut().Id = "e1";
  enemy.Mut().TemplateId = "blightling";
  enemy.Mut().Health = 5;
  enemy.Mut().AttackReadyTick = 5000;  // far from now: not attacking
  // Each snapshot gets its own copy of the enemy, so two of them can hold different positions.
  // Later changes to the enemy itself, such as its cooldown, are meant for the draw call only.
  const auto snapshot = [&](float position, std::int64_t tick) {
    auto state = StateWithTroops({});
    auto copy = Core::Ref<Domain::EnemyState>::New(*enemy);
    copy.Mut().Position = position;
    state.Mut().Enemies.Add(copy);
    return ZivurUvuv::Snapshot{state, tick};
  };
  const auto key = [&](const std::string& frame) {
    // The requested height is 927 x 40 / 651 = 56.96, rounded to 57. Breathing changes the drawn
    // quad but not this key, so no new image is loaded as the enemy breathes.
    return "troops-animated/blightling/e/" + frame + ".png^" + std::to_string(std::lround(927 * 40.0 / 651));
  };
  const auto draw = [&] { return g.AnimatedEnemy(enemy, {500, 400}, 40); };

  // One snapshot: nothing advances, the enemy stands and breathes.
  g.Snapshots = {snapshot(60, 100)};
  g.ViewTime = 100;
  EXPECT_FALSE(g.EnemyAdvancing("e1"));
  Drawn d = Run(draw);
  ASSERT_EQ(d.Art.size(), 1u);
  EXPECT_EQ(d.Art[0].first, key("idle-00"));
  // It breathes: the drawn height (57 at rest) swings by at most 3.5 %.
  std::set<float> heights;
  for (int tenth = 0; tenth < 20; ++tenth) {
    g.Now = tenth / 10.0;
    d = Run(draw);
    ASSERT_EQ(d.Art.size(), 1u);
    heights.insert(d.Art[0].second.Size.Y);
  }
  EXPECT_GT(heights.size(), 2u);
  // 3.5 % of 57 is just under 2, which gives the bounds 55 and 59. More than two different heights
  // show a gradual swing rather than a jump between two sizes.
  EXPECT_GE(*heights.begin(), 55.0f);
  EXPECT_LE(*heights.rbegin(), 59.0f);

  // Two snapshots with different positions: walking, eight frames a second.
  g.Snapshots = {snapshot(60, 100), snapshot(58, 106)};
  g.ViewTime = 103;
  EXPECT_TRUE(g.EnemyAdvancing("e1"));
  EXPECT_FALSE(g.EnemyAdvancing("e2")) << "an enemy missing from the snapshots";
  // Masking with 3 is the remainder by 4, the number of walk frames. At eight frames a second the
  // times below are 0, 1 and 2 steps past this offset.
  const std::uint32_t offset = ZivurUvuv::StableHash("e1") & 3u;
  for (const double now : {0.0, 0.125, 0.25}) {
    g.Now = now;
    d = Run(draw);
    ASSERT_EQ(d.Art.size(), 1u);
    const auto step = (offset + static_cast<std::uint32_t>(now * 8)) % 4;
    EXPECT_EQ(d.Art[0].first, key("walk-0" + std::to_string(step))) << now;
  }
  // Past the newest snapshot the last pair still tells the motion.
  g.ViewTime = 500;
  EXPECT_TRUE(g.EnemyAdvancing("e1"));
  g.Snapshots = {snapshot(60, 100), snapshot(60, 106)};
  EXPECT_FALSE(g.EnemyAdvancing("e1")) << "standing still between the snapshots";

  // Attacking wins over walking.
  g.Snapshots = {snapshot(60, 100), snapshot(58, 106)};
  g.ViewTime = 103;
  // The attack tick is 123 - 20 = 103, equal to ViewTime, so the window has just opened while the
  // snapshots still say the enemy advances.
  enemy.Mut().AttackReadyTick = 103 + 20;  // no enemy kind shown: 2 attack seconds
  d = Run(draw);
  ASSERT_EQ(d.Art.size(), 1u);
  EXPECT_EQ(d.Art[0].first, key("action-00"));

  enemy.Mut().TemplateId = "wolf";
  EXPECT_FALSE(g.AnimatedEnemy(enemy, {500, 400}, 40)) << "a template without frames";
}

TEST_F(UnitArt, StaticSpriteStandsOnItsShadowMirroredOnRequest) {
  ZivurUvuv& g = WithFrames({}, {"troops/archer.png"});
  g.Camera.Zoom = 1;
  for (const bool unmirrored : {true, false}) {
    bool drew = false;
    const Drawn d = Run(
        [&] {
          return g.UnitSprite("troops/archer.png", {500, 400}, 56, unmirrored, std::nullopt);
        },
        &drew);
    EXPECT_TRUE(drew);
    ASSERT_EQ(d.Art.size(), 1u);
    EXPECT_EQ(d.Art[0].first, "troops/archer.png@56");
    EXPECT_EQ(d.Art[0].second.Effects == SpriteEffects::FlipHorizontally, !unmirrored);
    ASSERT_EQ(d.Shadows.size(), 1u);
    // Same size as under an animated frame of size 56, so the shadow does not jump when a unit
    // changes from its static sprite to its frames.
    EXPECT_EQ(d.Shadows[0].Size, (Vector2{34, 11}));
  }
  // Starts as true so that the false checked below must have come from the call.
  bool drew = true;
  const Drawn d = Run([&] { return g.UnitSprite("troops/nobody.png", {500, 400}, 56, true, std::nullopt); }, &drew);
  EXPECT_FALSE(drew) << "missing art tells the caller to fall back";
  EXPECT_TRUE(d.Art.empty());
}

}  // namespace
}  // namespace Brindlemoor::Testing
