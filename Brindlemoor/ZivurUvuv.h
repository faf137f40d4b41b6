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
#include <cstdint>
#include <deque>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Brindlemoor/ClientHost.h"
#include "Brindlemoor/ClientUpdater.h"
#include "Brindlemoor/CommandLine.h"
#include "Brindlemoor/ScriptStep.h"
#include "Brindlemoor/ZivurUvuvConstants.h"
#include "Brindlemoor/json/AccountMessages.h"
#include "Brindlemoor/json/FrameLogLines.h"
#include "Brindlemoor/json/JsonElement.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/GameCommand.h"
#include "Quorvane.Engine/Camera2D.h"
#include "Quorvane.Engine/PixelCanvas.h"
#include "Quorvane.Engine/Platform/Game.h"

namespace Brindlemoor {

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

  // Reads the stored session file; a failure becomes the status line.
  void ReadStoredSession();
  // Installs what a completed network task left in the hand-off slots;
  // returns the server tick it brought, if any.
  std::optional<std::int64_t> InstallHandOff();
  // Starts one poll cycle as the network task.
  std::future<void> Poll();
  bool NetworkRunning() const;

  // =========================================================================
  // [SECTION] Sign-in (ZivurUvuvWelcome.cpp)
  // =========================================================================

  void DrawWelcome();
  void TextTyped(char32_t character, Keys key);

  bool LocalServer = false;
  std::string SignInMode = "SIGN IN";
  std::string CompanyName = "The Lantern Company";
  std::string Email;
  std::string Password;
  int FocusedField = 1;

  // =========================================================================
  // [SECTION] Clock (ZivurUvuvClock.cpp)
  // =========================================================================

  void AdvanceClock(std::optional<std::int64_t> serverTick);

  std::int64_t ShownTick = 0;  // the integer world tick from which every countdown counts
  double SnapshotInterval = 6;
  double ReportTime = -1;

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

  void UpdateChat();
  void DrawChat();
  // One typed character for the chat input line; dropped while it is closed.
  void ChatType(char32_t character, Keys key);
  // The canvas point lies under the open chat panel.
  bool ChatCovers(Point p) const;

  bool ChatOpen = false;
  bool ChatTyping = false;
  std::string ChatStatus = "OFFLINE";
  double ChatBackoff = 2;
  std::string ChatInput;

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
  // The ground and scenery of a zone at the canvas's current offset.
  void DrawBattlefield(int zone, bool dim, bool front);
  // Keeps the field camera inside the field.
  void ClampCamera();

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
