#pragma once
// The FIELD tab's screen: its panels, each an object with its own view state
// (the wave bar, the orders panel with the withdrawal doctrine, the squad
// plan, the defense strip with the ticker, and the zone viewer), the
// battlefield's ground kept between frames, the frame images known to the art
// folder, and the field's hover label of the frame. The game object owns one of
// these; the field's drawing hands each panel the screen context.
#include <optional>
#include <string>
#include <unordered_map>

#include "Brindlemoor/field/DefenseStrip.h"
#include "Brindlemoor/field/FieldGround.h"
#include "Brindlemoor/field/FrontlineOrders.h"
#include "Brindlemoor/field/SquadPlan.h"
#include "Brindlemoor/field/WaveBar.h"
#include "Brindlemoor/field/WithdrawalOrders.h"
#include "Brindlemoor/field/ZoneViewer.h"
#include "Quorvane.Engine/Color.h"

namespace Quorvane::Engine {
class IAssetSource;
}  // namespace Quorvane::Engine

namespace Brindlemoor {

// The field's one hover label of a frame: its text, where it is drawn
// (game-area point) and in which colour.
struct FieldHoverLabel {
  std::string Text;
  int X = 0;
  int Y = 0;
  Quorvane::Engine::Color Colour;

  friend bool operator==(const FieldHoverLabel&, const FieldHoverLabel&) = default;
};

class FieldScreen {
 public:
  WaveBar Wave;
  FrontlineOrders Orders;
  SquadPlan Plan;
  DefenseStrip Strip;
  ZoneViewer Viewer;

  // The ground's layer, materials, masks, scenery and clutter (FieldGround.h).
  FieldGround Ground;

  // The field's one hover label this frame (none: nothing hovered); the game
  // frame clears it at the start of every frame.
  std::optional<FieldHoverLabel> FieldHover;

  // The art folder holds this frame image; remembered per path, since the
  // folder does not change while the client runs and every unit asks every
  // frame. False without a source; another source starts afresh.
  bool FrameExists(const Quorvane::Engine::IAssetSource* source, const std::string& path);

  std::unordered_map<std::string, bool> FrameFiles;
  const Quorvane::Engine::IAssetSource* FrameFilesSource = nullptr;  // the source FrameFiles describes
};

}  // namespace Brindlemoor
