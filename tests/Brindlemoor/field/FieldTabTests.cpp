// The FIELD tab on the recording device (no art, so every unit takes its
// fallback): selecting and placing troops in squad cells, the compact markers
// of the wide view, tooltips, the Delete key, enemies and the summons' road
// slots.
#include <future>
#include <map>

#include "FieldTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::EnemyState;
using Quorvane::Domain::TroopState;
using Quorvane::Engine::DrawRecord;
using Quorvane::Engine::Keys;
using Quorvane::Engine::Point;
using Quorvane::Engine::Rectangle;
using Quorvane::Engine::Vector2;

void SetRoadWidth(const Ref<CompanyState>& state, int width) {
  if (!state->Display) state.Mut().Display = Ref<Quorvane::Domain::CompanyDisplay>::New();
  auto zone = Ref<Quorvane::Content::ZoneDefinition>::New();
  zone.Mut().Depth = state->Zone;
  zone.Mut().Seed = state->Zone;
  zone.Mut().RoadWidth = width;
  state->Display.Mut().Zones.Add(zone);
}

class FieldTabTest : public FieldCompanyTest {
 protected:
  // A company on a one-lane road with one rank: "a" stands in slot 0 cell 0,
  // "b" waits off the lane and is selected.
  ZivurUvuv& MakeField() {
    ZivurUvuv& g = MakeCompanyGame();
    AddTroop(state, "a", 0, 0);
    AddTroop(state, "b", 0, -1);
    g.SelectedId = "b";
    g.Camera.Zoom = 1;
    g.Camera.Position = {0, 0};
    return g;
  }

  // Moves the camera so that the cell lies at the field centre; its box's middle.
  Point CellMiddle(int slot, int cell, int width) {
    ZivurUvuv& g = *game;
    const Vector2 p = g.SquadCellPoint(slot, cell, width);
    g.Camera.Position = g.Camera.Position + (p - ZivurUvuv::FieldCentre) * (1.0f / g.Camera.Zoom);
    const Vector2 q = g.SquadCellPoint(slot, cell, width);
    const int b = std::max(10, static_cast<int>(std::nearbyint(19 * g.Camera.Zoom)));
    return {static_cast<int>(q.X) + b / 2 - 1, static_cast<int>(q.Y) + b / 2 - 1};
  }

  // One frame of the tab with the pointer at p (and a click there when click).
  std::vector<DrawRecord> FrameAt(Point p, bool click, bool* consumed = nullptr) {
    Quorvane::Engine::PixelCanvas& c = *game->Canvas;
    return Record([&] {
      c.Pointer = p;
      c.ClickPending = click;
      c.ClickPoint = p;
      game->TipText.reset();
      game->DrawDefense();
      if (consumed) *consumed = click && !c.ClickPending;
    });
  }

  std::vector<std::string> Texts(const std::vector<DrawRecord>& records) {
    std::vector<std::string> texts;
    for (const auto& r : records)
      if (r.Type == DrawRecord::Kind::Text) texts.push_back(r.Text.Text);
    return texts;
  }

  // Fills (the canvas's pixel texture) of this colour, leaving out the square
  // pixels of the fallback glyphs.
  // Fills of a colour, counting what the marker stamps stand for: each half of
  // a bracket stamp drawn in the colour is its four bars, a health-pip stamp its
  // backing, its track and, when any of it is filled, its fill.
  int FillsOf(const std::vector<DrawRecord>& records, Color colour) {
    std::map<const Quorvane::Engine::Texture2D*, char> stamps;
    for (const auto& [key, texture] : game->Canvas->Stamps) stamps[texture.get()] = key.empty() ? ' ' : key[0];
    int n = 0;
    for (const auto& r : records) {
      if (r.Type != DrawRecord::Kind::Sprite) continue;
      if (r.Sprite.Texture == game->Canvas->Pixel.get() && r.Sprite.Tint == colour &&
          r.Sprite.Size.X != r.Sprite.Size.Y)
        ++n;
      const auto stamp = stamps.find(r.Sprite.Texture);
      if (stamp == stamps.end()) continue;
      if (stamp->second == 'b' && r.Sprite.Tint == colour) n += 4;
      if (stamp->second == 'p') {
        n += colour == Color(11, 12, 14, 220) || colour == Color(112, 65, 60) ? 1 : 0;
        n += colour == Color(108, 149, 128) && r.Sprite.Source.Y > 0 ? 1 : 0;
      }
    }
    return n;
  }

  // The pending order as "type target value", or "" when none.
  std::string Order() const {
    if (!game->PendingCommand) return "";
    const auto& o = *game->PendingCommand;
    return o.Type.Get() + " " + o.TargetId.Get() + " " + o.Value.Get();
  }
};

TEST_F(FieldTabTest, ClickingAnEmptyCellPlacesTheSelectedTroop) {
  struct Case {
    int slot, cell, width, ranks;
    const char* value;
  };
  const Case cases[] = {
      {0, 4, 1, 1, "0:0:0:4"}, {0, 8, 1, 1, "0:0:0:8"},  {1, 3, 2, 1, "0:0:1:3"},
      {5, 4, 2, 1, "1:0:1:4"}, {11, 8, 2, 2, "2:1:1:8"}, {6, 0, 2, 2, "1:1:0:0"},
  };
  for (const Case& c : cases) {
    ZivurUvuv& g = MakeField();
    if (c.width > 1) SetRoadWidth(state, c.width);
    state.Mut().Formation.Mut().Ranks = c.ranks;
    FrameAt(CellMiddle(c.slot, c.cell, c.width), true);
    EXPECT_EQ(Order(), std::string("deploy b ") + c.value) << "slot " << c.slot << " cell " << c.cell;
    EXPECT_EQ(g.Status, "SUBMITTING ORDER...");
  }
}

TEST_F(FieldTabTest, ClicksOnOccupiedCellsSelectAndOnUnusableCellsDoNothing) {
  ZivurUvuv& g = MakeField();
  // "c" stands in slot 1 although the road has one lane: the slot is drawn, in Danger.
  AddTroop(state, "c", 1, 2);

  bool consumed = false;
  FrameAt(CellMiddle(0, 0, 1), true, &consumed);
  EXPECT_EQ(g.SelectedId, "a");
  EXPECT_EQ(Order(), "");

  FrameAt(CellMiddle(0, 0, 1), true, &consumed);
  EXPECT_EQ(g.SelectedId, "a") << "clicking the selected troop keeps it";

  FrameAt(CellMiddle(1, 2, 1), true, &consumed);
  EXPECT_EQ(g.SelectedId, "c") << "a troop of a slot off this road can still be selected";

  g.SelectedId = "b";
  const auto records = FrameAt(CellMiddle(1, 5, 1), true, &consumed);
  EXPECT_TRUE(consumed) << "the click on an empty cell of a slot off the road is taken";
  EXPECT_EQ(Order(), "") << "and places nobody";
  EXPECT_GE(FillsOf(records, ZivurUvuv::Danger), 9 * 8) << "its nine cells have Danger brackets";

  g.SelectedId = "";
  FrameAt(CellMiddle(0, 5, 1), true, &consumed);
  EXPECT_TRUE(consumed);
  EXPECT_EQ(Order(), "") << "no selection: nothing to place";
}

TEST_F(FieldTabTest, TooltipsOfTheCells) {
  ZivurUvuv& g = MakeField();
  auto marching = AddTroop(state, "m", 0, 7);
  marching.Mut().March = Ref<Quorvane::Domain::DeploymentMarch>::New();
  marching.Mut().March.Mut().ArriveTick = 50;  // 5 s ahead of ShownTick 0
  struct Case {
    const char* selected;
    int cell;
    std::optional<std::string> tip;
  };
  const Case cases[] = {
      {"b", 4, "Place Name b here"},
      {"", 4, std::nullopt},
      {"b", 0, "Select Name a"},
      {"a", 0, std::nullopt},
      // The marcher's mover stands on its cell at the end of its march; its
      // note, registered after the cell's, is the tooltip that shows.
      {"b", 7, "Name m\nMARCHING TO " + ZivurUvuv::SquadLabel(0, 1) + " / ARRIVES 00:05"},
  };
  for (const Case& c : cases) {
    g.SelectedId = c.selected;
    FrameAt(CellMiddle(0, c.cell, 1), false);
    EXPECT_EQ(g.TipText, c.tip) << "selected '" << c.selected << "' cell " << c.cell;
  }
  // The marching troop's figure is not drawn in its cell, only the bar; it
  // walks as a mover (here at the end of its march).
  g.SelectedId = "";
  const auto records = FrameAt({0, 0}, false);
  EXPECT_EQ(FillsOf(records, ZivurUvuv::Accent * 0.6f), 1);
  EXPECT_EQ(FillsOf(records, Color(116, 157, 169)), 2) << "one standing pikeman, a, and the marcher's mover";
}

TEST_F(FieldTabTest, WideViewShowsCompactMarkersThatIgnoreClicks) {
  ZivurUvuv& g = MakeField();
  AddTroop(state, "d", 0, 4);
  g.Camera.Zoom = 0.54f;
  const Point centre = CellMiddle(0, 4, 1);
  auto texts = Texts(FrameAt(centre, true));
  EXPECT_EQ(g.SelectedId, "b") << "nothing on the lane reacts below 0.55";
  EXPECT_NE(std::find(texts.begin(), texts.end(), "2"), texts.end()) << "the member count";
  EXPECT_NE(std::find(texts.begin(), texts.end(), "FRONT"), texts.end()) << "the squad label";

  g.Camera.Zoom = 0.55f;
  FrameAt(CellMiddle(0, 4, 1), true);
  EXPECT_EQ(g.SelectedId, "d") << "from 0.55 on the cells are clickable";
}

TEST_F(FieldTabTest, LabelsOfOtherSectionsAreLeftOutUnlessTheyHoldTroops) {
  ZivurUvuv& g = MakeField();
  AddTroop(state, "e", 4, 0);  // section 1
  SetRoadWidth(state, 2);
  g.Camera.Zoom = 0.6f;
  g.Camera.Position = {-300, 0};
  const auto texts = Texts(FrameAt({0, 0}, false));
  auto has = [&](const char* t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  EXPECT_TRUE(has("FRONT-A")) << "the engaged section";
  EXPECT_TRUE(has("S2 FRONT-A")) << "holds a troop";
  EXPECT_FALSE(has("S2 FRONT-B")) << "empty slot of a section behind";
}

TEST_F(FieldTabTest, SquadLabelsAndContactLocksNeverOverlap) {
  ZivurUvuv& g = MakeField();
  SetRoadWidth(state, 2);
  state.Mut().Formation.Mut().Ranks = 2;
  state->Display.Mut().InContact = true;
  for (int s = 0; s < 8; ++s) AddTroop(state, "q" + std::to_string(s), s, 4);
  for (const float zoom : {0.6f, 1.2f, 1.7f}) {
    g.Camera.Zoom = zoom;
    g.Camera.Position = {0, 0};
    CellMiddle(1, 4, 2);
    std::vector<Rectangle> boxes;
    std::vector<std::string> names;
    for (const auto& r : FrameAt({0, 0}, false)) {
      if (r.Type != DrawRecord::Kind::Text) continue;
      const std::string& t = r.Text.Text;
      if (t != "LOCKED: IN CONTACT" && t.find("FRONT") == std::string::npos && t.find("REAR") == std::string::npos) {
        continue;
      }
      boxes.push_back({r.Text.X, r.Text.Y, g.Canvas->TextWidth(t, 1), 16});
      names.push_back(t);
    }
    ASSERT_GE(boxes.size(), 8u) << zoom;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Rectangle& a = boxes[i];
        const Rectangle& b = boxes[j];
        const bool overlap = a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
        EXPECT_FALSE(overlap) << names[i] << " and " << names[j] << " at zoom " << zoom;
      }
    }
  }
}

TEST_F(FieldTabTest, DeleteSendsTheSelectedTroopHomeUnlessBlocked) {
  ZivurUvuv& g = MakeField();
  struct Case {
    const char* selected;
    bool typing;
    bool contact;
    const char* order;
  };
  const Case cases[] = {
      {"a", false, false, "deploy a -1"},
      {"a", true, false, ""},   // a text field has the keyboard
      {"b", false, false, ""},  // not on the road
      {"a", false, true, ""},   // locked in contact
  };
  for (const Case& c : cases) {
    g.PendingCommand.reset();
    g.SelectedId = c.selected;
    g.Canvas->Typing = c.typing;
    if (!state->Display) state.Mut().Display = Ref<Quorvane::Domain::CompanyDisplay>::New();
    state.Mut().Display.Mut().InContact = c.contact;
    g.Canvas->ScriptPressed = {Keys::Delete};
    FrameAt({0, 0}, false);
    g.Canvas->ScriptPressed.clear();
    EXPECT_EQ(Order(), c.order) << c.selected << " typing " << c.typing << " contact " << c.contact;
  }
}

TEST_F(FieldTabTest, EnemiesStandOnTheirLaneAndWarnBeforeTheyStrike) {
  ZivurUvuv& g = MakeField();
  // Lanes from the id's hash: y 438, 462 or 486 before the bend.
  for (const char* id : {"e1", "e2", "e3", "e4", "\xc3\xa9"}) {
    EnemyState enemy;
    enemy.Id = id;
    const Vector2 p = g.EnemyPoint(enemy, 50);
    const float x = 350 + 50 * 6.2f;
    const float lane = static_cast<float>(ZivurUvuv::StableHash(id) % 3);
    EXPECT_EQ(p, g.Project({1240 - x, ZivurUvuv::Bend(x) + 438 + 24 * lane})) << id;
  }
  // Relative to the engaged section.
  state.Mut().Formation.Mut().Section = 1;
  EnemyState enemy;
  enemy.Id = "e1";
  EXPECT_EQ(g.EnemyPoint(enemy, 0).X, g.Project({1240 - (350 - 450), 0}).X);
  state.Mut().Formation.Mut().Section = 0;

  // The strike warning shows in the last 8 ticks before a strike, at the line only.
  struct Case {
    float position;
    double viewTick;
    bool warned;
  };
  const Case cases[] = {{31, 93, true}, {31.5f, 93, false}, {31, 92, false}, {0, 99.5, true}, {31, 100, false}};
  for (const Case& c : cases) {
    auto e = Ref<EnemyState>::New();
    e.Mut().Id = "e1";
    e.Mut().Health = 10;
    e.Mut().MaxHealth = 10;
    e.Mut().Position = c.position;
    e.Mut().AttackReadyTick = 100;
    state.Mut().Enemies = {e};
    g.ViewTime = c.viewTick;
    g.Camera.Position = {0, 0};
    const Vector2 foot = g.EnemyPoint(*e, c.position);
    g.Camera.Position = (foot - ZivurUvuv::FieldCentre);
    const auto texts = Texts(FrameAt({0, 0}, false));
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "!") != texts.end(), c.warned)
        << "position " << c.position << " view tick " << c.viewTick;
  }
}

TEST_F(FieldTabTest, MissilesFlyDuringTheSixTicksAfterEachAttack) {
  ZivurUvuv& g = MakeField();
  g.Camera.Zoom = 0.8f;
  state.Mut().Troops.Clear();
  auto archer = AddTroop(state, "r", 0, 0, "Person", "archer");  // 2.2 s: an interval of 22 ticks
  archer.Mut().AttackReadyTick = 100;
  auto enemy = Ref<EnemyState>::New();
  enemy.Mut().Id = "e1";
  enemy.Mut().Health = 5;
  enemy.Mut().MaxHealth = 5;
  enemy.Mut().Position = 20;
  state.Mut().Enemies = {enemy};
  const std::pair<double, bool> cases[] = {
      {78, true},  {80.5, true}, {84, true},   {84.5, false},  // from the attack (78) for 6 ticks
      {77, false}, {99, false},  {100, false},                 // before it, and until the next one
  };
  for (const auto& [viewTick, shown] : cases) {
    g.ViewTime = viewTick;
    int lines = 0;
    for (const auto& r : FrameAt({0, 0}, false)) {
      if (r.Type == DrawRecord::Kind::Sprite && r.Sprite.Texture == g.Canvas->Pixel.get() &&
          r.Sprite.Tint == ZivurUvuv::Accent && r.Sprite.Rotation != 0)
        ++lines;
    }
    EXPECT_EQ(lines, shown ? 1 : 0) << "view tick " << viewTick << " (no art: a line)";
  }
}

TEST_F(FieldTabTest, SummonRoadSlots) {
  ZivurUvuv& g = MakeField();
  auto summon = AddTroop(state, "s1", 0, 9, "Summon", "bound-shade");
  summon.Mut().Health = 20;
  summon.Mut().MaxHealth = 40;
  auto fallen = AddTroop(state, "s2", 0, 10, "Summon", "bound-shade");
  fallen.Mut().Health = 0;

  // Empty slot under the pointer: brighter brackets and the empty-slot tooltip.
  auto records = FrameAt(CellMiddle(0, 10, 1), false);
  EXPECT_EQ(g.TipText, "Summon road slot: a Conjurer's summon appears here, ahead of the front row.")
      << "a fallen summon leaves its slot empty";
  EXPECT_EQ(FillsOf(records, ZivurUvuv::Violet * 0.8f), 16) << "two slots at 0.8: the occupied and the hovered";
  EXPECT_EQ(FillsOf(records, ZivurUvuv::Violet), 1) << "the summon's marker without art";

  records = FrameAt({0, 0}, false);
  EXPECT_EQ(FillsOf(records, ZivurUvuv::Violet * 0.3f), 8) << "the empty slot, not hovered";

  FrameAt(CellMiddle(0, 9, 1), true);
  EXPECT_EQ(g.SelectedId, "s1");
  EXPECT_EQ(Order(), "") << "a summon slot never sends an order";
  records = FrameAt({0, 0}, false);
  EXPECT_EQ(FillsOf(records, ZivurUvuv::Ink), 8) << "the selected summon's brackets";
  EXPECT_EQ(FillsOf(records, Color(108, 149, 128)), 1) << "the hurt summon's health pip";

  // Two lanes: four slots.
  SetRoadWidth(state, 2);
  g.SelectedId = "";
  state.Mut().Troops = {};
  records = FrameAt({0, 0}, false);
  EXPECT_EQ(FillsOf(records, ZivurUvuv::Violet * 0.3f), 4 * 8);
}

TEST_F(FieldTabTest, UnitsWithoutArtKeepAMarker) {
  ZivurUvuv& g = MakeField();
  struct Case {
    const char* kind;
    const char* job;
    Color colour;
    int brackets;  // one-pixel Accent fills of road-holding brackets
  };
  const Case cases[] = {
      {"Person", "archer", Color(143, 173, 114), 0},   {"Person", "field-medic", Color(191, 202, 179), 0},
      {"Person", "sentinel", Color(116, 157, 169), 0}, {"Summon", "bound-shade", ZivurUvuv::Violet, 0},
      {"Companion", "hound", Color(158, 128, 92), 0},
  };
  for (const Case& c : cases) {
    auto t = Ref<TroopState>::New();
    t.Mut().Kind = c.kind;
    t.Mut().JobId = c.job;
    t.Mut().Health = 10;
    const auto records = Record([&] { g.LaneUnit(t, {600, 500}); });
    EXPECT_EQ(FillsOf(records, c.colour), 1) << c.job;
    EXPECT_EQ(FillsOf(records, ZivurUvuv::Accent), c.brackets) << c.job;
  }
}

}  // namespace
}  // namespace Brindlemoor::Testing
