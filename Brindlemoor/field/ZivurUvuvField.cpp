// [SECTION] Field: the FIELD tab (tab id "DEFENSE"). The company's zone as the
// battle lane: the twelve squad slots with their nine cells each, the troops in
// them, the summons' road slots, the enemies coming down the road and the
// attack effects. Clicking an occupied cell selects its troop; clicking an
// empty cell of a slot on the road places the selected troop there with the
// "deploy" order; Delete sends the selected troop home.
//
// Drawing order: everything upright on the lane goes into the depth list
// (sorted once by the foot's y, stable, lower figures covering higher ones),
// then the battlefield's front pass, then the overlay list (labels, pips and
// marks, in insertion order), then the effects and the hover label.
//
// Detail level: below zoom 0.55 a squad is one compact marker and nothing on
// the lane reacts to the pointer; from 0.55 on the cells are drawn and
// clickable, and the summon slots and the effects appear.
#include <algorithm>
#include <cmath>
#include <string>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/FieldLayout.h"
#include "Brindlemoor/field/FieldPixels.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Domain/FormationSystem.h"

namespace Brindlemoor {

using FieldPixels::Round;
using FieldPixels::Trunc;
using Quorvane::Content::AbilityContent;
using Quorvane::Content::GameContent;
using Quorvane::Content::JobDefinition;
using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::EnemyState;
using Quorvane::Domain::TroopState;
using Quorvane::Engine::Point;
using Quorvane::Engine::Rectangle;

namespace {

constexpr float DetailZoom = 0.55f;
constexpr float Pi = 3.1415927f;

Ref<TroopState> TroopById(const CompanyState& state, const std::string& id) {
  if (id.empty()) return nullptr;
  for (const auto& t : state.Troops)
    if (t && t->Id() == id) return t;
  return nullptr;
}

// Body height of an enemy kind in world pixels.
int EnemySize(const std::string& templateId) {
  if (templateId == "blightling") return 30;
  if (templateId == "ironhide" || templateId == "husk-guard") return 52;
  return 44;
}

const JobDefinition* JobOf(const TroopState& troop) { return GameContent::Jobs().TryGet(troop.JobId.Get()); }

// The progress (0..1) of the attack effect that follows each attack, during the
// first 6 ticks after it; none outside that window or without a job. A ready
// tick more than one interval ahead (no attack has happened yet) shows nothing,
// as the figure's attack frames do, rather than an effect frozen at its start.
std::optional<float> EffectProgress(const TroopState& troop, double viewTick) {
  const JobDefinition* job = JobOf(troop);
  if (!job) return std::nullopt;
  const double interval = job->AttackSeconds * 10.0;
  const double left = static_cast<double>(troop.AttackReadyTick) - viewTick;
  if (!(viewTick < static_cast<double>(troop.AttackReadyTick)) || !(left >= interval - 6.0) || left > interval) {
    return std::nullopt;
  }
  const float d = static_cast<float>((interval - left) / 6.0);
  return std::clamp(d, 0.0f, 1.0f);
}

// The enemy nearest home (the first of equals in list order), or none.
const ZivurUvuv::ShownEnemy* Foremost(const std::vector<ZivurUvuv::ShownEnemy>& enemies) {
  const ZivurUvuv::ShownEnemy* best = nullptr;
  for (const auto& e : enemies)
    if (!best || e.Position < best->Position) best = &e;
  return best;
}

// The right edge of the column of panels over the field (the needs-attention
// list and the squad plan): left of the orders panel while it is open.
int PanelColumnRight(const ZivurUvuv& g) { return g.FieldView->Orders.OrdersOpen ? g.OrdersPanel.X - 14 : 1346; }

// Squad labels (with the contact lock below them) stand right of their squads;
// where two squads lie close, as the squads of one section do at every zoom,
// a label would run over its neighbour's. Each label block keeps the point the
// squad gives it unless it meets a block placed before it; then it moves right,
// past that block, so that no two labels overlap.
class LabelPlacer {
 public:
  Point Place(Rectangle block) {
    for (bool moved = true; moved;) {
      moved = false;
      for (const Rectangle& r : placed_) {
        if (Overlap(block, r)) {
          block.X = r.X + r.Width + 6;
          moved = true;
        }
      }
    }
    placed_.push_back(block);
    return {block.X, block.Y};
  }

 private:
  static bool Overlap(const Rectangle& a, const Rectangle& b) {
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
  }
  std::vector<Rectangle> placed_;
};

void DrawFieldHover(ZivurUvuv& g) {
  if (const auto& hover = g.FieldView->FieldHover) {
    g.Canvas->TextWithin(hover->Text, hover->X, hover->Y, hover->Colour, 1, Quorvane::Engine::PixelCanvas::Unlimited,
                         true);
  }
}

// A zone behind the front: its movers (in foot order), the front pass, the road ends, the strip
// with the zone's status line and the ticker; no squads, enemies or effects.
// The orders panel still gives the orders of the company's own front.
void DrawRearZone(ZivurUvuv& g, ScreenContext& ctx, int zone, const Ref<TroopState>& selected) {
  FieldScreen& field = *g.FieldView;
  const auto layout = g.ZoneLayout(zone);
  if (const Ref<CompanyState> state = g.State) {
    ZivurUvuv::DepthList depth;
    g.AddRouteMovers(*state, zone, g.ViewTime, depth);
    std::stable_sort(depth.begin(), depth.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
    for (const auto& [draw, _] : depth) draw();
  }
  g.DrawBattlefieldFront(zone);
  DefenseStrip::DrawRoadEnds(ctx, layout->RoadWidth);
  DefenseStrip::Draw(ctx, *layout, field.Viewer, field.Orders.OrdersOpen);
  DefenseStrip::DrawTicker(ctx, selected, true);
  DrawFieldHover(g);
  if (field.Orders.OrdersOpen) field.Orders.Draw(ctx, selected);
}

}  // namespace

void ZivurUvuv::DrawDefense() {
  if (!State) return;
  const Ref<CompanyState> state = State;  // kept for the frame, whatever a hand-off does
  PixelCanvas& c = *Canvas;
  const Ref<TroopState> selected = TroopById(*state, SelectedId);
  FieldScreen& field = *FieldView;
  ScreenContext ctx = Screens();

  if (field.Viewer.ViewingRear(*state)) {
    DrawRearZone(*this, ctx, field.Viewer.ViewedZone(*state), selected);
    return;
  }

  if (!c.Typing && c.KeyPressed(Keys::Delete) && !Modal() && !SendHomeBlock(*state, selected)) {
    Command("deploy", selected->Id(), "-1");
  }

  const auto layout = ZoneLayout(state->Zone);
  const int w = layout->RoadWidth;
  const float z = Camera.Zoom;
  const int b = std::max(10, Round(19.0f * z));
  const int i = Round(2.0f * z);
  const int a = std::max(3, Round(5.0f * z));
  const bool detail = z >= DetailZoom;

  DrawRoadSections(w);

  DepthList depth;
  OverlayList overlay;
  depth.reserve(state->Troops.size() + 64);
  overlay.reserve(state->Troops.size() + 64);
  const std::vector<ShownEnemy> enemies = ViewEnemies(state);

  // --- Squad slots -----------------------------------------------------------
  const auto& formation = state->Formation;
  const Point pointer = c.Pointer - c.Offset;
  const bool pointerFree = FieldPointerFree();
  LabelPlacer labels;
  for (int s = 0; s < SquadSlots; ++s) {
    const int section = s / 4;
    const int rank = (s % 4) / 2;
    const int lane = s % 2;
    const bool active = lane < w && rank < formation->Ranks;
    std::vector<Ref<TroopState>> members;
    for (const auto& t : state->Troops) {
      if (t->Health > 0 && t->Cell >= 0 && t->Cell <= 8 && t->Squad == s) members.push_back(t);
    }
    if (!active && members.empty()) continue;
    const float fade = section == formation->Section || !members.empty() ? 1.0f : 0.7f;
    const auto record = formation->SquadRecord(s);

    if (!detail) {
      const Vector2 p = SquadCellPoint(s, 4, w);
      if (!OnField(p)) continue;
      const int px = Trunc(p.X);
      const int py = Trunc(p.Y);
      c.Fill(px - 9, py - 9, 38, 38, Color(14, 18, 20, 200));
      Brackets(px - 9, py - 9, 38, 38, active ? Accent : Danger, 6);
      c.TextWithin(Quorvane::Core::ToText(members.size()), px + 4, py + 2, Ink, 2, PixelCanvas::Unlimited, false);
      c.TextWithin(SquadLabel(s, w), px - 12, py + 40, Dim, 1, PixelCanvas::Unlimited, true);
      continue;
    }

    Vector2 points[9];
    float maxX = 0;
    float sumY = 0;
    for (int k = 0; k < 9; ++k) {
      points[k] = SquadCellPoint(s, k, w);
      maxX = k == 0 ? points[k].X : std::max(maxX, points[k].X);
      sumY += points[k].Y;
    }
    Point label{Trunc(maxX) + 14, Trunc(sumY / 9.0f) + Trunc(4.0f * z)};
    const bool labelOnField = OnField({static_cast<float>(label.X), static_cast<float>(label.Y)});
    const bool named = fade == 1.0f && labelOnField;
    const bool locked = !members.empty() && state->Display && state->Display->InContact && labelOnField;
    if (named || locked) {
      const int width =
          std::max(named ? c.TextWidth(SquadLabel(s, w), 1) : 0, locked ? c.TextWidth("LOCKED: IN CONTACT", 1) : 0);
      label = labels.Place({label.X, named ? label.Y : label.Y + 16, width, named && locked ? 34 : 18});
      if (!named) label.Y -= 16;
    }
    if (named) {
      overlay.emplace_back([this, s, w, label, active] {
        Canvas->TextWithin(SquadLabel(s, w), label.X, label.Y, active ? Ink : Danger, 1, PixelCanvas::Unlimited, true);
      });
    }
    if (locked) {
      overlay.emplace_back([this, label] {
        Canvas->TextWithin("LOCKED: IN CONTACT", label.X, label.Y + 16, Danger, 1, PixelCanvas::Unlimited, true);
      });
    }
    if (!members.empty()) {
      const Vector2 q3 = points[3];
      const Vector2 q6 = points[6];
      const Vector2 banner{q6.X + 0.95f * (q6.X - q3.X) + 2.0f * z, q6.Y + 0.95f * (q6.Y - q3.Y) + 18.0f * z};
      depth.emplace_back([this, banner] { WorldSprite("props/company-banner.png", 54, banner, std::nullopt, false); },
                         banner.Y - 1.0f);
    }

    for (int k = 0; k < 9; ++k) {
      const Vector2 p = points[k];
      if (!OnField(p)) continue;
      const int px = Trunc(p.X);
      const int py = Trunc(p.Y);
      const Rectangle box{px - i, py - i, b, b};
      Ref<TroopState> occupant;
      for (const auto& m : members) {
        if (m->Cell == k) {
          occupant = m;
          break;
        }
      }
      const auto& march = occupant ? occupant->March : Ref<Quorvane::Domain::DeploymentMarch>();
      bool chosen = false;
      if (record) {
        for (const auto& [id, cell] : record->ChosenCells) chosen = chosen || cell == k;
      }
      const bool hover = pointerFree && box.Contains(pointer);
      const bool lit = hover && (occupant || (active && selected));
      const bool isSelected = occupant && occupant->Id() == SelectedId;

      Color colour = Ink * 0.3f;
      if (!active) {
        colour = Danger;
      } else if (isSelected) {
        colour = Ink;
      } else if (lit) {
        colour = Ink * 0.8f;
      } else if (march) {
        colour = Accent * 0.55f;
      } else if (chosen) {
        colour = Accent * 0.8f;
      }
      Brackets(box.X, box.Y, box.Width, box.Height, colour * fade, a);

      if (occupant && march) {
        c.Fill(px + Trunc(5 * z), py + Trunc(8 * z), std::max(2, Trunc(8 * z)), std::max(2, Trunc(2 * z)),
               Accent * 0.6f);
      } else if (occupant) {
        const Vector2 foot{p.X + 10.0f * z, p.Y + 22.0f * z};
        depth.emplace_back([this, occupant, foot] { LaneUnit(occupant, foot); }, foot.Y);
        if (occupant->Health < occupant->MaxHealth) {
          const double fraction = occupant->Health / occupant->MaxHealth;
          const int width = std::max(12, Trunc(22 * z));
          overlay.emplace_back([this, foot, fraction, width] { HealthPip(foot, fraction, width); });
        }
      }
      if (occupant && occupant->Withdrawal) {
        const std::string stage = occupant->Withdrawal->Stage.Get();
        if (!stage.empty()) {
          const Color stageColour = stage == "Disengaging" ? Danger : Accent;
          const int x = px + Trunc(17 * z);
          const int y = py - Trunc(12 * z) - 6;
          overlay.emplace_back([this, stage, x, y, stageColour] {
            Canvas->TextWithin(stage.substr(0, 1), x, y, stageColour, 1, PixelCanvas::Unlimited, true);
          });
        }
      }
      if (!occupant && record && !chosen) {
        c.Fill(px + Trunc(7 * z), py + Trunc(8 * z), std::max(2, Trunc(6 * z)), 2, Dim);
      }

      if (hover) {
        std::optional<std::string> text;
        if (occupant && march) {
          text = occupant->Name.Get() + " is marching here. Arrives " + Remaining(march->ArriveTick) + ".";
        } else if (occupant) {
          if (!isSelected) text = "Select " + occupant->Name.Get();  // the selected troop's own cell: none
        } else if (active && selected) {
          text = "Place " + selected->Name.Get() + " here";
        }
        Tip(box, text);
      }
      if (pointerFree && c.Hit(box)) {
        if (occupant) {
          SelectedId = occupant->Id();
        } else if (active && selected) {
          Command("deploy", selected->Id(), DeployValue(s, k));
        }
      }
    }
  }

  if (detail) DrawSummonRoadSlots(state, w, b, i, a, depth, overlay);

  // --- Enemies ---------------------------------------------------------------
  const auto& kinds = Shown().EnemyKinds;
  for (const ShownEnemy& shown : enemies) {
    const Ref<EnemyState> enemy = shown.Enemy;
    const Vector2 e = EnemyPoint(*enemy, shown.Position);
    const Vector2 foot{e.X + 8.0f * z, e.Y + 19.0f * z};
    if (!OnField(foot)) continue;
    const auto* kind = kinds.TryGet(enemy->TemplateId.Get());
    const bool ranged = kind && *kind && (*kind)->Ranged;
    const int size = EnemySize(enemy->TemplateId);
    depth.emplace_back(
        [this, enemy, foot, size, ranged, z] {
          if (AnimatedEnemy(enemy, foot, size)) return;
          if (UnitSprite("troops/" + enemy->TemplateId.Get() + ".png", foot, size, true, std::nullopt)) return;
          const int ww = std::max(6, Trunc(16 * z));
          const int hh = std::max(6, Trunc(17 * z));
          const Color colour = ranged                                                      ? Color(118, 96, 150)
                               : enemy->TemplateId.Get().find("husk") != std::string::npos ? Color(129, 113, 126)
                                                                                           : Color(152, 86, 83);
          Canvas->Fill(Trunc(foot.X) - ww / 2, Trunc(foot.Y) - hh, ww, hh, colour);
        },
        foot.Y);
    const int top = Trunc(foot.Y - static_cast<float>(size) * z);
    const double viewTick = ViewTime;
    const float position = shown.Position;
    overlay.emplace_back([this, enemy, foot, top, z, viewTick, position] {
      if (enemy->Elite) {
        Brackets(Trunc(foot.X - 14 * z), top - 4, Trunc(28 * z), Trunc(foot.Y) - top + 8, Accent,
                 std::max(3, Trunc(5 * z)));
      }
      if (enemy->Health < enemy->MaxHealth) {
        HealthPip(foot, enemy->Health / enemy->MaxHealth, std::max(12, Trunc(22 * z)));
      }
      const double ready = static_cast<double>(enemy->AttackReadyTick);
      if (viewTick < ready && ready - viewTick < 8.0 && position <= 31.0f) {
        Canvas->TextWithin("!", Trunc(foot.X) - 3, top - 14, Danger, 2, PixelCanvas::Unlimited, true);
      }
    });
  }

  AddRouteMovers(*state, state->Zone, ViewTime, depth);

  // --- Depth list, front pass, overlay ----------------------------------------
  std::stable_sort(depth.begin(), depth.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
  for (const auto& [draw, _] : depth) draw();
  DrawBattlefieldFront(state->Zone);
  for (const auto& draw : overlay) draw();

  // --- Attack effects and supporter arrows -------------------------------------
  if (detail) {
    const ShownEnemy* target = Foremost(enemies);
    for (const auto& t : state->Troops) {
      if (!(t->Health > 0) || t->Cell < 0 || t->Cell > 8) continue;
      const std::optional<float> progress = EffectProgress(*t, ViewTime);
      if (!progress) continue;
      const float d = *progress;
      const Vector2 q = SquadCellPoint(t->Squad, t->Cell, w);
      const Vector2 s0{q.X + 10.0f * z, q.Y + 4.0f * z};
      if (!OnField(s0)) continue;
      if (AbilityContent::InDiscipline(t->JobId, "Field medicine")) {
        const Vector2 at{s0.X, s0.Y - (8.0f * d + 14.0f) * z};
        if (!WorldSprite("effects/heal.png", 22, at, Color::White() * (1.0f - 0.6f * d), false)) {
          c.TextWithin("+", Trunc(s0.X) + 5, Trunc(s0.Y) - 16, Good, 2, PixelCanvas::Unlimited, false);
        }
        continue;
      }
      if (!target) continue;
      const Vector2 t1 = EnemyPoint(*target->Enemy, target->Position);
      const Vector2 d1{t1.X + 8.0f * z, t1.Y + 4.0f * z};
      if (!OnField(d1)) continue;
      const JobDefinition* job = JobOf(*t);
      if (job->Range > 1) {
        const std::string& id = t->JobId.Get();
        const bool bolt = id.find("cross") != std::string::npos || id.find("arbal") != std::string::npos;
        DrawMissile(bolt ? "effects/bolt.png" : "effects/arrow.png", s0, d1, d);
      } else if (!WorldSprite("effects/melee-impact.png", 22, {d1.X - 6.0f * z, d1.Y + 10.0f * z},
                              Color::White() * (1.0f - 0.7f * d), false)) {
        c.Line(s0, d1, Ink, 2);
      }
    }
    if (target) {
      const Vector2 t1 = EnemyPoint(*target->Enemy, target->Position);
      const Vector2 d1{t1.X + 8.0f * z, t1.Y + 4.0f * z};
      for (const auto& [foot, troop] : SupportersIn(state->Zone)) {
        const std::optional<float> progress = EffectProgress(*troop, ViewTime);
        if (!progress) continue;
        const Vector2 s0 = Project({1240.0f - foot.X, foot.Y}) - Vector2{0, 33.6f * z};
        if (!OnField(s0) || !OnField(d1)) continue;
        DrawMissile("effects/arrow.png", s0, d1, *progress);
      }
    }
  }

  // --- Road ends, strip, formation status, ticker, hover label, orders ----------
  DefenseStrip::DrawRoadEnds(ctx, w);
  DefenseStrip::Draw(ctx, *layout, field.Viewer, field.Orders.OrdersOpen);
  // The status line stops short of the needs-attention list at the right.
  const int statusX = ctx.RosterOpen() ? RosterPanel.X + RosterPanel.Width + 14 : 16;
  FrontlineOrders::DrawFormationStatus(ctx, statusX, 224, std::min(660, PanelColumnRight(*this) - 300 - 12 - statusX));
  DefenseStrip::DrawTicker(ctx, selected, false);
  DrawFieldHover(*this);
  if (field.Orders.OrdersOpen) field.Orders.Draw(ctx, selected);
}

// A missile on its arc from s0 to d1 at progress d (0..1), pointing along its
// flight; a plain line without the art.
void ZivurUvuv::DrawMissile(const std::string& art, Vector2 s0, Vector2 d1, float d) {
  PixelCanvas& c = *Canvas;
  const float z = Camera.Zoom;
  const float dx = d1.X - s0.X;
  const float dy = d1.Y - s0.Y;
  const Vector2 at{s0.X + dx * d, s0.Y + dy * d - std::sin(Pi * d) * std::sqrt(dx * dx + dy * dy) * 0.12f};
  const float angle = std::atan2(dy, dx) - std::cos(Pi * d) * 0.35f;
  if (const auto* texture = c.Art ? c.Art->Sprite(art, 6) : nullptr) {
    c.Draw(texture, at, {z, z}, angle);
  } else {
    c.Line(s0, d1, Accent, 1);
  }
}

// The panels over the field: the wave bar, the needs-attention list right of
// the field (left of the orders panel while it is open), and under it the squad
// plan while the roster is open on the company's own zone. Each adds its
// rectangle to FieldPanelRects.
void ZivurUvuv::DrawFieldPanels(const Ref<CompanyState>& state) {
  if (!state) return;
  FieldScreen& field = *FieldView;
  ScreenContext ctx = Screens();
  field.Wave.Draw(ctx, field.Orders.OrdersOpen);
  const int right = PanelColumnRight(*this);
  const bool plan = ctx.RosterOpen() && !field.Viewer.ViewingRear(*state);
  // Left of the open orders panel the column stands over the wave bar's end:
  // the list then shows fewer entries (its "+N MORE" line tells the rest) so
  // that the plan under it ends above the bar.
  int rows = 6;
  const int planHeight = plan ? SquadPlan::Height(*state, ZoneLayout(state->Zone)->RoadWidth) : 0;
  if (planHeight > 0 && right - 300 < WaveBar::X + WaveBar::Width) {
    const int listHeight = WaveBar::Y - 8 - planHeight - 10 - 224;
    rows = std::clamp((listHeight - 60) / 28, 0, 6);
  }
  const int y = DrawAttention(state, right, 224, rows);
  if (plan) field.Plan.Draw(ctx, right, y + 10);
  DrawPlotMenu(state);
}

}  // namespace Brindlemoor
