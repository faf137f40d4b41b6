// [SECTION] Chat: the game object's side of the nation chat. The chat itself
// (connection, log, typing, panel) is the ChatOverlay object
// (overlays/ChatOverlay.h); these forward to it with the game's context.
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/overlays/ChatOverlay.h"

#include <utility>

namespace Brindlemoor {

void ZivurUvuv::UpdateChat() {
  ScreenContext ctx = Screens();
  Chat->UpdateChat(ctx);
}

void ZivurUvuv::StartChat(const Session& session) { Chat->StartChat(Screens(), session); }

void ZivurUvuv::StopChat(bool clear) { Chat->StopChat(clear); }

std::shared_future<void> ZivurUvuv::RunChat(const std::string& address, const Session& session,
                                            std::shared_ptr<ChatCancellation> cancellation) {
  return Chat->RunChat(Host.ConnectSocket, address, session, std::move(cancellation));
}

void ZivurUvuv::Receive(const ChatFrame& frame) { Chat->Receive(Screens(), frame); }

void ZivurUvuv::SubmitChat() { Chat->SubmitChat(); }

bool ZivurUvuv::LocalChatCommand(const std::string& text) { return Chat->LocalChatCommand(text); }

void ZivurUvuv::Mute(const std::string& sender, const std::string& name) { Chat->Mute(sender, name); }

void ZivurUvuv::ChatNote(const std::string& kind, const std::string& text) { Chat->ChatNote(kind, text); }

void ZivurUvuv::ChatType(char32_t character, Keys key) { Chat->ChatType(Screens(), character, key); }

void ZivurUvuv::OpenChat(bool typing) { Chat->OpenChat(Screens(), typing); }

// The toggle and the panel, then the FEEDBACK button beside the toggle.
void ZivurUvuv::DrawChat() {
  ScreenContext ctx = Screens();
  Chat->DrawChat(ctx);
  DrawFeedbackToggle();
}

void ZivurUvuv::DrawChatPanel() {
  ScreenContext ctx = Screens();
  Chat->DrawChatPanel(ctx);
}

bool ZivurUvuv::ChatCovers(Point p) const { return Chat->ChatCovers(ScreenContext(const_cast<ZivurUvuv&>(*this)), p); }

ZivurUvuv::Rectangle ZivurUvuv::ChatToggle() const {
  return Chat->ChatToggle(ScreenContext(const_cast<ZivurUvuv&>(*this)));
}

}  // namespace Brindlemoor
