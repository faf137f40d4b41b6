// [SECTION] Sign-in: the screen shown while no company state is loaded. For
// now the backdrop, the wordmark, the tagline, the form's panel and the status
// line; the form itself comes with the sign-in requests.
#include "Brindlemoor/ZivurUvuv.h"

namespace Brindlemoor {

void ZivurUvuv::DrawWelcome() {
  PixelCanvas& c = *Canvas;
  DrawCampBackdrop();
  const Quorvane::Engine::Texture2D* wordmark =
      c.Art ? c.Art->Sprite("branding/brindlemoor-wordmark-v2.png", 250) : nullptr;
  if (wordmark != nullptr) {
    c.Sprite(wordmark, {680.0f, 296.0f}, 1.0f);
  } else {
    c.Text("BRINDLEMOOR", 680 - c.TextWidth("BRINDLEMOOR", 3, Accent) / 2, 150, Accent, 3);
  }
  const std::string_view tagline = "FOUND A COMPANY. PREPARE YOUR PEOPLE. HOLD THE ROAD.";
  c.Text(tagline, 680 - c.TextWidth(tagline, 2, Dim) / 2, 310, Dim, 2);
  c.Panel(160, 350, 1040, 430, true);
  c.TextWithin(Status, 200, 742, Offline ? Danger : Dim, 1, 900);
}

void ZivurUvuv::TextTyped(char32_t character, Keys key) {
  // The sign-in form takes typing once it exists; the chat input line when open.
  if (ChatTyping) ChatType(character, key);
}

}  // namespace Brindlemoor
