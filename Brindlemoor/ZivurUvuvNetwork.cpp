// [SECTION] Network: orders, the poll cycle, the hand-off of a finished network
// task, logout and the stored session.
//
// One network task at a time (a poll, or sign-in then its first poll) runs on
// NetworkPool. StartNetworkTask copies what the task needs into NetCycle on
// the main thread; the task writes only NetCycle and the hand-off slots; Update
// sees the task's future ready and InstallHandOff applies both. A task begun
// before a logout (SessionEpoch moved on) installs nothing.
//
// Poll cycle, one request after the other:
//   order    POST api/companies/{id}/commands   401 -> session expired, end
//                                               408, 429, 5xx -> fail, order kept
//                                               other, result -> message, order done
//                                               other 4xx, no result -> order done, said so
//   company  GET api/companies/{id}             401 -> session expired, end; 304 -> kept
//   world    GET api/world                      304 -> kept
//   notice   RECONNECTED after a failure, CONNECTED after CONNECTING
// Any failure: Offline, "OFFLINE: " + message; state, world and order survive.
#include <algorithm>
#include <cctype>
#include <limits>

#include "Brindlemoor/ReplyHeaders.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/json/ClientJson.h"
#include "Brindlemoor/json/JsonError.h"
#include "Brindlemoor/overlays/FeedbackForm.h"
#include "Brindlemoor/overlays/GuideOverlay.h"
#include "Brindlemoor/overlays/ReportOverlay.h"
#include "Quorvane.Core/Guid.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

namespace {

constexpr const char* BusyText = "Server busy or unavailable; retrying the same command.";
constexpr const char* ExpiredText = "SESSION EXPIRED. SIGN IN TO RECONNECT TO YOUR COMPANY.";
constexpr const char* ConnectedText = "CONNECTED. ORDERS RUN ON THE SERVER; CLOSE THE CLIENT WITHOUT PAUSING DEFENSE.";
constexpr const char* ReconnectedText = "RECONNECTED. AUTHORITATIVE COMPANY STATE RESTORED.";

std::string StatusDigits(int status) { return Quorvane::Core::FormatInteger(status, "0"); }

}  // namespace

// --- Orders -------------------------------------------------------------------

void ZivurUvuv::Command(std::string_view type, Quorvane::Core::Text targetId, Quorvane::Core::Text value) {
  if (State.IsNull() || PendingCommand || !Online || ReportView->ReportOpen) return;
  PendingCommand =
      Quorvane::Domain::GameCommand(Quorvane::Core::NewGuid(), State->Revision, Quorvane::Core::Text(std::string(type)),
                                    std::move(targetId), std::move(value));
  if (!NetworkRunning()) NetworkTask = Poll();
  Status = "SUBMITTING ORDER...";
}

// --- The network task -----------------------------------------------------------

void ZivurUvuv::CreateHttp() {
  Http = std::make_unique<HttpClient>(HttpBase, 5.0);
  NetworkPool = std::make_unique<HttpTaskPool>(2);
}

void ZivurUvuv::StopNetwork() {
  // Ends the running exchange (curl checks the flag while it waits) and waits
  // for the task, which touches this object's members.
  if (Http) Http->Cancel();
  if (NetworkPool) NetworkPool->Join();
}

bool ZivurUvuv::NetworkRunning() const {
  return NetworkTask.valid() && NetworkTask.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

std::future<void> ZivurUvuv::StartNetworkTask(std::function<void()> work) {
  NetCycle = NetworkCycle{};
  NetCycle.Epoch = SessionEpoch;
  NetCycle.Command = PendingCommand;
  NetCycle.CompanyETag = CompanyETag;
  NetCycle.WorldETag = WorldETag;
  NetCycle.WasOffline = Offline;
  NetCycle.Offline = Offline;
  NetCycle.Connecting = Status.rfind("CONNECTING", 0) == 0;
  if (!NetworkPool) CreateHttp();
  return NetworkPool->Run(std::move(work));
}

std::future<void> ZivurUvuv::Poll() {
  return StartNetworkTask([this, session = *CurrentSession] { PollCycle(session); });
}

HttpResponse ZivurUvuv::Conditional(const std::string& path, const std::optional<std::string>& tag) {
  HttpRequest request;
  request.Path = path;
  if (tag) request.Headers.emplace_back("If-None-Match", *tag);
  return Http->Send(request);
}

std::optional<std::int64_t> ZivurUvuv::ServerTicks(const HttpResponse& reply) {
  return Brindlemoor::ServerTicks(reply);
}

void ZivurUvuv::PollCycle(const Session& session) {
  NetworkCycle& cycle = NetCycle;
  const ClientJson& json = ClientJson::Default();
  const std::string companyPath = "api/companies/" + EscapePathSegment(std::string(session.CompanyId.Get()));
  try {
    // 1. The order.
    if (cycle.Command) {
      HttpRequest post;
      post.Method = "POST";
      post.Path = companyPath + "/commands";
      post.Body = json.GameCommand().Write(cycle.Command);
      const HttpResponse reply = Http->Send(post);
      if (reply.Status == 401) {
        cycle.SessionExpired = true;
        return;
      }
      if (reply.Status == 408 || reply.Status == 429 || reply.Status >= 500) throw std::runtime_error(BusyText);
      std::optional<Quorvane::Domain::CommandResult> result;
      bool answered = true;
      try {
        result = json.CommandResult().Read(reply.Body);
      } catch (const JsonError&) {
        // A refusal (a 4xx other than 401, 408 and 429) whose body is no order
        // result is still the server's answer: sending the order again would
        // be refused again, forever. Any other status keeps the order.
        if (reply.Status < 400) throw;
        answered = false;
      }
      if (answered && result && !result->Message.IsNull()) {
        PendingStatus = std::string(result->Message.Get());
      } else if (answered) {
        PendingStatus = "COMMAND HTTP " + StatusDigits(reply.Status);
      } else {
        PendingStatus = "ORDER NOT TAKEN: COMMAND HTTP " + StatusDigits(reply.Status) + ".";
      }
      cycle.CommandAnswered = true;
    }

    // 2. The company state.
    {
      const HttpResponse reply = Conditional(companyPath, cycle.CompanyETag);
      if (reply.Status == 401) {
        cycle.SessionExpired = true;
        return;
      }
      if (reply.Status != 304) {
        if (!reply.IsSuccess()) throw std::runtime_error(reply.StatusMessage());
        // Decoded here, on the network task's thread.
        ReceivedState = json.CompanyState().Read(reply.Body);
        cycle.CompanyETag = reply.ETag();
      }
      const auto ticks = ServerTicks(reply);
      if (ticks) PendingServerTicks = ticks;
      PendingSnapshotTick = ticks;
    }

    // 3. The world document.
    {
      const HttpResponse reply = Conditional("api/world", cycle.WorldETag);
      if (reply.Status != 304) {
        if (!reply.IsSuccess()) throw std::runtime_error(reply.StatusMessage());
        PendingWorld = json.JsonElement().Read(reply.Body);
        cycle.WorldETag = reply.ETag();
      }
      if (const auto ticks = ServerTicks(reply)) PendingServerTicks = ticks;
    }

    // 4. The notice.
    if (cycle.WasOffline) {
      PendingStatus = ReconnectedText;
    } else if (cycle.Connecting) {
      PendingStatus = ConnectedText;
    }
    cycle.Offline = false;
  } catch (const std::exception& e) {
    cycle.Offline = true;
    PendingStatus = "OFFLINE: " + std::string(e.what());
  }
}

// --- The hand-off ---------------------------------------------------------------

std::optional<std::int64_t> ZivurUvuv::InstallHandOff() {
  try {
    NetworkTask.get();
  } catch (const std::exception& e) {
    // A task reports its failures through the slots; anything that still
    // escapes becomes the status line.
    PendingStatus = e.what();
  }
  // 1. No task runs now.
  NetworkTask = std::future<void>();

  if (NetCycle.Epoch != SessionEpoch) {
    // Begun before a logout: nothing of it reaches the screen, its status
    // included (the logout's message stays).
    ReceivedState = nullptr;
    PendingWorld.reset();
    PendingServerTicks.reset();
    PendingSnapshotTick.reset();
    PendingStatus.reset();
    PendingSession.reset();
    if (NetCycle.StoredToken) Tokens->Forget(*NetCycle.StoredToken);
  } else {
    if (PendingSession) {
      CurrentSession = std::move(PendingSession);
      PendingSession.reset();
    }
    if (NetCycle.StoredToken) {
      if (StoredToken && *StoredToken != *NetCycle.StoredToken) Tokens->Forget(*StoredToken);
      StoredToken = NetCycle.StoredToken;
    }
    CompanyETag = NetCycle.CompanyETag;
    WorldETag = NetCycle.WorldETag;
    Offline = NetCycle.Offline;
    SessionExpired = NetCycle.SessionExpired;
    // An answered order is never sent again; a newer one (given after a
    // logout and a new sign-in) is another order and stays.
    if (NetCycle.CommandAnswered && PendingCommand && NetCycle.Command && PendingCommand->Id == NetCycle.Command->Id) {
      PendingCommand.reset();
    }
  }

  // 2. Signed out meanwhile: a finished poll installs nothing.
  if (!CurrentSession) {
    ReceivedState = nullptr;
    PendingWorld.reset();
    PendingServerTicks.reset();
    PendingSnapshotTick.reset();
  }
  // 3. The session has expired.
  if (SessionExpired) {
    SessionExpired = false;
    Logout(ExpiredText);
    ReceivedState = nullptr;
    PendingWorld.reset();
    PendingStatus.reset();
  }
  // The states this hand-off lets go of are released on the pool: freeing a
  // large decoded state costs more than the whole rest of the hand-off.
  std::vector<Quorvane::Core::Ref<Quorvane::Domain::CompanyState>> retired;
  // 4. The new company state.
  if (!ReceivedState.IsNull()) {
    retired.push_back(State);
    State = ReceivedState;
    ReceivedState = nullptr;
    const auto& troops = State->Troops;
    const bool kept =
        std::any_of(troops.begin(), troops.end(), [&](const auto& troop) { return troop->Id() == SelectedId; });
    if (!kept) SelectedId = troops.begin() == troops.end() ? std::string() : std::string((*troops.begin())->Id());
    if (!ReportView->ReportDecided) {
      ReportView->ReportOpen = RequestedTab == "REPORT" || !SkipReport;
      ReportView->ReportDecided = true;
    }
  }
  // 5. The snapshot of the enemies' positions.
  if (PendingSnapshotTick) {
    for (const auto& snapshot : Snapshots) retired.push_back(snapshot.State);
    if (!State.IsNull()) RecordSnapshot(*PendingSnapshotTick, State);
    PendingSnapshotTick.reset();
  }
  // 6. The world document, when it is an object; its "elapsedTicks" is a server tick.
  std::optional<std::int64_t> serverTick;
  if (PendingWorld) {
    if (PendingWorld->IsObject()) {
      World = std::move(PendingWorld);
      std::int64_t elapsed = 0;
      if (World->Get("elapsedTicks").TryGetInt64(elapsed)) serverTick = elapsed;
    }
    PendingWorld.reset();
  }
  // 7. The reply header's tick wins.
  if (PendingServerTicks) {
    serverTick = PendingServerTicks;
    PendingServerTicks.reset();
  }
  // 8. The status line.
  if (PendingStatus) {
    Status = std::move(*PendingStatus);
    PendingStatus.reset();
  }
  if (NetworkPool && !retired.empty()) {
    // The future is not kept: nothing waits for the release.
    (void)NetworkPool->Run([states = std::move(retired)]() mutable { states.clear(); });
  }
  // 9, 10. The connection and the next poll.
  Online = CurrentSession.has_value() && !Offline;
  NextPoll = Now + (Online ? 0.5 : 3.0);
  return serverTick;
}

// --- Logout ---------------------------------------------------------------------

void ZivurUvuv::Logout(const std::string& message) {
  ++SessionEpoch;
  PendingCommand.reset();
  CurrentSession.reset();
  State = nullptr;
  // The chat stops and forgets this company's log; the clock forgets its ticks.
  StopChat(true);
  ForgetClock();
  // The next company's first guide frame opens its briefing again; the hidden set stays.
  GuideView->Guide.reset();
  GuideView->LastGuideKey.reset();
  GuideView->BriefingOpen = false;
  GuideView->GuideSeenIncomplete = false;
  World.reset();
  CompanyETag.reset();
  WorldETag.reset();
  Offline = false;
  Online = false;
  SelectedId.clear();
  ReportView->ReportOpen = false;
  ReportView->ReportDecided = false;
  // The feedback form closes and forgets its outcome line; the draft stays.
  FeedbackView->FeedbackOpen = false;
  FeedbackView->FeedbackNotice.reset();
  if (Http) Http->ClearBearer();
  ResetSignInForm();
  Status = message;
  if (StoredToken) {
    if (Tokens) Tokens->Forget(*StoredToken);
    StoredToken.reset();
  }
  try {
    if (Host.Store) Host.Store->Delete(Host.SessionFile);
  } catch (const std::exception& e) {
    Status = message + " SESSION FILE: " + e.what();
  }
}

// --- The session file -------------------------------------------------------------

void ZivurUvuv::WriteSession(const Session& session) {
  if (!Host.Store) throw std::runtime_error("There is no session folder.");
  if (!Tokens) Tokens = UserTokenStore();
  const std::string stored = Tokens->Protect(std::string(session.Token.Get()));
  try {
    Host.Store->Write(Host.SessionFile, ClientJson::Default().Session().Write(Session(session.CompanyId, stored)));
  } catch (...) {
    Tokens->Forget(stored);
    throw;
  }
  NetCycle.StoredToken = stored;
}

void ZivurUvuv::ReadStoredSession() {
  if (!Host.Store) return;
  try {
    const std::optional<std::string> text = Host.Store->Read(Host.SessionFile);
    if (!text) return;
    std::optional<Session> session = ClientJson::Default().Session().Read(*text);
    if (session) {
      const std::string stored(session->Token.Get());
      if (IsStoredTokenReference(stored)) {
        if (!Tokens) Tokens = UserTokenStore();
        session->Token = Quorvane::Core::Text(Tokens->Unprotect(stored));
        StoredToken = stored;
      }
    }
    CurrentSession = std::move(session);
    if (CurrentSession && Http) Http->SetBearer(std::string(CurrentSession->Token.Get()));
  } catch (const std::exception& e) {
    Status = "SESSION: " + std::string(e.what());
    CurrentSession.reset();
    StoredToken.reset();
  }
}

}  // namespace Brindlemoor
