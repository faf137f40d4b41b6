// [SECTION] Update gate: while the self-updater has not found this copy
// current, the gate holds the frame and the update screen is all that is
// drawn. The camp backdrop is shared with the sign-in screen.
//
// Keys at the gate (none while a text field owns the keyboard):
//   state        Esc    Enter
//   Checking     quit   -
//   Downloading  quit   -
//   Verifying    -      -
//   Restarting   -      -       (the game exits 0.6 s after the state was first seen; not a preview)
//   Failed       quit   try again
//
// The screen: backdrop, wordmark; Checking shows only a dotted "Checking for
// updates…" line, after 0.4 s (a quick check never flashes it). Every other
// state: a panel with heading, title, right-hand figures, the four steps, then
// either the failure text and buttons (lower block at 620) or the road,
// percentage and progress line (lower block at 580); a divider, the build's
// notes, "WHILE YOU WAIT", and the footer.
#include <algorithm>
#include <cmath>

#include "Brindlemoor/UpdateTexts.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;

namespace {

// The lines of a wrap joined into one text.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace

// --- The gate ---------------------------------------------------------------------

bool ZivurUvuv::UpdateGate() {
  if (!Updater || Updater->State == ClientUpdater::UpToDate) return false;
  ClientUpdater& updater = *Updater;
  updater.Sample(Now);
  const int state = updater.State;
  if (state == ClientUpdater::Restarting && !updater.IsPreview && Now - updater.StateSince >= 0.6) RequestExit();
  if (updater.CanQuit() && !Canvas->Typing && Canvas->KeyPressed(Keys::Escape)) RequestExit();
  if (state != ClientUpdater::Failed) return true;
  if (!Canvas->Typing && Canvas->KeyPressed(Keys::Enter)) updater.Start();
  return true;
}

bool ZivurUvuv::UpdateScreenShown() const { return Updater && Updater->State != ClientUpdater::UpToDate; }

// --- The screen ---------------------------------------------------------------------

void ZivurUvuv::DrawUpdate(ClientUpdater& updater) {
  PixelCanvas& c = *Canvas;
  DrawCampBackdrop();
  const Quorvane::Engine::Texture2D* wordmark =
      c.Art ? c.Art->Sprite("branding/brindlemoor-wordmark-v2.png", 182) : nullptr;
  if (wordmark != nullptr) {
    c.Sprite(wordmark, {680.0f, 222.0f}, 1.0f);
  } else {
    c.Text("BRINDLEMOOR", 680 - c.TextWidth("BRINDLEMOOR", 3, Accent) / 2, 140, Accent, 3);
  }

  const int state = updater.State;
  const bool failed = state == ClientUpdater::Failed;
  const std::optional<Manifest> latest = updater.Latest();
  const std::string title = updater.Title();

  if (state == ClientUpdater::Checking) {
    if (!updater.IsPreview && Now - updater.StateSince < 0.4) return;
    const std::string_view text = "Checking for updates\xE2\x80\xA6";
    const int w = c.TextWidth(text, 2, Dim);
    const int x0 = 680 - (w + 28) / 2;
    const std::int64_t lit = Core::SaturateCast<std::int64_t>(std::floor(Now * 3)) % 3;
    for (int i = 0; i < 3; ++i) c.Fill(x0 + 7 * i, 320, 4, 4, i == lit ? Accent : Accent * 0.3f);
    c.Text(text, x0 + 28, 314, Dim, 2);
    return;
  }

  c.Panel(250, 248, 860, 560, true);
  if (failed) {
    c.Text("UPDATE NEEDED", 298, 282, Danger, 1);
  } else {
    const bool versioned = latest && !latest->Version.IsNull();
    c.Text(versioned ? "UPDATE " + static_cast<const std::string&>(latest->Version) : std::string("UPDATE"), 298, 282,
           Accent, 1);
  }
  c.TextWithin(title, 298, 310, failed ? Danger : Ink, 3, 560);

  if (failed && updater.FailedStage == ClientUpdater::Checking) {
    RightText("Your copy is out of date", 282, Ink, 2);
    RightText("or the check couldn't finish", 306, Dim, 2);
  } else if (latest) {
    RightText(Megabytes(static_cast<double>(latest->Size)) + " MB", 282, Ink, 2);
    if (updater.CurrentVersion && !latest->Version.IsNull()) {
      RightText(*updater.CurrentVersion + " to " + static_cast<const std::string&>(latest->Version), 306, Dim, 2);
    }
  }

  DrawUpdateSteps(updater, 298, 380, 764);

  int g = 0;
  if (failed) {
    c.Text(JoinLines(WrapWidth(updater.Detail(), 764, 2)), 298, 474, Dim, 2);
    if (c.Button("TRY AGAIN", 298, 548, 240, 44, true, false, false, true)) updater.Start();
    if (c.Button("QUIT", 554, 548, 180, 44, true)) RequestExit();
    g = 620;
  } else {
    double fraction = 1;
    if (state == ClientUpdater::Downloading) {
      const std::int64_t total = updater.Total;
      fraction =
          total <= 0 ? 0 : std::clamp(static_cast<double>(updater.Received) / static_cast<double>(total), 0.0, 1.0);
    }
    DrawRoad(298, 494, 680, fraction, state == ClientUpdater::Restarting, state == ClientUpdater::Downloading);
    c.Text(Core::Format(fraction * 100, "0") + "%", 1010, 494, Ink, 2);
    std::string line;
    if (state == ClientUpdater::Downloading) {
      line = DownloadStats(updater);
    } else if (state == ClientUpdater::Verifying) {
      line = "Matching the SHA-256  \xC2\xB7  swapping in the new exe";
    } else {
      line = "You'll be back at sign-in in a moment";
    }
    c.Text(line, 298, 534, Dim, 2);
    g = 580;
  }

  c.Fill(298, g, 764, 1, Ink * 0.12f);
  std::vector<std::string> notes;
  if (latest) {
    const std::size_t shown = failed ? 2 : 4;
    for (const auto& note : latest->Notes) {
      if (notes.size() == shown) break;
      notes.push_back(note);
    }
  }
  if (!notes.empty()) {
    c.Text("IN THIS BUILD", 298, g + 24, Accent, 1);
    for (int i = 0; i < static_cast<int>(notes.size()); ++i) {
      c.Fill(300, g + 57 + 30 * i, 5, 5, Accent);
      c.TextWithin(notes[static_cast<std::size_t>(i)], 316, g + 52 + 30 * i, Ink, 2, 440);
    }
    c.Fill(754, g + 24, 1, 120, Ink * 0.12f);
  }
  const int x = notes.empty() ? 298 : 778;
  c.Text("WHILE YOU WAIT", x, g + 24, Accent, 1);
  c.Text(JoinLines(WrapWidth("Your company keeps holding the road while this window is closed. World time pauses only "
                             "when the server stops.",
                             1062 - x, 2)),
         x, g + 52, Dim, 2);

  c.Text(failed ? "Play stays locked until this copy matches the current build."
                : "Play unlocks as soon as this copy matches the current build.",
         298, 770, Dim * 0.8f, 1);
  if (updater.CanQuit()) {
    RightText(failed ? "Enter  try again   \xC2\xB7   Esc  quit" : "Esc  quit", 770, Dim * 0.8f, 1);
  }
}

void ZivurUvuv::RightText(std::string_view text, int y, Color color, int scale) {
  Canvas->Text(text, 1062 - Canvas->TextWidth(text, scale, color), y, color, scale);
}

std::string ZivurUvuv::DownloadStats(const ClientUpdater& updater) { return Brindlemoor::DownloadStats(updater); }

// CHECK, DOWNLOAD, VERIFY, RESTART on a track: steps before the current one
// Good, the current one Accent with a halo (Danger without one when failed),
// later ones Dim x 0.55 with a Shade box.
void ZivurUvuv::DrawUpdateSteps(const ClientUpdater& updater, int x, int y, int width) {
  PixelCanvas& c = *Canvas;
  const int state = updater.State;
  const bool failed = state == ClientUpdater::Failed;
  const int shown = failed ? static_cast<int>(updater.FailedStage) : state;
  const int e = shown == ClientUpdater::Downloading  ? 1
                : shown == ClientUpdater::Verifying  ? 2
                : shown == ClientUpdater::Restarting ? 3
                                                     : 0;
  const int length = width - 16;
  if (length > 0) c.Fill(x + 8, y + 7, length, 2, Ink * 0.12f);
  if (e > 0 && e * length / 3 > 0) c.Fill(x + 8, y + 7, e * length / 3, 2, Good);
  static const char* const labels[4] = {"CHECK", "DOWNLOAD", "VERIFY", "RESTART"};
  for (int i = 0; i < 4; ++i) {
    const int cx = x + length * i / 3 + 8;
    const Color color = i < e ? Good : i == e ? (failed ? Danger : Accent) : Dim * 0.55f;
    if (i == e && !failed) c.Fill(cx - 12, y - 4, 24, 24, Accent * 0.18f);
    c.Fill(cx - 8, y, 16, 16, i > e ? Shade : color);
    c.Border(cx - 8, y, 16, 16, color);
    const int w = c.TextWidth(labels[i], 1, color);
    const int lx = i == 0 ? x : i == 3 ? x + width - w : cx - w / 2;
    c.Text(labels[i], lx, y + 28, color, 1);
  }
}

// The road bed, the stretch already travelled with its road marks, and the
// supply runner at its head (walking while a download runs).
void ZivurUvuv::DrawRoad(int x, int y, int width, double fraction, bool restarting, bool walking) {
  PixelCanvas& c = *Canvas;
  if (width > 0) {
    c.Fill(x, y, width, 24, Color(10, 13, 15));
    c.Border(x, y, width, 24, Accent * 0.35f);
  }
  const int m = Core::SaturateCast<int>(Core::RoundHalfEven((width - 4) * fraction));
  const Color top = restarting ? Color(147, 182, 162) : Color(167, 131, 90);
  const Color body = restarting ? Color(95, 141, 118) : Color(110, 82, 54);
  const int u = x + m + 2;
  if (m > 0) {
    c.Fill(x + 2, y + 2, m, 10, top);
    c.Fill(x + 2, y + 12, m, 10, body);
    for (int k = 0; x + 24 + 26 * k < u; ++k) c.Fill(x + 24 + 26 * k, y + 2, 4, 20, Color(0, 0, 0) * 0.13f);
  }
  if (!c.Art) return;
  const std::string frame = walking
                                ? "troops-animated/supply-runner/e/walk-0" +
                                      Core::ToText(Core::SaturateCast<std::int64_t>(std::floor(Now * 8)) % 4) + ".png"
                                : std::string("troops-animated/supply-runner/e/idle-00.png");
  const Quorvane::Engine::Texture2D* texture = c.Art->Canvas(frame, 136);
  if (texture == nullptr) return;
  c.Shadow({static_cast<float>(u + 2), static_cast<float>(y)}, 48, 10, 0.45f);
  const int left = Core::SaturateCast<int>(Core::RoundHalfEven(u - 77.73415));
  const int topY = Core::SaturateCast<int>(Core::RoundHalfEven(y + 1 - 113.05521));
  c.Draw(texture, Rectangle{left, topY, texture->Width(), texture->Height()});
}

// The field of zone 0 with its front layer, then 215 bands of a dark veil,
// darkest at the top (0.95) and lightest at y 473 (0.5).
void ZivurUvuv::DrawCampBackdrop() {
  PixelCanvas& c = *Canvas;
  c.Offset = ContentOffset;
  DrawBattlefield(0, false, true);
  c.Offset = {0, 0};
  for (int y = 0; y <= 856; y += 4) {
    const double factor = std::abs(y - 473) / 473.0 * 0.45 + 0.5;
    c.Fill(0, y, 1360, 4, Color(6, 8, 10) * static_cast<float>(factor));
  }
}

}  // namespace Brindlemoor
