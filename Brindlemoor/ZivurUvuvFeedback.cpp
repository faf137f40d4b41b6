// [SECTION] Feedback form.
#include "Brindlemoor/ZivurUvuv.h"

namespace Brindlemoor {

void ZivurUvuv::UpdateFeedback() {}

void ZivurUvuv::DrawFeedback() {
  if (!FeedbackOpen) return;
  Canvas->Panel(FeedbackPanel.X, FeedbackPanel.Y, FeedbackPanel.Width, FeedbackPanel.Height, true);
  // The title sits 28 in from the panel's top left corner, so it follows FeedbackPanel when that
  // moves.
  Canvas->Text("FEEDBACK", FeedbackPanel.X + 28, FeedbackPanel.Y + 28, Accent, 3);
}

}  // namespace Brindlemoor
