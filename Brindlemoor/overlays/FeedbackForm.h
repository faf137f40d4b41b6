#pragma once
// The feedback form: a short note from a signed-in player to the game's
// makers, posted to the company's "feedback" address
// (overlays/FeedbackForm.cpp). It holds the draft, the chosen category, the
// post in flight and its outcome line.
#include <cstddef>
#include <future>
#include <optional>
#include <string>

#include "Quorvane.Engine/Geometry.h"
#include "Quorvane.Engine/Input.h"

namespace Brindlemoor {

class ScreenContext;

class FeedbackForm {
 public:
  using Keys = Quorvane::Engine::Keys;
  using Rectangle = Quorvane::Engine::Rectangle;

  // Each frame (after chat, before the Escape handling) takes over a finished
  // post and handles Escape and Ctrl+Enter while open.
  void UpdateFeedback(ScreenContext& ctx);
  // Typing into the draft while the form is open (nothing while a post runs).
  void FeedbackType(ScreenContext& ctx, char32_t character, Keys key);
  // Posts the trimmed draft on the network pool; nothing when it is empty, a
  // post runs or there is no session.
  void SubmitFeedback(ScreenContext& ctx);
  // The FEEDBACK button of the command bar, drawn with the chat toggle.
  void DrawFeedbackToggle(ScreenContext& ctx);
  void DrawFeedback(ScreenContext& ctx);
  // The FEEDBACK button's place: left of the chat toggle.
  static Rectangle FeedbackToggle(const Rectangle& chatToggle);

  // Back asks the layer on top: open, and closing it.
  bool IsOpen() const { return FeedbackOpen; }
  void Close() { FeedbackOpen = false; }

  static constexpr std::size_t FeedbackLimit = 2000;  // UTF-16 code units
  static constexpr const char* FeedbackSentStatus = "FEEDBACK SENT. THANK YOU.";

  bool FeedbackOpen = false;
  std::string FeedbackText;
  std::string FeedbackCategory = "bug";
  std::string FeedbackScreen;
  std::optional<std::string> FeedbackNotice;
  bool FeedbackSent = false;
  std::future<void> FeedbackTask;  // not valid: none
  // Hand-off slots: written by the post, taken over once FeedbackTask is ready.
  std::optional<std::string> FeedbackResult;
  bool FeedbackOk = false;
};

}  // namespace Brindlemoor
