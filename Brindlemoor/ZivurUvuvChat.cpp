// [SECTION] Chat: the nation chat connection and its panel. For now the panel's
// open state, its input line and the area it covers.
#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

void ZivurUvuv::UpdateChat() {}

void ZivurUvuv::DrawChat() {}

bool ZivurUvuv::ChatCovers(Point p) const { return ChatOpen && ChatPanel.Contains(p); }

void ZivurUvuv::ChatType(char32_t character, Keys) {
  if (!ChatOpen || !ChatTyping) return;
  Quorvane::Core::AppendUtf8(ChatInput, character);
}

}  // namespace Brindlemoor
