// The feedback form: a short note from a signed-in player to the game's
// makers, posted to the company's "feedback" address.
//
//   closed ---FEEDBACK---> open, editing ---SEND / Ctrl+Enter---> open, sending
//     ^                       |  Escape, CANCEL: closed, draft kept     |
//     |                       v                                         |
//     +---------- 2xx: draft cleared, "FEEDBACK SENT. THANK YOU." <-----+
//                 any other outcome: open, draft kept, the outcome line
//
// The post runs on the network pool and writes only FeedbackOk and
// FeedbackResult; UpdateFeedback takes them over once it sees the task done.
// The draft is at most FeedbackLimit UTF-16 code units; a character that would
// not fit whole (a surrogate pair at 1999) is refused, never half kept.
#include "Brindlemoor/overlays/FeedbackForm.h"

#include <algorithm>
#include <cmath>

#include "Brindlemoor/HttpClient.h"
#include "Brindlemoor/Navigation.h"
#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/SignInTexts.h"
#include "Brindlemoor/ZivurUvuvConstants.h"
#include "Brindlemoor/json/FeedbackPayload.h"
#include "Brindlemoor/json/JsonContract.h"
#include "Brindlemoor/overlays/TextWrap.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
using C = ZivurUvuvConstants;
using Color = Quorvane::Engine::Color;
using PixelCanvas = Quorvane::Engine::PixelCanvas;
using Keys = Quorvane::Engine::Keys;

namespace {

// Bytes of the last UTF-8 character of s (0 for an empty text).
std::size_t LastCharacter(const std::string& s) {
  // Continuation bytes have the form 10xxxxxx, so the walk back stops at the first byte that is
  // not one. For "a€" (61 E2 82 AC) it stops at E2 and returns 3; an empty text skips the loop and
  // returns 0.
  std::size_t at = s.size();
  while (at > 0) {
    --at;
    if ((static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) break;
  }
  return s.size() - at;
}

// char.IsControl: the C0 and C1 control characters and DEL.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// An id that matches nothing falls back to the last category, so the list must not be empty.
const FeedbackCategory& CategoryOf(const std::string& id) {
  const auto& categories = C::FeedbackCategories();
  const auto at =
      std::find_if(categories.begin(), categories.end(), [&](const FeedbackCategory& c) { return c.Id == id; });
  return at != categories.end() ? *at : categories.back();
}

}  // namespace

// The button is 120 wide and starts 128 left of the chat toggle, which leaves a gap of 8: with the
// toggle at 1000 it covers 872 to 992.
FeedbackForm::Rectangle FeedbackForm::FeedbackToggle(const Rectangle& chat) {
  return {chat.X - 128, chat.Y, 120, chat.Height};
}

// --- Frame step ---------------------------------------------------------------

void FeedbackForm::UpdateFeedback(ScreenContext& ctx) {
  // Polls without blocking the frame. This runs before the checks below, so a finished post is
  // taken over even when the form was closed or the player signed out meanwhile.
  if (FeedbackTask.valid() && FeedbackTask.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    try {
      // A ready future orders the task's writes to the hand-off slots before the reads below; get
      // also rethrows what the task's own catch did not handle.
      FeedbackTask.get();
    } catch (const std::exception& e) {
      // The pool refused the task (it is shutting down): nothing was sent.
      FeedbackOk = false;
      FeedbackResult = "Not sent: " + std::string(e.what()) + " Your text is kept.";
    }
    // An invalid future is how the rest of the form knows that nothing is in flight, so typing and
    // sending work again from here.
    FeedbackTask = {};
    FeedbackNotice = FeedbackResult;
    FeedbackSent = FeedbackOk;
    if (FeedbackOk) {
      FeedbackText.clear();
      FeedbackOpen = false;
      ctx.SetStatus(FeedbackSentStatus);
    }
  }
  // Losing the session or the company state closes the form but leaves the draft in place.
  if (!ctx.SignedIn() || ctx.State().IsNull()) {
    FeedbackOpen = false;
    return;
  }
  // A successful post has just closed the form above, so in that frame the form claims no keys.
  if (!FeedbackOpen || !ctx.HasCanvas()) return;
  PixelCanvas& c = ctx.Canvas();
  if (c.KeyPressed(Keys::Escape)) {
    FeedbackOpen = false;
  } else if (c.KeyPressed(Keys::Enter)) {
    // Read straight from the keyboard: Held answers nothing while typing.
    const bool ctrl = c.Keyboard.IsKeyDown(Keys::LeftControl) || c.Keyboard.IsKeyDown(Keys::RightControl) ||
                      c.ScriptHeld.contains(Keys::LeftControl) || c.ScriptHeld.contains(Keys::RightControl);
    if (ctrl) SubmitFeedback(ctx);
  }
  // The keys belong to the form this frame, the Escape that closed it too.
  c.Typing = true;
}

// --- Typing ---------------------------------------------------------------------

void FeedbackForm::FeedbackType(ScreenContext& ctx, char32_t character, Keys key) {
  // The draft is frozen while a post is in flight: success clears the whole text, so characters
  // added meanwhile would be lost unsent.
  if (FeedbackTask.valid()) return;
  const bool ctrl =
      ctx.HasCanvas() &&
      (ctx.Canvas().Keyboard.IsKeyDown(Keys::LeftControl) || ctx.Canvas().Keyboard.IsKeyDown(Keys::RightControl) ||
       ctx.Canvas().ScriptHeld.contains(Keys::LeftControl) || ctx.Canvas().ScriptHeld.contains(Keys::RightControl));
  const bool backspace = key == Keys::Back || character == 8;
  // Either a DEL character or Ctrl with backspace empties the draft. This must come before the
  // plain backspace case, which would otherwise take the key and remove one character.
  if (character == 127 || (ctrl && backspace)) {
    FeedbackText.clear();
    return;
  }
  if (backspace) {
    // A UTF-8 character is a whole code point: an emoji's pair goes at once.
    FeedbackText.resize(FeedbackText.size() - LastCharacter(FeedbackText));
    return;
  }
  // The draft is stored as UTF-8 but limited in UTF-16 code units, so its byte size cannot be
  // compared with FeedbackLimit.
  const std::size_t length = Core::Utf16Length(FeedbackText);
  if (key == Keys::Enter || character == '\n' || character == '\r') {
    // Ctrl+Enter adds no line feed because UpdateFeedback sends on it. A carriage return is stored
    // as a line feed, the one separator DrawFeedback splits at.
    if (!ctrl && length < FeedbackLimit) FeedbackText.push_back('\n');
    return;
  }
  // Has to follow the Enter and backspace cases, whose characters are control characters too.
  if (IsControl(character) || character == '\t') return;
  // Code points from U+10000 up take two units: an emoji on a draft of 1998 gives 2000 and is
  // accepted.
  const std::size_t units = character >= 0x10000 ? 2 : 1;
  if (length + units > FeedbackLimit) return;
  Core::AppendUtf8(FeedbackText, character);
}

// --- Sending --------------------------------------------------------------------

void FeedbackForm::SubmitFeedback(ScreenContext& ctx) {
  const std::string message = Core::Trim(FeedbackText);
  // Both Ctrl+Enter and the SEND button end up here. Refusing while a task is valid also keeps two
  // posts from writing the same hand-off slots.
  if (message.empty() || FeedbackTask.valid() || !ctx.SignedIn()) return;
  const FeedbackPayload payload(Core::Text(message), Core::Text(FeedbackCategory), Core::Text(FeedbackScreen),
                                ctx.ClientVersion());
  const std::string path = "api/companies/" + EscapePathSegment(std::string(ctx.CompanyId().Get())) + "/feedback";
  const std::string body = JsonWrite(payload);
  // Removes the previous outcome line so it does not stand beside the new post while that is
  // running.
  FeedbackNotice.reset();
  // The task holds its own copies of the context, path and body, but reaches the result slots
  // through this, so the form must outlive the post.
  FeedbackTask = ctx.RunNetwork([this, ctx, path, body] {
    try {
      HttpRequest request;
      request.Method = "POST";
      request.Path = path;
      request.Body = body;
      const HttpResponse reply = ctx.SendHttp(request);
      FeedbackOk = reply.IsSuccess();
      if (FeedbackOk) {
        FeedbackResult = "Sent. Thank you!";
      } else if (reply.Status == 429) {
        FeedbackResult = "You've sent several notes just now. Wait a few minutes and try again; your text is kept.";
      } else if (reply.Status == 401) {
        FeedbackResult = "Your session has expired. Sign in again to send feedback.";
      } else {
        FeedbackResult = ErrorMessage(reply.Body, reply.Status);
      }
    } catch (const std::exception& e) {
      // Catching here turns a failed request into an ordinary outcome with its own text, and the
      // future completes normally.
      FeedbackOk = false;
      FeedbackResult = "Not sent: " + std::string(e.what()) + " Your text is kept.";
    }
  });
}

// --- Drawing --------------------------------------------------------------------

void FeedbackForm::DrawFeedbackToggle(ScreenContext& ctx) {
  PixelCanvas& c = ctx.Canvas();
  c.Offset = {0, 0};
  // Under a modal layer the button is still drawn but takes no input; the flag is set back to true
  // at the end for whatever is drawn next.
  c.Interactive = !ctx.Modal();
  const Rectangle r = FeedbackToggle(ctx.ChatToggle());
  if (c.Button("FEEDBACK", r.X, r.Y, r.Width, r.Height, true, FeedbackOpen)) {
    FeedbackOpen = true;
    // Noted at opening, so the post names the tab the player came from.
    FeedbackScreen = std::string(TabText(ctx.Tab()));
    // A thank-you line from the last post is dropped on reopening, while a failure line stays with
    // the draft it concerns.
    if (FeedbackSent) FeedbackNotice.reset();
    ctx.MenuOpen() = false;
    ctx.ChatTyping() = false;
  }
  ctx.Tip(r,
          std::string("Playtest: tell the developers about a bug, an idea or anything that felt off. Your company and "
                      "where you are in the game are attached."));
  c.Interactive = true;
}

// Drawing and click handling happen in the same pass: the tabs and buttons report a press as they
// are drawn and change the form's state at once.
void FeedbackForm::DrawFeedback(ScreenContext& ctx) {
  if (!FeedbackOpen || ctx.State().IsNull()) return;
  PixelCanvas& c = ctx.Canvas();
  c.Offset = {0, 0};
  c.Interactive = true;
  const int X = C::FeedbackPanel.X;
  const int Y = C::FeedbackPanel.Y;
  const int W = C::FeedbackPanel.Width;
  const int H = C::FeedbackPanel.Height;
  const int x0 = X + 24;
  const int w = W - 48;
  // Read once at the top, so a post started by SEND below shows as sending from the next frame.
  const bool sending = FeedbackTask.valid();

  c.Fill(0, 0, 1360, 860, Color(6, 10, 12, 190));
  c.Panel(X, Y, W, H, true);
  c.Text("PLAYTEST FEEDBACK", x0, Y + 20, C::Accent, 1);
  c.TextWithin("Goes straight to the developers. Your company, zone, wave and the screen you're on are attached.", x0,
               Y + 42, C::Dim, 1, w);

  const auto& categories = C::FeedbackCategories();
  // Four tabs and three gaps of 8 fill the width: w = 600 gives tabs of 144 at offsets 0, 152, 304
  // and 456. A fifth category would start beyond the right edge.
  const int t = (w - 24) / 4;
  for (std::size_t i = 0; i < categories.size(); ++i) {
    if (c.Tab(categories[i].Label, x0 + (t + 8) * static_cast<int>(i), Y + 68, t, 30,
              categories[i].Id == FeedbackCategory)) {
      // Still possible during a post, whose payload already has its own category; the change
      // counts for the next one.
      FeedbackCategory = categories[i].Id;
    }
  }

  const Rectangle box{x0, Y + 110, w, 226};
  c.Fill(box.X, box.Y, box.Width, box.Height, Color(8, 10, 12, 240));
  c.Border(box.X, box.Y, box.Width, box.Height, C::Accent * 0.8f);
  // Uses the height of the box above, 226, and must change with it: 206 / 18 gives 11 rows.
  constexpr int visible = (226 - 20) / 18;
  if (FeedbackText.empty()) {
    c.TextWithin(CategoryOf(FeedbackCategory).Placeholder, x0 + 12, Y + 122, C::Dim * 0.8f, 1, w - 24);
  }
  // Display lines: paragraphs at the line feeds, each wrapped to the box.
  std::vector<std::string> lines;
  // Each pass adds at least one line, so lines is not empty afterwards and lines.back() below is
  // valid even for an empty draft. "a\n" gives "a" and an empty line, which puts the caret on the
  // new row.
  std::size_t start = 0;
  while (true) {
    const std::size_t end = FeedbackText.find('\n', start);
    const std::string_view paragraph =
        std::string_view(FeedbackText).substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (paragraph.empty()) {
      lines.emplace_back();
    } else {
      // The wrap width is 4 less than the inner width of w - 24, which leaves room for the caret
      // after a full line.
      auto wrapped = WrapChat(c, paragraph, w - 28, 0);
      if (wrapped.empty()) wrapped.emplace_back();
      lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const int n = static_cast<int>(lines.size());
  const int first = std::max(0, n - visible);
  for (int i = first; i < n; ++i) {
    c.Text(lines[static_cast<std::size_t>(i)], x0 + 12, Y + 122 + 18 * (i - first), C::Ink, 1);
  }
  // The caret shows while the fraction of the clock is below 0.55, for example at 12.30 but not at
  // 12.70, and is hidden during a post.
  if (!sending && ctx.Now() - std::floor(ctx.Now()) < 0.55) {
    const int caretX = x0 + 13 + c.TextWidth(lines.back(), 1, C::Ink);
    c.Fill(caretX, Y + 119 + 18 * std::max(0, n - first - 1), 2, 16, C::Accent);
  }

  const std::size_t length = Core::Utf16Length(FeedbackText);
  const std::string counter =
      Core::ToText(static_cast<std::int64_t>(length)) + "/" + Core::ToText(static_cast<std::int64_t>(FeedbackLimit));
  // The colour changes on reaching the limit, since FeedbackType does not let the draft go past
  // it.
  const Color counterColor = length >= FeedbackLimit ? C::Danger : C::Dim;
  const int counterY = Y + 110 + 226 + 8;
  c.Text(counter, x0 + w - c.TextWidth(counter, 1, counterColor), counterY, counterColor, 1);
  c.Text("Enter: new line     Ctrl+Enter: send     Esc: close (draft kept)", x0, counterY, C::Dim * 0.75f, 1);

  if (FeedbackNotice) c.TextWithin(*FeedbackNotice, x0, Y + H - 74, FeedbackSent ? C::Good : C::Danger, 1, w);

  // Tests the trimmed text as SubmitFeedback does, so a draft of blanks leaves SEND disabled.
  const bool ready = !Core::Trim(FeedbackText).empty() && !sending;
  if (c.Button(sending ? "SENDING..." : "SEND", X + W - 184, Y + H - 52, 160, 36, ready, false, false, true)) {
    SubmitFeedback(ctx);
  }
  // Disabled during a post, though Escape still closes the form then; the post carries on and
  // UpdateFeedback collects its outcome.
  if (c.Button("CANCEL", X + W - 316, Y + H - 52, 120, 36, !sending)) FeedbackOpen = false;
}

}  // namespace Brindlemoor
