// [SECTION] Network: the stored session, the hand-off of a finished network
// task and the poll. The game API's HTTP client arrives with the poll and the
// order pipeline; until then a poll finds no server and the sign-in screen
// stays.
#include <algorithm>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/json/ClientJson.h"

namespace Brindlemoor {

void ZivurUvuv::ReadStoredSession() {
  if (!Host.Store) return;
  try {
    const std::optional<std::string> text = Host.Store->Read(Host.SessionFile);
    if (text) CurrentSession = ClientJson::Default().Session().Read(*text);
  } catch (const std::exception& e) {
    Status = "SESSION: " + std::string(e.what());
    CurrentSession.reset();
  }
}

bool ZivurUvuv::NetworkRunning() const {
  return NetworkTask.valid() && NetworkTask.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

std::optional<std::int64_t> ZivurUvuv::InstallHandOff() {
  try {
    NetworkTask.get();
  } catch (const std::exception& e) {
    // A task reports its failures through the slots; anything that still
    // escapes becomes the status line.
    PendingStatus = e.what();
  }
  if (PendingStatus) {
    Status = *PendingStatus;
    PendingStatus.reset();
  }
  if (ReceivedState) {
    State = ReceivedState;
    ReceivedState = nullptr;
    const auto& troops = State->Troops;
    const bool kept =
        std::any_of(troops.begin(), troops.end(), [&](const auto& troop) { return troop->Id() == SelectedId; });
    if (!kept) SelectedId = troops.begin() == troops.end() ? std::string() : std::string((*troops.begin())->Id());
    if (!ReportDecided) {
      ReportOpen = RequestedTab == "REPORT" || !SkipReport;
      ReportDecided = true;
    }
  }
  if (PendingWorld) {
    World = std::move(PendingWorld);
    PendingWorld.reset();
  }
  NextPoll = Now + (Online ? 0.5 : 3.0);
  std::optional<std::int64_t> tick = PendingServerTicks;
  PendingServerTicks.reset();
  return tick;
}

std::future<void> ZivurUvuv::Poll() {
  // No HTTP client yet: the poll completes at once without a reply.
  std::promise<void> done;
  done.set_value();
  return done.get_future();
}

}  // namespace Brindlemoor
