#pragma once
// The field guide (overlays/GuideOverlay.cpp): the card at the lower left, the
// briefing that opens on every new step, the pulsing highlight of the control
// the step wants, SHOW ME and the per-company choice to hide it. It holds this
// frame's guide, whether the briefing is open, the last step shown and the
// set of hidden companies read from "guide.json".
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "Quorvane.Domain/TutorialGuide.h"
#include "Quorvane.Engine/Geometry.h"

namespace Brindlemoor {

class ScreenContext;

class GuideOverlay {
 public:
  using Rectangle = Quorvane::Engine::Rectangle;
  using TutorialGuide = Quorvane::Domain::TutorialGuide;
  using TutorialAction = Quorvane::Domain::TutorialAction;
  // Where the highlight goes: a rectangle, and whether it lies in the game area
  // (drawn with ContentOffset) rather than in screen coordinates.
  using GuideSpot = std::pair<Rectangle, bool>;

  // Recomputes Guide (none with the guide switched off) and opens the briefing on a new step.
  void UpdateGuide(ScreenContext& ctx, bool noGuide);
  void DrawGuide(ScreenContext& ctx);
  void DrawGuideCard(ScreenContext& ctx, const TutorialGuide& guide);
  void DrawBriefing(ScreenContext& ctx, const TutorialGuide& guide);
  void DrawGuideHighlight(ScreenContext& ctx, const TutorialGuide& guide);
  std::optional<GuideSpot> GuideTarget(const ScreenContext& ctx, const TutorialGuide& guide) const;
  std::string GuidePath(const ScreenContext& ctx, const std::optional<TutorialAction>& action) const;
  void ShowMe(ScreenContext& ctx, const TutorialAction& action);
  std::string DetourTitle(const ScreenContext& ctx) const;
  // Hides or shows the guide of the shown company and writes "guide.json".
  void SetGuideHidden(const ScreenContext& ctx, bool hidden);
  bool GuideHidden(const ScreenContext& ctx) const;
  bool GuideCardVisible(const ScreenContext& ctx) const;
  // The command bar shows the GUIDE button (the chat toggle moves left).
  bool GuideButtonShown(const ScreenContext& ctx) const;
  // The ids of the companies whose guide is hidden; read from "guide.json" on
  // first use (anything unreadable is an empty set).
  const std::set<std::string>& HiddenGuides(const ScreenContext& ctx) const;

  // Back asks the layer on top: the briefing open, and closing it.
  bool IsOpen() const { return BriefingOpen; }
  void Close() { BriefingOpen = false; }

  std::optional<TutorialGuide> Guide;  // this frame's guide
  bool BriefingOpen = false;
  std::optional<std::string> LastGuideKey;
  bool GuideSeenIncomplete = false;
  mutable std::optional<std::set<std::string>> HiddenGuideIds;  // none: not read yet
};

}  // namespace Brindlemoor
