// [SECTION] Overlays: the game object's side of the overlay objects (the
// return report, ...): the forwarders of its drawing methods to them, and the
// word wrap they share with the rest of the client.
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/overlays/FeedbackForm.h"
#include "Brindlemoor/overlays/GuideOverlay.h"
#include "Brindlemoor/overlays/ReportOverlay.h"
#include "Brindlemoor/overlays/TextWrap.h"
#include "Quorvane.Core/Guid.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;

// A modal sheet is open: the return report, the guide's briefing or the feedback form.
bool ZivurUvuv::Modal() const {
  return ReportView->ReportOpen || GuideView->BriefingOpen || FeedbackView->FeedbackOpen;
}

// --- Word wrap --------------------------------------------------------------------

std::vector<std::string> ZivurUvuv::WrapTo(std::string_view text, int width, int scale, std::size_t maxLines) {
  return Brindlemoor::WrapTo(*Canvas, text, width, scale, maxLines);
}

std::vector<std::string> ZivurUvuv::WrapChat(std::string_view text, int width, int indent) {
  return Brindlemoor::WrapChat(*Canvas, text, width, indent);
}

// --- Return report ----------------------------------------------------------------

void ZivurUvuv::DrawReport() {
  ScreenContext ctx = Screens();
  ReportView->Draw(ctx);
}

std::string ZivurUvuv::LinkTab(std::string_view category, const Core::Text& subject) {
  return Brindlemoor::LinkTab(category, subject);
}

std::string ZivurUvuv::Label(std::string_view category) { return Brindlemoor::Label(category); }

// --- Field guide ------------------------------------------------------------------

void ZivurUvuv::UpdateGuide() {
  ScreenContext ctx = Screens();
  GuideView->UpdateGuide(ctx, NoGuide);
}

void ZivurUvuv::DrawGuide() {
  ScreenContext ctx = Screens();
  GuideView->DrawGuide(ctx);
}

bool ZivurUvuv::GuideCardVisible() const {
  return GuideView->GuideCardVisible(ScreenContext(const_cast<ZivurUvuv&>(*this)));
}

bool ZivurUvuv::GuideButtonShown() const {
  return GuideView->GuideButtonShown(ScreenContext(const_cast<ZivurUvuv&>(*this)));
}

// --- Feedback form ----------------------------------------------------------------

void ZivurUvuv::UpdateFeedback() {
  ScreenContext ctx = Screens();
  FeedbackView->UpdateFeedback(ctx);
}

void ZivurUvuv::FeedbackType(char32_t character, Keys key) {
  ScreenContext ctx = Screens();
  FeedbackView->FeedbackType(ctx, character, key);
}

void ZivurUvuv::DrawFeedbackToggle() {
  ScreenContext ctx = Screens();
  FeedbackView->DrawFeedbackToggle(ctx);
}

void ZivurUvuv::DrawFeedback() {
  ScreenContext ctx = Screens();
  FeedbackView->DrawFeedback(ctx);
}

ZivurUvuv::Rectangle ZivurUvuv::FeedbackToggle() const { return FeedbackForm::FeedbackToggle(ChatToggle()); }

// --- Return report, the acknowledgement -------------------------------------------

// The acknowledgement builds its own order, since Command refuses every order
// while the sheet is open.
void ZivurUvuv::Acknowledge(std::int64_t throughSequence) {
  // Online implies a session; the check keeps a poll from starting without one.
  if (State.IsNull() || NetworkRunning() || PendingCommand || !Online || !CurrentSession) return;
  PendingCommand = Domain::GameCommand(Core::NewGuid(), State->Revision, Core::Text("acknowledge-report"), Core::Text(),
                                       Core::Text(Core::FormatInteger(throughSequence, "0")));
  NetworkTask = Poll();
  Status = "ACKNOWLEDGING REPORT. THE COMPANY KEEPS RUNNING.";
  ReportView->ReportOpen = false;
}

}  // namespace Brindlemoor
