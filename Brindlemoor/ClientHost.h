#pragma once
// The options and factories that start-up hands to the game object. A plain
// object with settable members; the defaults are the constructor's. Start-up
// fills it before ZivurUvuv is constructed and nothing changes it afterwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Brindlemoor/ChatSocket.h"
#include "Brindlemoor/IClientStore.h"
#include "Quorvane.Engine/IAssetSource.h"

namespace Brindlemoor {

struct ClientHost {
  // The store of the session folder; none until start-up sets it.
  std::shared_ptr<IClientStore> Store;
  // The session file's name inside the store.
  std::string SessionFile = "session.json";
  // Called when content loads; gives the art folder's source, or none (an empty
  // function or a null result), and the canvas then runs without art.
  std::function<std::shared_ptr<const Quorvane::Engine::IAssetSource>()> ArtSource;
  // Colours the window frame: (window title, caption, caption text, border), the
  // colours packed with red in the lowest byte (Color::PackedValue()).
  std::function<void(const std::string& title, std::uint32_t caption, std::uint32_t text, std::uint32_t border)>
      ApplyWindowChrome = [](const std::string&, std::uint32_t, std::uint32_t, std::uint32_t) {};
  // The host's default server address; unset in this build.
  std::optional<std::string> DefaultServer;
  // Connects the chat's WebSocket (address, cancellation); blocking, called on
  // a pool task. The default is the Beast client with a 30 s keep-alive.
  ChatSocketConnector ConnectSocket = ConnectChatSocket;
  // The art library decodes on the thread pool.
  bool BackgroundArt = true;
  // ZivurUvuv creates the self-updater only when set.
  bool AllowUpdates = false;
};

}  // namespace Brindlemoor
