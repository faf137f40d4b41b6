#pragma once
// ZivurUvuv: the client's one game object. The engine's game loop calls its
// Update and Draw once a frame on the main thread; it owns every piece of
// client state (the session, the last company state, the world document, the
// clock, the current tab and the view state of every screen), and every screen
// of the client is one of its drawing methods.
//
// One class, many files: each block below belongs to one screen or concern and
// its member functions are defined in that block's own source file, so a
// developer of one screen reads one block and one file.
//
// [SECTION] Core          construction, options, LoadContent, Update, Draw, Back   ZivurUvuv.cpp
// [SECTION] Camera        field camera controls                                  ZivurUvuvCamera.cpp
// [SECTION] Diagnostics   input script, frame log, screenshots                   ZivurUvuvDiagnostics.cpp
// [SECTION] Widgets       Btn, Tip, DrawTip, Info, StatRow, Chip, Confirmed, ...  ZivurUvuvWidgets.cpp
// [SECTION] Network       orders, poll, hand-off, stored session                 ZivurUvuvNetwork.cpp
// [SECTION] Sign-in       the welcome screen and its form                        ZivurUvuvWelcome.cpp
// [SECTION] Clock         world clock and shown tick                             ZivurUvuvClock.cpp
// [SECTION] Game frame    header, tabs, command bar                              ZivurUvuvFrame.cpp
// [SECTION] Update gate   the self-updater's screen                              ZivurUvuvUpdateGate.cpp
// [SECTION] Chat          nation chat and its panel                              ZivurUvuvChat.cpp
// [SECTION] Overlays      field guide, return report, feedback form              ZivurUvuvGuide.cpp,
//                                                                                ZivurUvuvReport.cpp,
//                                                                                ZivurUvuvFeedback.cpp
// [SECTION] Field         the DEFENSE tab and the battlefield                    field/ZivurUvuvField.cpp
// [SECTION] Company       roster, dossier (PERSONNEL, GEAR, ABILITIES, WORK)     company/ZivurUvuvCompany.cpp
// [SECTION] Camp          CAMP tab: construction, operations, depots             camp/ZivurUvuvCamp.cpp
// [SECTION] Market        EXCHANGE and CAMPAIGN (front) tabs                     market/ZivurUvuvMarket.cpp
//
// Coordinates: modal sheets draw in canvas coordinates with the canvas offset
// at zero; the tab screens draw in game-area coordinates, offset by
// ContentOffset (0, -120).
#include <concurrentqueue/concurrentqueue.h>
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Brindlemoor/ChatSocket.h"
#include "Brindlemoor/ClientHost.h"
#include "Brindlemoor/ClientUpdater.h"
#include "Brindlemoor/CommandLine.h"
#include "Brindlemoor/HttpClient.h"
#include "Brindlemoor/HttpTaskPool.h"
#include "Brindlemoor/ScriptStep.h"
#include "Brindlemoor/TokenStore.h"
#include "Brindlemoor/ZivurUvuvConstants.h"
#include "Brindlemoor/json/AccountMessages.h"
#include "Brindlemoor/json/ChatFrames.h"
#include "Brindlemoor/json/FrameLogLines.h"
#include "Brindlemoor/json/JsonElement.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EquipmentItem.h"
#include "Quorvane.Domain/GameCommand.h"
#include "Quorvane.Engine/Camera2D.h"
#include "Quorvane.Engine/PixelCanvas.h"
#include "Quorvane.Engine/Platform/Game.h"

namespace Brindlemoor {

// One scenery prop of a zone: art path, foot point (road position, plane height
// with the bend) and display height in world pixels.
struct Scenery {
  std::string Path;
  Quorvane::Engine::Vector2 Foot;
  std::int32_t Height = 0;

  friend bool operator==(const Scenery&, const Scenery&) = default;
};

// One flat tuft or pebble of a zone's ground clutter.
struct Clutter {
  std::string Path;
  std::int32_t Size = 0;
  bool Mirrored = false;
  Quorvane::Engine::Vector2 Foot;
  Quorvane::Engine::Color Tint;

  friend bool operator==(const Clutter&, const Clutter&) = default;
};

// Something upright on the field: its foot point and how to draw it there.
struct Drawable {
  Quorvane::Engine::Vector2 Foot;
  std::function<void()> Draw;
};

// What stands on a build site.
struct SiteOccupant {
  std::string FacilityId;
  Quorvane::Core::Ref<Quorvane::Domain::ConstructionProject> Project;  // null: none
  bool Flag = false;  // the project's Repair, else the built site's Damaged
};

// The one-time build of a road width's (or a zone's) mask layers, shared by the
// builders of its layers: the first to run computes them all, the others wait.
struct MaskBuild {
  std::function<std::vector<std::vector<Quorvane::Engine::Color>>()> Factory;
  std::once_flag Once;
  std::vector<std::vector<Quorvane::Engine::Color>> Layers;
  const std::vector<std::vector<Quorvane::Engine::Color>>& Get() {
    std::call_once(Once, [this] { Layers = Factory(); });
    return Layers;
  }
};

// The field's open plot or ruin menu: the zone and site it is for and where it
// is anchored (canvas point in game-area coordinates).
struct PlotMenuState {
  std::int32_t Zone = 0;
  std::int32_t Site = 0;
  Quorvane::Engine::Vector2 Anchor;
};

class ZivurUvuv : public ZivurUvuvConstants, public Quorvane::Engine::Game {
 public:
  using Session = Brindlemoor::Session;
  using GameTime = Quorvane::Engine::GameTime;
  using Keys = Quorvane::Engine::Keys;
  using PixelCanvas = Quorvane::Engine::PixelCanvas;
  using ClientUpdater = Brindlemoor::ClientUpdater;

  // =========================================================================
  // [SECTION] Core (ZivurUvuv.cpp)
  // =========================================================================

  // Reads the command line (without the program name) and the stored session.
  // Throws std::runtime_error with a message for the player when the server
  // address cannot be used, and Engine::PlatformError when no window opens.
  ZivurUvuv(std::vector<std::string> arguments, ClientHost host);
  ~ZivurUvuv() override;

  // The engine's loop entry points, public so that tests can drive a frame.
  void LoadContent() override;
  void Update(const GameTime& time) override;
  void Draw(const GameTime& time) override;
  void UnloadContent() override;
  // Releases the canvas; runs once (also from the destructor).
  void Dispose(bool disposing);

  // The back action (Escape, and the input script's back).
  void Back();
  // Ends the game loop after this frame.
  void RequestExit();
  // The window has the focus (or a test says so).
  bool WindowActive() const;
  // The device the canvas draws on (the window's once the game runs).
  Quorvane::Engine::GraphicsDevice& Graphics();

  ClientHost Host;
  std::vector<std::string> Arguments;
  std::unique_ptr<ClientUpdater> Updater;  // none: no self-updater (Host.AllowUpdates unset, or no update folder)
  std::string ServerAddress;               // as chosen
  std::string HttpBase;                    // base address of the game API (the HTTP client arrives with the poll)
  std::unique_ptr<PixelCanvas> Canvas;
  Quorvane::Engine::Camera2D Camera;
  Quorvane::Core::Ref<Quorvane::Domain::CompanyState> State;  // null: no state yet
  std::optional<Session> CurrentSession;
  std::future<void> NetworkTask;  // not valid: none
  std::optional<Quorvane::Domain::GameCommand> PendingCommand;
  // Hand-off slots, written by the network task, installed by Update.
  Quorvane::Core::Ref<Quorvane::Domain::CompanyState> ReceivedState;
  std::optional<std::string> PendingStatus;
  std::optional<JsonElement> PendingWorld;
  std::optional<std::int64_t> PendingServerTicks;
  std::optional<std::int64_t> PendingSnapshotTick;
  std::string Status = "CONNECTING TO THE WORLD...";
  bool Online = false;
  bool Offline = false;
  bool SessionExpired = false;
  double NextPoll = 0;
  std::optional<JsonElement> World;
  std::optional<std::string> CompanyETag;
  std::optional<std::string> WorldETag;
  double Now = 0;  // total game time in seconds, set at the top of every Update
  std::string Tab = "DEFENSE";
  std::string CompanyTab = "PERSONNEL";
  std::string RequestedTab = "DEFENSE";
  std::string SelectedId;
  bool ReportOpen = false;
  bool ReportDecided = false;
  bool SkipReport = false;
  bool NoGuide = false;
  int RosterScroll = 0;
  std::optional<std::string> ArmedConfirm;
  double ConfirmUntil = 0;

  static constexpr const char* WindowTitle = "BRINDLEMOOR | First playable";
  // The window frame's border colour (also the sign-in divider); not a palette entry.
  static constexpr Color WindowBorder{141, 115, 81};

  // =========================================================================
  // [SECTION] Camera (ZivurUvuvCamera.cpp)
  // =========================================================================

  // Drag, zoom and pan keys of the field view; called by Update on the DEFENSE tab.
  void UpdateCamera(double dt);
  // Zooms by z keeping the world point under the anchor (canvas point) in place.
  void ZoomAt(double z, Vector2 anchor);

  static constexpr float MinZoom = 0.5f;
  static constexpr float MaxZoom = 1.7f;
  bool Dragging = false;

  // =========================================================================
  // [SECTION] Diagnostics (ZivurUvuvDiagnostics.cpp)
  // =========================================================================

  // One step of the input script per call when its time has come.
  void RunInputScript();
  // Carries out one step (after the echo).
  void RunScriptStep(const ScriptStep& step);
  // Appends one frame-log line; a failure becomes the status line.
  void WriteFrameLog();
  // The line WriteFrameLog appends, without its line end.
  std::string FrameLogText();
  // After the canvas ended a game or sign-in frame: count, log, screenshots.
  void AfterCanvasFrame();
  // After an update-screen frame (not counted): the canvas screenshot.
  void AfterUpdateFrame();
  // After a presentation-test frame: count, log, the back-buffer screenshot.
  void AfterPresentationFrame();
  bool ArtIdle() const;

  std::deque<std::string> InputScript;
  double NextStepTime = 0;
  std::vector<std::pair<double, Keys>> ScriptReleases;  // (release time, key) of "hold:" steps
  std::optional<std::string> ScriptShot;
  std::optional<Point> ScriptClick;  // a scripted click not yet drawn
  std::optional<std::string> ScreenshotPath;
  std::optional<std::string> BackbufferShotPath;
  std::optional<std::string> FrameLogPath;
  bool ExitAfterFrame = false;
  bool PresentationTest = false;
  bool ShotTaken = false;
  std::int64_t FrameCount = 0;
  bool ExitRequested = false;  // the diagnostics asked the loop to end
  bool ForceActive = false;    // tests: treat the window as active

  // =========================================================================
  // [SECTION] Widgets (ZivurUvuvWidgets.cpp)
  // =========================================================================

  bool Btn(std::string_view label, int x, int y, int width, bool allowed, bool selected = false, bool danger = false,
           const std::optional<std::string>& reason = std::nullopt, bool emphasis = false);
  void Tip(const Rectangle& r, const std::optional<std::string>& text);
  void DrawTip();
  void Info(int x, int y, const std::string& text);
  int StatRow(std::string_view label, std::string_view value, int x, int right, int y,
              std::optional<Color> valueColor = std::nullopt, const std::optional<std::string>& tip = std::nullopt);
  int Chip(std::string_view text, int x, int y, Color color, const std::optional<std::string>& tip = std::nullopt);
  bool Confirmed(const std::string& key);
  std::string ConfirmLabel(const std::string& key, std::string_view label) const;
  std::string Remaining(std::int64_t tick) const;
  std::string Hours(std::int64_t tick) const;
  // Word wrap to a pixel width at a size class (a word wider than the width stands alone).
  std::vector<std::string> WrapWidth(std::string_view text, int width, int sizeClass);

  std::optional<std::string> TipText;
  Point TipPoint;

  // =========================================================================
  // [SECTION] Network: orders, poll, hand-off, stored session (ZivurUvuvNetwork.cpp)
  // =========================================================================

  // What a network task was started with, and what it found. The main thread
  // fills it when it starts the task (StartNetworkTask); the task alone uses
  // it while it runs; the hand-off reads it once the task has completed. So
  // the poll never touches a member that the main thread may change meanwhile
  // (a logout, a new order) and needs no lock.
  struct NetworkCycle {
    std::uint64_t Epoch = 0;  // SessionEpoch when the task started
    // In: the order to post, the entity tags, the connection as it was.
    std::optional<Quorvane::Domain::GameCommand> Command;
    std::optional<std::string> CompanyETag;
    std::optional<std::string> WorldETag;
    bool WasOffline = false;
    bool Connecting = false;  // the status line began with "CONNECTING"
    // Out (the tags above are updated in place).
    bool Offline = false;
    bool SessionExpired = false;
    bool CommandAnswered = false;            // the server answered Command: it is not sent again
    std::optional<std::string> StoredToken;  // the token reference WriteSession wrote
  };

  // Asks for an order; refused (no trace) without a state, with an order
  // pending, while not Online or with the return report open.
  void Command(std::string_view type, Quorvane::Core::Text targetId = {}, Quorvane::Core::Text value = {});
  // Starts one poll cycle as the network task.
  std::future<void> Poll();
  // One poll cycle, run on the network task's thread (also by sign-in after it
  // has its session): order, company, world, notice. Never throws.
  void PollCycle(const Session& session);
  // GET path, conditional on the tag ("If-None-Match", unchanged) when present.
  HttpResponse Conditional(const std::string& path, const std::optional<std::string>& tag);
  // The "X-Elapsed-Ticks" header: decimal digits only, within 64 bits; else none.
  static std::optional<std::int64_t> ServerTicks(const HttpResponse& reply);
  // Ends the session and sets the status line to the message.
  void Logout(const std::string& message);
  // Writes the session file with the token in the token store; on the network
  // task's thread. Throws std::exception with a message when it fails.
  void WriteSession(const Session& session);
  // Reads the stored session file; a failure becomes the status line.
  void ReadStoredSession();
  // Installs what a completed network task left in the hand-off slots;
  // returns the server tick it brought, if any.
  std::optional<std::int64_t> InstallHandOff();
  // Runs work as the network task, after filling NetCycle from the members.
  std::future<void> StartNetworkTask(std::function<void()> work);
  bool NetworkRunning() const;
  // The HTTP client of the game API (constructor), and its end (disposal).
  void CreateHttp();
  void StopNetwork();

  std::unique_ptr<HttpClient> Http;
  std::shared_ptr<ITokenStore> Tokens;  // where the session token is kept
  std::unique_ptr<HttpTaskPool> NetworkPool;
  NetworkCycle NetCycle;
  // Sign-in's new session, installed by the hand-off before anything else.
  std::optional<Session> PendingSession;
  // The token reference of the session file, forgotten at logout.
  std::optional<std::string> StoredToken;
  // Counts logouts: a task begun before one installs nothing after it.
  std::uint64_t SessionEpoch = 0;

  // =========================================================================
  // [SECTION] Sign-in (ZivurUvuvWelcome.cpp)
  // =========================================================================

  // What the sign-in task needs of the network layer, behind one seam so that
  // tests can stand in for the server; an empty part takes the network
  // layer's own (Http, WriteSession, PollCycle, StartNetworkTask). Each part
  // runs on the network task's thread, except Start, which the main thread calls.
  struct SignInLink {
    // POST of a JSON body to a path relative to the server address; throws
    // with the failure's message when no reply arrives.
    std::function<HttpResponse(const std::string& path, const std::string& body)> Post;
    // Writes the session file (token protected); throws on failure.
    std::function<void(const Session&)> Save;
    // Puts the session's token into the HTTP client's "Authorization" header.
    std::function<void(const Session&)> Authorize;
    // One poll cycle of the new session, run to its end on the calling thread.
    std::function<void(const Session&)> PollNow;
    // Runs the work as the network task.
    std::function<std::future<void>(std::function<void()>)> Start;
  };

  void DrawWelcome();
  // One labelled text box of the form; a click on its box focuses it.
  void Field(std::string_view label, const std::string& value, int index, int x, int y);
  // The window's text-input handler: the form while signed out, else the
  // feedback form or the chat input when open.
  void TextTyped(char32_t character, Keys key);
  // Form typing: Tab, Enter, editing of the focused field.
  void Type(char32_t character, Keys key);
  // The field indexes of the current mode, in focus order.
  const std::vector<int>& FormFields() const;
  // Starts the sign-in request of the current mode as the network task.
  std::future<void> Found();
  // The message for a failed account request.
  static std::string ErrorMessage(std::string_view body, int status);
  // The account path of the current mode and the request's JSON, which holds
  // only the fields that mode shows.
  std::string AccountPath() const;
  std::string AccountBody() const;
  // Logout: the password forgotten, back to "SIGN IN" on its first field.
  void ResetSignInForm();
  // The field's text and its limit in UTF-16 code units (company name 28,
  // e-mail 100, password 128).
  std::string& FieldText(int index);
  static std::size_t FieldLimit(int index);

  static constexpr int CompanyNameField = 0;
  static constexpr int EmailField = 1;
  static constexpr int PasswordField = 2;

  bool LocalServer = false;
  std::string SignInMode = "SIGN IN";
  std::string CompanyName = "The Lantern Company";
  std::string Email;
  std::string Password;
  int FocusedField = 1;
  SignInLink Link;

  // =========================================================================
  // [SECTION] Clock: world clock, snapshots and the shown state (ZivurUvuvClock.cpp)
  // =========================================================================

  // One company state kept for the enemy interpolation, with the tick of its reply.
  struct Snapshot {
    Quorvane::Core::Ref<Quorvane::Domain::CompanyState> State;
    std::int64_t Tick = 0;
  };
  // A living enemy to draw and the road position it is drawn at.
  struct ShownEnemy {
    Quorvane::Core::Ref<Quorvane::Domain::EnemyState> Enemy;
    float Position = 0;
  };
  static constexpr std::size_t MaxSnapshots = 4;

  // Once a frame with the tick the hand-off found (or none); returns ViewTime.
  double AdvanceClock(std::optional<std::int64_t> serverTick);
  // The hand-off's company reply carried this tick (a 304 too).
  void RecordSnapshot(std::int64_t tick, const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state);
  // Logout: no snapshots, no tick received, world and view time back to 0.
  void ForgetClock();
  // The living enemies of the state and where to draw them, interpolated
  // between the snapshots around ViewTime.
  std::vector<ShownEnemy> ViewEnemies(const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state) const;

  // Readers of the server's display values of the shown state; none of them
  // gives none, whatever the state holds.
  const Quorvane::Domain::CompanyDisplay& Shown() const;
  Quorvane::Core::Ref<Quorvane::Content::ZoneDefinition> ZoneLayout(std::int32_t zone) const;
  const Quorvane::Domain::TroopDisplay& TroopShown(
      const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop) const;
  bool Exceptional(const Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>& item) const;
  Quorvane::Core::Ref<Quorvane::Domain::ResourceForecast> ForecastOf(std::string_view resource) const;
  std::string TerritoryStatus(const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state) const;

  double BaseTick = 0;              // the last server tick received
  double ReportedAt = -1;           // Now when BaseTick arrived; -1: no tick yet
  double WorldTick = 0;             // the extrapolated world tick
  std::int64_t ShownTick = 0;       // WorldTick as an integer: every countdown counts from it
  double ViewTime = 0;              // the tick at which enemies are shown
  double SnapshotInterval = 6;      // smoothed ticks between company snapshots
  std::vector<Snapshot> Snapshots;  // oldest first, at most MaxSnapshots

  // =========================================================================
  // [SECTION] Game frame: header, tabs, command bar (ZivurUvuvFrame.cpp)
  // =========================================================================

  void DrawGame();
  void DrawCommandBar();
  // The field's roster panel is shown.
  bool RosterShown() const;
  // The pointer lies over the field and under none of the panels shown.
  bool FieldPointerFree() const;
  bool MenuOpen = false;

  // =========================================================================
  // [SECTION] Update gate (ZivurUvuvUpdateGate.cpp)
  // =========================================================================

  // True while the build is not yet known to be current (the frame then runs nothing else).
  bool UpdateGate();
  // The self-updater exists and has not reported the build up to date.
  bool UpdateScreenShown() const;
  // The update screen, drawn alone while UpdateScreenShown.
  void DrawUpdate(ClientUpdater& updater);
  // Draws a text so that it ends at x = 1062.
  void RightText(std::string_view text, int y, Color color, int scale);
  // The progress line of a download.
  static std::string DownloadStats(const ClientUpdater& updater);
  // The four-step indicator: CHECK, DOWNLOAD, VERIFY, RESTART.
  void DrawUpdateSteps(const ClientUpdater& updater, int x, int y, int width);
  // The progress road with the supply runner.
  void DrawRoad(int x, int y, int width, double fraction, bool restarting, bool walking);
  // The dimmed field backdrop of the update and sign-in screens.
  void DrawCampBackdrop();

  // =========================================================================
  // [SECTION] Chat (ZivurUvuvChat.cpp)
  // =========================================================================

  using ChatLine = Brindlemoor::ChatLine;
  using ChatFrame = Brindlemoor::ChatFrame;
  using ChatAuth = Brindlemoor::ChatAuth;
  using ChatSay = Brindlemoor::ChatSay;

  // A frame on its way from a connection task, with the chat generation the
  // connection was started in (frames of a cleared chat are dropped).
  struct InboxFrame {
    std::uint64_t Generation = 0;
    ChatFrame Frame;
  };
  // What a connection task shares with the main thread: its socket, once
  // connected (published once, read by the sends).
  struct ChatConnection {
    std::atomic<std::shared_ptr<IChatSocket>> Socket;
  };

  // The frame step: connection upkeep, inbox, keys, wheel.
  void UpdateChat();
  void StartChat(const Session& session);
  void StopChat(bool clear);
  // The connection task on the pool; its future is ready when it has ended.
  std::shared_future<void> RunChat(const std::string& address, const Session& session,
                                   std::shared_ptr<ChatCancellation> cancellation);
  void Receive(const ChatFrame& frame);
  void SubmitChat();
  bool LocalChatCommand(const std::string& text);
  void Mute(const std::string& sender, const std::string& name);
  void ChatNote(const std::string& kind, const std::string& text);
  // One typed character for the chat input line.
  void ChatType(char32_t character, Keys key);
  void OpenChat(bool typing);
  // "api/chat" against the game API's base address, as ws or wss.
  std::string ChatUri() const;
  // The chat socket the running connection published, if any.
  std::shared_ptr<IChatSocket> CurrentChatSocket() const;

  void DrawChat();
  void DrawChatPanel();
  // The canvas point lies under the open chat panel.
  bool ChatCovers(Point p) const;
  Rectangle ChatToggle() const;
  // The command bar shows the guide button (the chat toggle moves left).
  bool GuideButtonShown() const;
  // Word wrap of a chat line: the first line is indent pixels narrower; words
  // wider than a line are cut (never inside a surrogate pair).
  std::vector<std::string> WrapChat(std::string_view text, int width, int indent);

  static constexpr std::size_t ChatLogLimit = 120;
  static constexpr std::size_t ChatInputLimit = 200;  // UTF-16 code units
  static constexpr std::size_t ChatBufferSize = 16384;

  bool ChatOpen = false;
  bool ChatTyping = false;
  bool ChatReady = false;
  int ChatUnread = 0;
  int ChatScroll = 0;
  std::string ChatInput;
  std::deque<ChatLine> ChatLog;
  std::shared_ptr<moodycamel::ConcurrentQueue<InboxFrame>> ChatInbox =
      std::make_shared<moodycamel::ConcurrentQueue<InboxFrame>>();
  // Sender id -> company name, in the order muted.
  std::vector<std::pair<std::string, std::string>> Mutes;
  std::shared_ptr<ChatCancellation> ChatCancel;
  std::shared_future<void> ChatTask;  // not valid: none
  std::shared_future<void> ChatSend;  // not valid: none
  std::shared_ptr<ChatConnection> ChatSocket;
  std::optional<std::string> ChatToken;
  std::string ChatStatus = "OFFLINE";
  std::string ChatNation;
  std::optional<std::string> ChatSelf;
  int ChatOnline = 0;
  int ChatBackoff = 2;
  double ChatRetryAt = 0;
  bool RosterSeen = false;
  std::uint64_t ChatGeneration = 0;
  // Last among the chat members: destroyed first, it waits for the tasks.
  std::unique_ptr<ChatTaskPool> ChatPool;

  // =========================================================================
  // [SECTION] Overlays: field guide, return report, feedback form
  //           (ZivurUvuvGuide.cpp, ZivurUvuvReport.cpp, ZivurUvuvFeedback.cpp)
  // =========================================================================

  // A modal sheet is open: the return report, the guide's briefing or the feedback form.
  bool Modal() const;
  void UpdateGuide();
  void DrawGuide();
  void DrawReport();
  void UpdateFeedback();
  void DrawFeedback();

  bool BriefingOpen = false;
  bool FeedbackOpen = false;
  std::string FeedbackCategory = "bug";

  // =========================================================================
  // [SECTION] Field: the DEFENSE tab and the battlefield (field/ZivurUvuvField.cpp)
  // =========================================================================

  void DrawDefense();

  // --- Geometry and camera (field/FieldGeometry.cpp) -------------------------
  // Game-area rectangle where the field shows, and the point the camera zooms about.
  static constexpr Rectangle FieldArea = GroundArea;
  static constexpr Vector2 FieldCentre = FieldCenter;
  // Plane point -> canvas point through the field camera.
  Vector2 Project(Vector2 plane) const;
  // Field point (road position, height with the bend) -> canvas point.
  Vector2 WorldToScreen(Vector2 point) const;
  // Canvas rectangle of road positions x .. x + w and plane heights y .. y + h.
  Rectangle WorldRect(float x, float y, float w, float h) const;
  // The canvas point lies in the visible field band (with a margin for sprites).
  static bool OnField(Vector2 p);
  // Keeps the visible field inside the world bounds.
  void ClampCamera();
  // Road position from which a zone's ground turns to ash.
  static int AshStart(int zone);

  // --- Ground (field/FieldGround.cpp) -----------------------------------------
  // The ground, clutter, empty sites and back pass of a zone; with front also
  // the front pass, with dim a dark veil over it all.
  void DrawBattlefield(int zone, bool dim, bool front);
  void DrawBattlefieldFront(int zone);
  Quorvane::Engine::Texture2D* GroundMaterial(const std::string& path);
  void GroundTiles(const Quorvane::Engine::Texture2D* texture, const Rectangle& rect, Color tint, float offset);
  void GroundLayer(const Quorvane::Engine::Texture2D* mask, const Rectangle& rect, const std::string& path, Color tint,
                   float offset);
  void GroundLayer(const std::function<void()>& drawMask, const Rectangle& rect, const std::string& path, Color tint,
                   float offset);

  // The ground under the sites and drawables (base, grass, masked layers,
  // shading, clutter) changes only with the zone, the camera and the art that
  // has arrived, yet it is most of a frame's quads: it is drawn into a layer
  // when one of those changes and copied to the canvas in one quad otherwise.
  struct GroundView {
    int Zone = 0;
    Vector2 Position;
    float Zoom = 0;
    Point Offset;
    int TargetWidth = 0;
    int TargetHeight = 0;
    std::array<const Quorvane::Engine::Texture2D*, 13> Art{};  // materials and masks
    friend bool operator==(const GroundView&, const GroundView&) = default;
  };
  void DrawGround(int zone);
  // Draws the ground itself; false when some of its art was not there yet.
  bool DrawGroundLayers(int zone);
  std::unique_ptr<Quorvane::Engine::Texture2D> GroundCache;
  std::optional<GroundView> GroundCached;  // what GroundCache holds; none: draw again
  // Whether it was drawn with all its art; if not, the art library's change
  // count then: it is drawn again once more art has arrived.
  bool GroundComplete = false;
  std::uint64_t GroundArtChanges = 0;

  static constexpr Color BaseGrassTint{206, 214, 198};
  static constexpr Color PatchGrassTint{184, 194, 174};
  // Material path -> the last texture obtained for it (any size).
  std::unordered_map<std::string, Quorvane::Engine::Texture2D*> GroundMaterials;

  // --- Road and terrain masks (field/FieldMasks.cpp) ------------------------
  static float Hash(std::int32_t x, std::int32_t y, std::int32_t seed);
  static float Noise(float x, float y, std::int32_t seed);
  static Color Coverage(float v);
  // (top, height): the plane rows the road masks of a width cover.
  static std::pair<int, int> RoadBand(int roadWidth);
  static std::vector<std::vector<Color>> BuildRoadMasks(int roadWidth);
  static std::vector<std::vector<Color>> BuildTerrainMasks(int zone, std::int32_t seed);
  Quorvane::Engine::Texture2D* RoadMask(int roadWidth, int layer);
  Quorvane::Engine::Texture2D* TerrainMask(int zone, std::int32_t seed, int layer);

  std::unordered_map<int, std::shared_ptr<MaskBuild>> RoadMaskBuilds;
  std::unordered_map<int, std::shared_ptr<MaskBuild>> TerrainMaskBuilds;

  // --- Scenery and clutter (field/FieldScenery.cpp) -------------------------
  using Scenery = Brindlemoor::Scenery;
  using Clutter = Brindlemoor::Clutter;
  // Display height of a scenery prop by its art path (40 for any other).
  static std::int32_t PropHeight(const std::string& path);
  const std::vector<Scenery>& SceneryFor(int zone, std::int32_t seed, int roadWidth);
  const std::vector<Clutter>& ClutterFor(int zone);
  // False when a tuft was drawn without its art at the asked size.
  bool DrawGroundClutter(int zone);

  std::unordered_map<int, std::vector<Scenery>> SceneryCache;
  std::unordered_map<int, std::vector<Clutter>> ClutterCache;

  // --- Drawables and depth order (field/FieldDrawables.cpp) ------------------
  using Drawable = Brindlemoor::Drawable;
  std::vector<Drawable> Drawables(int zone, bool front);
  std::vector<Drawable> CampItems(int zone, int roadWidth);
  void DrawScenery(const Scenery& s);
  void CampProp(const std::string& path, Vector2 foot, int size);
  // The height in pixels a world sprite of this base size is drawn at.
  int WorldSpriteHeight(int size) const;
  bool WorldSprite(const std::string& path, int size, Vector2 point, std::optional<Color> tint, bool mirrored);

  // --- Build sites: what stands where (field/FieldSites.cpp) -----------------
  using SiteOccupant = Brindlemoor::SiteOccupant;
  static Vector2 SiteFoot(int site);
  std::optional<SiteOccupant> FacilityOn(int zone, int site) const;
  static std::string BuildingArt(const std::string& id);
  std::pair<std::string, bool> BuildingSprite(const std::string& art, bool damaged) const;
  std::optional<std::pair<std::string, int>> StageArt(const std::string& id, int phase) const;
  bool GateBreached() const;
  // The art source holds the file (false without an art library).
  bool ArtExists(const std::string& path) const;
  // Display height of a facility's building art.
  static int BuildingSize(const std::string& id);
  // Draws the occupant of a site with its foot at the site's foot.
  void DrawSiteOccupant(int zone, int site, const SiteOccupant& occupant);
  // Placeholders of the empty sites and of the people at the sites (later issues).
  void EmptySite(int zone, int site, bool interactive);
  std::vector<std::pair<Vector2, Quorvane::Core::Ref<Quorvane::Domain::TroopState>>> WorkersIn(int zone);
  std::vector<std::pair<Vector2, Quorvane::Core::Ref<Quorvane::Domain::TroopState>>> SupportersIn(int zone);

  static constexpr Color RuinTint{92, 80, 70};

  bool RosterOpen = false;
  bool OrdersOpen = false;
  std::optional<PlotMenuState> PlotMenu;  // none: no plot menu open
  std::optional<std::int32_t> ViewZone;

  // =========================================================================
  // [SECTION] Company: roster and dossier (company/ZivurUvuvCompany.cpp)
  // =========================================================================

  void DrawCompany();
  void DrawRecruit();
  void ScrollGear(Point p, int wheel);
  void ScrollAbilities(Point p, int wheel);
  void UpdateDossierKeys();
  // The roster's rows in the chosen filter and order.
  std::vector<Quorvane::Core::Ref<Quorvane::Domain::TroopState>> RosterList();

  bool ProgressionOpen = false;
  bool GearTrade = false;
  std::string RosterFilter = "ALL";
  std::string RosterSort = "ROSTER";
  std::string GearSlot = "main-hand";
  Quorvane::Core::Decimal SalePrice = Quorvane::Core::Decimal(10);  // gear trade form
  int QueueCount = 1;                                               // crafting form

  // =========================================================================
  // [SECTION] Camp: construction, operations, medic bags, depots (camp/ZivurUvuvCamp.cpp)
  // =========================================================================

  void DrawCamp();

  bool OperationsOpen = false;
  bool MedicBagsOpen = false;
  bool DepotsOpen = false;
  // The site chosen for the next build order (zone, plot).
  std::optional<std::pair<std::int32_t, std::int32_t>> BuildSite;
  std::int32_t DepotZone = -1;
  std::int32_t DepotSection = 0;
  // The medic-bag logistics form.
  Quorvane::Core::Decimal PouchQuantity = Quorvane::Core::Decimal(5);
  Quorvane::Core::Decimal RefillThresholdDraft = Quorvane::Core::Decimal(5);
  Quorvane::Core::Decimal RefillLoadDraft = Quorvane::Core::Decimal(20);

  // =========================================================================
  // [SECTION] Market and front: EXCHANGE and CAMPAIGN tabs (market/ZivurUvuvMarket.cpp)
  // =========================================================================

  void DrawMarket();
  void DrawFront();

  std::string MarketView = "BROWSE";
  std::string MarketCategory = "timber";
  std::string RiskChoice = "standard";  // commitment risk of the front
  Quorvane::Core::Decimal BuyQuantity = Quorvane::Core::Decimal(1);
  Quorvane::Core::Decimal SellQuantity = Quorvane::Core::Decimal(10);
  Quorvane::Core::Decimal SellPrice = Quorvane::Core::Decimal(1);
  bool EvacuationOpen = false;
  bool LegacyOpen = false;
  bool TrophiesOpen = false;

 private:
  // Reads the command line into the members, and the "--tab" aliases.
  void ReadOptions();
  void ApplyTab(const std::string& value);
  // Placeholder screens draw their tab's name in the game area.
  void DrawPlaceholder(std::string_view name);
  bool disposed_ = false;
};

}  // namespace Brindlemoor
