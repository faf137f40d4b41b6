// [SECTION] Field: unit art and frame animation. Where a unit's art is found,
// which frame it shows (from its state and the clocks), which way it faces and
// how a frame image is scaled and anchored so that the figure stands on its
// ground point.
//
// Frame choice, per unit kind:
//   soldier  attack frame for six ticks after an attack, else "idle-00"; faces "w"
//   worker   the six-step work cycle at five steps a second, "idle-00" while it
//            cannot work; faces "sw"
//   enemy    attack frame, else "walk-00".."walk-03" while it advances, else a
//            breathing "idle-00"; faces "e"
// A missing frame falls back to the mirror facing (drawn flipped), then to the
// idle frame in the same two facings, then to nothing (false).
#include <cmath>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/field/FieldArt.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Domain/ConstructionSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Quorvane::Content::GameContent;
using Quorvane::Engine::SpriteEffects;

namespace {

constexpr double DefaultAttackSeconds = 2;
constexpr int UnitSize = 56;

int RoundToInt(double v) { return Core::SaturateCast<int>(Core::RoundHalfEven(v)); }

}  // namespace

bool ZivurUvuv::UnitSprite(const std::string& path, Vector2 foot, int size, bool unmirrored,
                           std::optional<Color> tint) {
  const float zoom = Camera.Zoom;
  const float s = static_cast<float>(size);
  Canvas->Shadow({foot.X + 2 * zoom, foot.Y - zoom}, s * 0.62f * zoom, zoom * (s * 0.2f), 0.5f);
  return WorldSprite(path, size, foot, tint, !unmirrored);
}

std::optional<std::string> ZivurUvuv::ActionFrame(std::int64_t readyTick, double attackSeconds) const {
  const std::int64_t since =
      Core::SaturateCast<std::int64_t>(attackSeconds * 10) + Core::SaturateCast<std::int64_t>(ViewTime) - readyTick;
  if (since < 0 || since > 5) return std::nullopt;
  return "action-0" + std::string(1, static_cast<char>('0' + since / 2));
}

bool ZivurUvuv::AnimatedSoldier(const Core::Ref<Domain::TroopState>& troop, Vector2 foot) {
  if (!(troop->Health > 0)) return false;
  const std::string& job = troop->JobId.Get();
  const FrameSet* set = TroopFrames().TryGet(job);
  if (set == nullptr) return false;
  const auto* profile = GameContent::CombatProfile(job);
  const double attack = profile != nullptr ? profile->AttackSeconds : DefaultAttackSeconds;
  const std::string frame = ActionFrame(troop->AttackReadyTick, attack).value_or("idle-00");
  return DrawFrame(job, "w", *set, frame, foot, UnitSize, 0);
}

bool ZivurUvuv::AnimatedWorker(const Core::Ref<Domain::TroopState>& troop, Vector2 foot) {
  const std::string& job = troop->JobId.Get();
  const FrameSet* set = WorkerFrames().TryGet(job);
  if (set == nullptr || !State) return false;
  Core::Ref<Domain::ConstructionProject> project;
  for (const auto& p : State->Construction->Projects) {
    if (p && p->BuilderId == troop->Id()) {
      project = p;
      break;
    }
  }
  bool idle = false;
  if (project) {
    idle = !Domain::ConstructionSystem::PauseReason(ShownTick, *State, *project).IsNullOrEmpty();
  } else {
    idle = State->Phase == "Preparation" || State->Phase == "Defeated";
  }
  std::string frame = "idle-00";
  if (!idle) {
    const double phase = static_cast<double>(StableHash(troop->Id().Get()) % 6u) + Now * 5;
    const std::int64_t step = Core::SaturateCast<std::int64_t>(phase);
    const auto& cycle = ActionFrames();
    const auto n = static_cast<std::int64_t>(cycle.size());
    frame = cycle[static_cast<std::size_t>(((step % n) + n) % n)];
  }
  return DrawFrame(job, "sw", *set, frame, foot, UnitSize, 0);
}

bool ZivurUvuv::AnimatedEnemy(const Core::Ref<Domain::EnemyState>& enemy, Vector2 foot, int size) {
  const std::string& art = enemy->TemplateId.Get();
  const FrameSet* set = EnemyFrames().TryGet(art);
  if (set == nullptr) return false;
  const auto* kind = Shown().EnemyKinds.TryGet(art);
  const double attack = kind != nullptr && *kind ? (*kind)->AttackSeconds : DefaultAttackSeconds;
  const std::string& id = enemy->Id.Get();
  const std::uint32_t hash = StableHash(id);
  std::string frame;
  if (auto action = ActionFrame(enemy->AttackReadyTick, attack)) {
    frame = std::move(*action);
  } else if (EnemyAdvancing(id)) {
    const std::int64_t step = Core::SaturateCast<std::int64_t>(static_cast<double>(hash & 3u) + Now * 8);
    frame = "walk-0" + std::string(1, static_cast<char>('0' + ((step % 4) + 4) % 4));
  } else {
    frame = "idle-00";
  }
  float squash = 0;
  if (frame == "idle-00") {
    // The phase offset is a whole number 0 .. 6 (integer division), as the
    // server's client has always computed it.
    const auto offset = static_cast<double>(hash % 628u / 100u);
    squash = static_cast<float>(static_cast<double>(std::sin(static_cast<float>(offset + Now * 3.6))) * 0.035);
  }
  return DrawFrame(art, "e", *set, frame, foot, size, squash);
}

bool ZivurUvuv::EnemyAdvancing(const std::string& id) const {
  const std::size_t count = Snapshots.size();
  if (count < 2) return false;
  std::size_t i = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (static_cast<double>(Snapshots[k].Tick) <= ViewTime) i = k;
  }
  i = std::min(i, count - 2);
  const auto find = [&id](const Snapshot& s) -> const Domain::EnemyState* {
    for (const auto& e : s.State->Enemies) {
      if (e && e->Id == id) return &*e;
    }
    return nullptr;
  };
  const Domain::EnemyState* a = find(Snapshots[i]);
  const Domain::EnemyState* b = find(Snapshots[i + 1]);
  return a != nullptr && b != nullptr && a->Position != b->Position;
}

bool FieldScreen::FrameExists(const Quorvane::Engine::IAssetSource* source, const std::string& path) {
  if (source == nullptr) return false;
  if (source != FrameFilesSource) {
    FrameFiles.clear();
    FrameFilesSource = source;
  }
  const auto [at, added] = FrameFiles.try_emplace(path, false);
  if (added) at->second = source->Exists(path);
  return at->second;
}

bool ZivurUvuv::DrawFrame(const std::string& art, const std::string& facing, const FrameSet& set,
                          const std::string& frame, Vector2 foot, int size, float squash) {
  PixelCanvas& c = *Canvas;
  if (!c.Art || set.CanvasHeight <= 0 || set.IdleBody <= 0) return false;
  const Quorvane::Engine::IAssetSource* source = c.Art->Source.get();
  const float zoom = Camera.Zoom;
  const double body = static_cast<double>(static_cast<float>(size) * zoom);
  const int height = std::max(8, RoundToInt(static_cast<double>(set.CanvasHeight) * body / set.IdleBody));

  // The frame in its facing, else the mirror facing drawn flipped; then the
  // same for the idle frame.
  const std::optional<std::string> mirror = MirrorFacing(facing);
  std::string path;
  bool mirrored = false;
  for (const std::string& wanted : {frame, std::string("idle-00")}) {
    if (std::string p = FramePath(art, facing, wanted); FieldView->FrameExists(source, p)) {
      path = std::move(p);
      mirrored = false;
      break;
    }
    mirrored = true;
    if (!mirror) continue;
    if (std::string p = FramePath(art, *mirror, wanted); FieldView->FrameExists(source, p)) {
      path = std::move(p);
      break;
    }
  }
  if (path.empty()) return false;
  // Not drawn while the image at this height is still being built: the caller
  // shows its static sprite meanwhile.
  const auto* texture = c.Art->Canvas(path, height);
  if (texture == nullptr) return false;

  const float s = static_cast<float>(size);
  c.Shadow({foot.X + 2 * zoom, foot.Y - zoom}, s * 0.62f * zoom, zoom * (s * 0.2f), 0.5f);

  const double k = static_cast<double>(height) / set.CanvasHeight;
  const double sx = (1 + squash * 0.5) * k;
  const double sy = (1 - static_cast<double>(squash)) * k;
  const double width = texture->Width() * sx / k;
  const double left = mirrored ? foot.X - (width - set.AnchorX * sx) : foot.X - set.AnchorX * sx;
  const double top = foot.Y - set.AnchorY * sy;
  const double drawnHeight = texture->Height() * sy / k;
  c.Draw(texture, Rectangle{RoundToInt(left), RoundToInt(top), RoundToInt(width), RoundToInt(drawnHeight)},
         std::nullopt, mirrored ? SpriteEffects::FlipHorizontally : SpriteEffects::None);
  return true;
}

}  // namespace Brindlemoor
