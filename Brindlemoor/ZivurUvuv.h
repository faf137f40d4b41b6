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
// [SECTION] Attention     the needs-attention panel                              ZivurUvuvAttention.cpp
// [SECTION] Update gate   the self-updater's screen                              ZivurUvuvUpdateGate.cpp
// [SECTION] Chat          nation chat and its panel (forwards)                   ZivurUvuvChat.cpp,
//                                                                                overlays/ChatOverlay.cpp
// [SECTION] Overlays      field guide, return report, feedback form              overlays/GuideOverlay.cpp,
//                         (forwarders to the overlay objects)                    ZivurUvuvOverlays.cpp,
//                                                                                overlays/ReportOverlay.cpp,
//                                                                                overlays/FeedbackForm.cpp
// [SECTION] Field         the DEFENSE tab                                        field/ZivurUvuvField.cpp,
//                         geometry and camera, ground, masks, scenery            field/FieldGeometry.cpp,
//                                                                                field/FieldGround.cpp,
//                                                                                field/FieldMasks.cpp,
//                                                                                field/FieldScenery.cpp,
//                         drawables and build sites                              field/FieldDrawables.cpp,
//                                                                                field/FieldSites.cpp,
//                         unit art, markers and portraits                        field/FieldUnitArt.cpp,
//                                                                                field/FieldMarkers.cpp,
//                         road sections, squad cells, lane units                 field/FieldSections.cpp,
//                                                                                field/FieldSquads.cpp,
//                                                                                field/FieldLaneUnits.cpp
// [SECTION] Company       dossier sections to come, recruitment                  company/ZivurUvuvCompany.cpp,
//                         the roster and the troop status (forwards)             company/ZivurUvuvCompany.cpp,
//                                                                                company/RosterScreen.cpp,
//                         the dossier's frame, header and keys                   company/DossierFrame.cpp,
//                         display names of ids                                   company/DisplayNames.cpp
//                         technique texts                                        company/TechniqueTexts.cpp
//                         item names and stats                                   company/ItemTexts.cpp
// [SECTION] Abilities     techniques, loadout and its orders, progression        company/ZivurUvuvCompany.cpp,
//                         (forwards to the section)                              company/AbilitiesSection.cpp,
//                                                                                company/LoadoutOrders.cpp,
//                                                                                company/ProgressionView.cpp
// [SECTION] Camp          CAMP tab (forwards to its screen)                      camp/CampScreen.cpp
// [SECTION] Market        EXCHANGE and CAMPAIGN (front) tabs (forward)           market/, front/
// [SECTION] Screens       the screen objects, their context, Navigate            ZivurUvuvScreens.cpp,
//                                                                                ScreenContext.cpp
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
#include "Brindlemoor/ControlRegistry.h"
#include "Brindlemoor/HttpClient.h"
#include "Brindlemoor/HttpTaskPool.h"
#include "Brindlemoor/Navigation.h"
#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ScriptStep.h"
#include "Brindlemoor/TokenStore.h"
#include "Brindlemoor/ZivurUvuvConstants.h"
#include "Brindlemoor/company/DisplayNames.h"
#include "Brindlemoor/company/ItemTexts.h"
#include "Brindlemoor/company/TechniqueTexts.h"
#include "Brindlemoor/json/AccountMessages.h"
#include "Brindlemoor/json/ChatFrames.h"
#include "Brindlemoor/json/FrameLogLines.h"
#include "Brindlemoor/json/JsonElement.h"
#include "Quorvane.Content/AbilityDefinition.h"
#include "Quorvane.Content/JobCurriculum.h"
#include "Quorvane.Content/JobDefinition.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/AbilityState.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EquipmentBonuses.h"
#include "Quorvane.Domain/EquipmentItem.h"
#include "Quorvane.Domain/GameCommand.h"
#include "Quorvane.Domain/ProgressionState.h"
#include "Quorvane.Domain/ReturnReport.h"
#include "Quorvane.Domain/TutorialGuide.h"
#include "Quorvane.Engine/Camera2D.h"
#include "Quorvane.Engine/PixelCanvas.h"
#include "Quorvane.Engine/Platform/Game.h"

namespace Brindlemoor {

class CampScreen;
class FieldScreen;
class MarketScreen;
class FrontScreen;
class RecruitScreen;
class PersonnelSection;
class GearSection;
class WorkSection;
class RosterScreen;
class DossierFrame;
class AbilitiesSection;
class PlotMenuScreen;
class ReportOverlay;
class FeedbackForm;
class GuideOverlay;
class ChatOverlay;
struct Mover;
struct Scenery;  // field/FieldGround.h
struct Clutter;  // field/FieldGround.h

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

// The next rank a troop can reach in its discipline: the jobs of the lowest
// requirement one rank up, and the troop's relevant experience against it.
// Not available: false, no names, both figures 0.
struct RankPreview {
  bool Available = false;
  std::vector<std::string> JobNames;
  double Experience = 0;
  double RequiredExperience = 0;
};

// One field of an ability's standing order changed by a control of the loadout
// panel; the other fields are copied from the order shown.
struct AbilityOrderChange {
  std::optional<bool> Enabled;
  std::optional<std::int32_t> Priority;
  std::optional<std::string> Trigger;
  std::optional<std::string> Target;
  std::optional<bool> FriendlyFire;

  static AbilityOrderChange OfEnabled(bool v) {
    AbilityOrderChange c;
    c.Enabled = v;
    return c;
  }
  static AbilityOrderChange OfPriority(std::int32_t v) {
    AbilityOrderChange c;
    c.Priority = v;
    return c;
  }
  static AbilityOrderChange OfTrigger(std::string v) {
    AbilityOrderChange c;
    c.Trigger = std::move(v);
    return c;
  }
  static AbilityOrderChange OfTarget(std::string v) {
    AbilityOrderChange c;
    c.Target = std::move(v);
    return c;
  }
  static AbilityOrderChange OfFriendlyFire(bool v) {
    AbilityOrderChange c;
    c.FriendlyFire = v;
    return c;
  }
};

// A troop's one-line status as the company screens show it.
struct TroopStatusLine {
  std::string Text;
  Quorvane::Engine::Color Colour;

  friend bool operator==(const TroopStatusLine&, const TroopStatusLine&) = default;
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
  GameTab Tab = GameTab::Defense;
  std::string RequestedTab = "DEFENSE";
  std::string SelectedId;
  bool SkipReport = false;
  bool NoGuide = false;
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
  // The field's text (its limit: FieldLimit, SignInTexts.h).
  std::string& FieldText(int index);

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

  // The in-game frame above the command bar: field, content panel, the tab's
  // screen, the roster, the header.
  void DrawGame();
  // The header band: name, zone, resources, wave, connection, REPORT, MENU.
  void DrawHeader(const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state);
  void DrawHeaderFrame();
  void DrawCommandBar();
  // The five navigation tabs, the FIELD tab with its urgent count.
  void DrawNav(const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state);
  // The rectangle of a tab id's navigation tab (CommandBar.h; the header's
  // texts and colours: HeaderTexts.h).
  static Rectangle NavRect(std::string_view tab);
  // The tooltip of one header resource, lines joined by line feeds.
  std::string ResourceTip(const Quorvane::Domain::CompanyState& state, std::string_view resource,
                          const Quorvane::Core::Decimal& stock,
                          const Quorvane::Core::Ref<Quorvane::Domain::ResourceForecast>& forecast) const;
  // The selected troop of the state, or null.
  Quorvane::Core::Ref<Quorvane::Domain::TroopState> Selected() const;
  // The roster panel is shown beside the tab's screen.
  bool RosterShown() const;
  // The pointer lies over open battlefield: a click or drag there belongs to the field.
  bool FieldPointerFree() const;

  bool MenuOpen = false;
  // Panels drawn over the field in this frame and in the previous one.
  std::vector<Rectangle> FieldPanelRects;
  std::vector<Rectangle> LastFieldPanelRects;

  // =========================================================================
  // [SECTION] Attention: the needs-attention panel (ZivurUvuvAttention.cpp)
  // =========================================================================

  // One entry of the list: its line, marker colour, whether the FIELD tab
  // counts it, and what a click does. Equal when text, colour and urgency are
  // (an action has no equality of its own).
  struct AttentionItem {
    std::string Text;
    Color Tint;
    bool Urgent = false;
    std::function<void()> Go;

    friend bool operator==(const AttentionItem& a, const AttentionItem& b) {
      return a.Text == b.Text && a.Tint == b.Tint && a.Urgent == b.Urgent;
    }
  };

  // The entries that want the player, in their fixed order; built fresh on every call.
  std::vector<AttentionItem> Attention(const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state);
  // Draws the panel with its right edge at right and its top at top (game-area
  // coordinates) with at most rows entries, runs a clicked entry's action; returns the panel's bottom y.
  int DrawAttention(const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state, int right, int top, int rows = 6);

  bool AttentionCollapsed = false;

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
  // The progress line of a download (UpdateTexts.h).
  static std::string DownloadStats(const ClientUpdater& updater);
  // The four-step indicator: CHECK, DOWNLOAD, VERIFY, RESTART.
  void DrawUpdateSteps(const ClientUpdater& updater, int x, int y, int width);
  // The progress road with the supply runner.
  void DrawRoad(int x, int y, int width, double fraction, bool restarting, bool walking);
  // The dimmed field backdrop of the update and sign-in screens.
  void DrawCampBackdrop();

  // =========================================================================
  // [SECTION] Chat (ZivurUvuvChat.cpp; the chat object: overlays/ChatOverlay.cpp)
  // =========================================================================

  using ChatLine = Brindlemoor::ChatLine;
  using ChatFrame = Brindlemoor::ChatFrame;
  using ChatAuth = Brindlemoor::ChatAuth;
  using ChatSay = Brindlemoor::ChatSay;

  // The chat object (overlays/ChatOverlay.h: the connection, the log, the
  // mutes and the panel's view state) does the work; these forward to it.
  // The frame step: connection upkeep, inbox, keys, wheel.
  void UpdateChat();
  void StartChat(const Session& session);
  void StopChat(bool clear);
  // The connection task on the chat's pool, with the host's connector; its
  // future is ready when it has ended.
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

  // The toggle and the panel, then the FEEDBACK button beside the toggle.
  void DrawChat();
  void DrawChatPanel();
  // The canvas point lies under the open chat panel.
  bool ChatCovers(Point p) const;
  Rectangle ChatToggle() const;
  // The command bar shows the guide button (the chat toggle moves left; overlays/GuideOverlay.h).
  bool GuideButtonShown() const;
  // Word wrap of a chat line: the first line is indent pixels narrower; words
  // wider than a line are cut (never inside a surrogate pair).
  std::vector<std::string> WrapChat(std::string_view text, int width, int indent);

  // Destroyed after the members declared below it; its pool then waits for
  // the chat's tasks (the destructor has cancelled the connection first).
  std::unique_ptr<ChatOverlay> Chat;

  // =========================================================================
  // [SECTION] Overlays: field guide, return report, feedback form
  //           (ZivurUvuvOverlays.cpp, overlays/)
  // =========================================================================

  // A modal sheet is open: the return report, the guide's briefing or the feedback form.
  bool Modal() const;
  // --- Feedback form (overlays/FeedbackForm.cpp; forwards) --------------------
  // Each frame (after chat, before the Escape handling): a finished post,
  // Escape and Ctrl+Enter while open.
  void UpdateFeedback();
  // Typing into the draft while the form is open (nothing while a post runs).
  void FeedbackType(char32_t character, Keys key);
  // The FEEDBACK button of the command bar, drawn with the chat toggle.
  void DrawFeedbackToggle();
  void DrawFeedback();
  Rectangle FeedbackToggle() const;

  std::unique_ptr<FeedbackForm> FeedbackView;  // the form's draft and post (overlays/FeedbackForm.h)

  // --- Return report (overlays/ReportOverlay.cpp; forwards) -------------------
  using ReportDanger = Quorvane::Domain::ReportDanger;
  using ReportGroup = Quorvane::Domain::ReportGroup;

  // The sheet, rebuilt from State, World and ShownTick; handles its clicks.
  void DrawReport();
  // Word wrap of the sheet (overlays/TextWrap.h); stops measuring once maxLines lines are out.
  std::vector<std::string> WrapTo(std::string_view text, int width, int scale,
                                  std::size_t maxLines = static_cast<std::size_t>(-1));
  // Sends "acknowledge-report" up to the sequence and closes the sheet; does
  // nothing (the sheet stays) without a state, while a network task runs, with
  // an order pending or offline.
  void Acknowledge(std::int64_t throughSequence);
  static std::string LinkTab(std::string_view category, const Quorvane::Core::Text& subject);
  static std::string Label(std::string_view category);

  std::unique_ptr<ReportOverlay> ReportView;  // the sheet's view state (overlays/ReportOverlay.h)

  // --- Field guide (overlays/GuideOverlay.cpp; forwards) ----------------------
  using TutorialGuide = Quorvane::Domain::TutorialGuide;
  using TutorialAction = Quorvane::Domain::TutorialAction;

  // Recomputes the guide and opens the briefing on a new step.
  void UpdateGuide();
  void DrawGuide();
  bool GuideCardVisible() const;

  std::unique_ptr<GuideOverlay> GuideView;  // the guide's view state (overlays/GuideOverlay.h)

  // =========================================================================
  // [SECTION] Field: the DEFENSE tab and the battlefield (field/ZivurUvuvField.cpp)
  // =========================================================================
  // The static helpers below that use no state forward to the free functions of
  // field/FieldLayout.h, GroundMasks.h, FieldArt.h and SiteRecords.h
  // (field/ZivurUvuvFieldHelpers.cpp). The field's state between frames is the
  // field screen's (FieldView: field/FieldScreen.h): the ground's layer,
  // materials, masks, scenery and clutter (FieldGround.h), the frame images
  // known to the art folder and the hover label; GroundMaterial, RoadMask,
  // TerrainMask, SceneryFor and ClutterFor forward to it.

  // The FIELD tab: the lane of the current zone with its clicks and the Delete
  // key, then the panels over the field (field/ZivurUvuvField.cpp).
  void DrawDefense();
  // The panels over the field on the DEFENSE tab; each adds its rectangle to FieldPanelRects.
  void DrawFieldPanels(const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state);
  // The point (game-area coordinates) lies over a panel drawn over the field in the previous frame.
  bool OverFieldPanel(Point p) const;
  // The zone the field shows: ViewZone when set and another zone, else the company's.
  std::int32_t ViewedZone(const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state) const;
  // Why the troop cannot leave the road now, or none.
  static std::optional<std::string> SendHomeBlock(const Quorvane::Domain::CompanyState& state,
                                                  const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop);

  // The tab's depth list, (draw action, game-area y of the foot), sorted once
  // and run in that order; and its overlay list, run in insertion order after
  // the front pass.
  using DepthList = std::vector<std::pair<std::function<void()>, float>>;
  using OverlayList = std::vector<std::function<void()>>;
  // A missile (art asked at height 6) on its arc from s0 to d1 at progress d (0..1).
  void DrawMissile(const std::string& art, Vector2 s0, Vector2 d1, float d);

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
  // shading, clutter), drawn into the field screen's layer when its view
  // changes and copied to the canvas in one quad otherwise (FieldGround.h).
  void DrawGround(int zone, std::uint64_t sites = 0);  // sites: the empty sites drawn with it, one bit each
  // Draws the ground itself; false when some of its art was not there yet.
  bool DrawGroundLayers(int zone);

  static constexpr Color BaseGrassTint{206, 214, 198};
  static constexpr Color PatchGrassTint{184, 194, 174};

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

  // --- Scenery and clutter (field/FieldScenery.cpp) -------------------------
  using Scenery = Brindlemoor::Scenery;
  using Clutter = Brindlemoor::Clutter;
  const std::vector<Scenery>& SceneryFor(int zone, std::int32_t seed, int roadWidth);
  const std::vector<Clutter>& ClutterFor(int zone);
  // False when a tuft was drawn without its art at the asked size.
  bool DrawGroundClutter(int zone);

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
  // Draws the occupant of a site with its foot at the site's foot.
  void DrawSiteOccupant(int zone, int site, const SiteOccupant& occupant);
  // [field sites] the sites' hover labels and clicks, empty plots, people at the
  // sites, movers on the road and the plot menu (field/FieldSites.cpp,
  // field/EmptySite.cpp, field/FieldWorkers.cpp, field/RouteMovers.cpp, field/PlotMenuScreen.cpp).
  static std::vector<Quorvane::Core::Ref<Quorvane::Domain::FacilitySite>> KnownSites(
      const Quorvane::Domain::CompanyState& state);
  void RuinSite(int zone, int site, Vector2 p);
  void FacilitySite(int zone, const std::string& id, Vector2 p, int size);
  bool SiteInteractive() const;
  void EmptySite(int zone, int site, bool interactive);
  bool EmptySiteHovered(int site, bool interactive) const;  // the pointer is over its plot
  static std::optional<std::string> WorkplaceOf(std::string_view assignment);
  std::vector<std::pair<Vector2, Quorvane::Core::Ref<Quorvane::Domain::TroopState>>> WorkersIn(int zone);
  std::vector<std::pair<Vector2, Quorvane::Core::Ref<Quorvane::Domain::TroopState>>> SupportersIn(int zone);
  std::vector<Mover> RouteMovers(const Quorvane::Domain::CompanyState& state, int zone, double viewTick);
  void DrawMover(const Mover& mover);
  void AddRouteMovers(const Quorvane::Domain::CompanyState& state, int zone, double viewTick, DepthList& list);
  void DrawPlotMenu(const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state);

  // --- Unit art and frame animation (field/FieldUnitArt.cpp) ----------------
  // Static sprites: "troops/<job>.png" for a person, "companions/<job>.png" for
  // companions and summons. Animated frames:
  // "troops-animated/<art>/<facing>/<frame>.png", the art name being the job id
  // (troops, workers) or the enemy's template id; facings "w" (towards the front
  // end), "e" (towards home), "nw", "ne", "sw", "se". Every drawer returns false
  // when it drew nothing, so the caller can fall back (animated frame -> static
  // sprite -> plain marker).
  static std::string TroopArt(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop);
  // The static sprite of a unit with its ground shadow, mirrored unless unmirrored.
  bool UnitSprite(const std::string& path, Vector2 foot, int size, bool unmirrored, std::optional<Color> tint);
  // A living soldier facing "w": its attack frame or "idle-00".
  bool AnimatedSoldier(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop, Vector2 foot);
  // A worker facing "sw": the work cycle, or "idle-00" while it cannot work.
  bool AnimatedWorker(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop, Vector2 foot);
  // An enemy facing "e": attacking, walking while it advances, else breathing.
  bool AnimatedEnemy(const Quorvane::Core::Ref<Quorvane::Domain::EnemyState>& enemy, Vector2 foot, int size);
  // "action-00" .. "action-02" for the six ticks after an attack whose cooldown
  // ends at readyTick; none otherwise.
  std::optional<std::string> ActionFrame(std::int64_t readyTick, double attackSeconds) const;
  // The enemy moved between the two snapshots around ViewTime.
  bool EnemyAdvancing(const std::string& id) const;
  // "w" <-> "e", "nw" <-> "ne", "sw" <-> "se"; none for any other facing.
  static std::optional<std::string> MirrorFacing(std::string_view facing);
  // One frame of an animated figure with its shadow, scaled so that the idle
  // body is size x Zoom pixels tall and anchored on the foot.
  bool DrawFrame(const std::string& art, const std::string& facing, const FrameSet& set, const std::string& frame,
                 Vector2 foot, int size, float squash);
  // 32-bit FNV-1a over the text's UTF-16 code units: the same in every run.
  static std::uint32_t StableHash(std::string_view text);

  // --- Unit markers and portraits (field/FieldMarkers.cpp) --------------------
  // The troop's static art, 140 high, standing at (940, 384), facing left.
  void Portrait(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop);
  // The equipment icon of a template, its bottom centre at (x, y).
  void GearIcon(const std::string& templateId, int x, int y, int size);
  // A 3-pixel health bar just below a foot point.
  void HealthPip(Vector2 foot, double fraction, int width);
  // Four one-pixel corner brackets inside the rectangle.
  void Brackets(int x, int y, int width, int height, Color colour, int arm);
  // Four corner brackets of the given thickness inside the rectangle.
  void BoldBrackets(const Rectangle& box, Color colour, int arm, int thickness);

  // --- Road sections overlay (field/FieldSections.cpp) ------------------------
  // Road offset of a section from section 0 (index clamped to 0 .. 2): 0, -450, -900.
  static int SectionOffset(int section);
  // Soldiers a section holds at most: 7 x road width x ranks.
  int SectionCapacity(int roadWidth) const;
  // Soldiers standing in a section (living, on the lane, not on tour, no summons).
  int SectionCount(int section, int roadWidth) const;
  // Brackets, names and counts of the sections on screen; sets the field
  // screen's FieldHover when one is hovered. Needs a company state.
  void DrawRoadSections(int roadWidth);

  static constexpr Color RuinTint{92, 80, 70};

  // --- Squad cells and lane placement (field/FieldSquads.cpp) ----------------
  // Squad slot s (0..11): section s / 4, rank (s % 4) / 2, lane s % 2. Cells
  // 0..8 of a squad are depth k / 3 by column k % 3; 9 and 10 are the two
  // summon road slots one step ahead of the front row.
  static constexpr int SquadSlots = 12;
  // Field point of a cell (road position, height before the bend).
  static Vector2 SquadCellLayout(int slot, int cell, int roadWidth);
  // The projected cell point: the top-left corner of the cell's box.
  Vector2 SquadCellPoint(int slot, int cell, int roadWidth) const;
  // "FRONT", "FRONT-B", "S2 REAR-A", ...
  static std::string SquadLabel(int slot, int roadWidth);
  // Where an enemy at this road position (percent from home) stands, relative
  // to the engaged section; its lane (one of three) comes from its id.
  Vector2 EnemyPoint(const Quorvane::Domain::EnemyState& enemy, float position) const;
  // A person standing on the field: animated, else its sprite, else a small figure.
  void Soldier(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop, Vector2 foot);

  // --- Lane units and the summons' road slots (field/FieldLaneUnits.cpp) ----
  // A unit on the lane: persons as soldiers, companions and summons by kind.
  void LaneUnit(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop, Vector2 foot);
  // The summon road slots of the front squads, ahead of the front row.
  void DrawSummonRoadSlots(const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state, int roadWidth, int boxSize,
                           int inset, int arm, DepthList& drawList, OverlayList& overlay);

  static constexpr Color Violet{150, 140, 205};  // marks summons
  static constexpr Color SummonTint{220, 214, 255};
  static constexpr Color CompanionMarker{158, 128, 92};

  std::unique_ptr<PlotMenuScreen> PlotMenus;  // the plot and ruin menus (field/PlotMenuScreen.h)

  // =========================================================================
  // [SECTION] Company: roster and dossier (company/ZivurUvuvCompany.cpp)
  // =========================================================================

  // The RECRUIT view.
  void DrawRecruitment();
  void ScrollGear(Point p, int wheel);
  void ScrollAbilities(Point p, int wheel);  // forwards to the ABILITIES section
  void UpdateDossierKeys();
  // The roster's rows of State in the chosen filter and order.
  std::vector<Quorvane::Core::Ref<Quorvane::Domain::TroopState>> RosterList();

  // --- Roster (company/RosterScreen.h; forwarders in company/ZivurUvuvCompany.cpp)
  // The roster object (filter, sort order, first row shown) draws the panel at
  // the left of the game area; these forward to it.
  void DrawRoster(const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state);
  // The troops of the state that pass the roster's filter, in its sort order.
  std::vector<Quorvane::Core::Ref<Quorvane::Domain::TroopState>> RosterList(
      const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& state);
  static bool RosterMatches(const Quorvane::Domain::TroopState& troop, std::string_view filter);
  static int StatusRank(const Quorvane::Domain::TroopState& troop);
  void RosterCard(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop, int y);
  // The troop's one-line status (text and palette colour).
  TroopStatusLine TroopStatus(const Quorvane::Domain::TroopState& troop);
  // Selects the troop and scrolls the roster to it (widening the filter to
  // ALL when the filter hides it).
  void Select(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop);

  std::unique_ptr<RosterScreen> Roster;

  // --- Dossier frame (company/DossierFrame.h; forwarders in company/ZivurUvuvCompany.cpp)
  // The dossier object (the section shown last, CompanyTab) draws the section
  // tabs, the selected troop's header, the key hint and the open section;
  // these forward to it.
  void DrawDossier();
  // The body shown for a recruit on ABILITIES and WORK.
  void DrawRecruitEmptyState(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop);
  // The section bodies (forwarders in ZivurUvuvScreens.cpp).
  void DrawPersonnel();
  void DrawGear();
  void DrawTroopWork();

  std::unique_ptr<DossierFrame> Dossier;

  // --- Display names, technique and item texts ------------------------------
  // Free functions of company/DisplayNames.h, TechniqueTexts.h and ItemTexts.h;
  // these forwarders keep the game object's names for their many callers.
  static std::string Humanize(std::string_view id) { return Brindlemoor::Humanize(id); }
  static std::string AssignmentName(std::string_view id) { return Brindlemoor::AssignmentName(id); }
  static std::string WorkLabel(std::string_view id) { return Brindlemoor::WorkLabel(id); }
  static std::string WorksiteFor(std::string_view id) { return Brindlemoor::WorksiteFor(id); }
  static std::string FacilityName(std::string_view id) { return Brindlemoor::FacilityName(id); }
  static std::string SlotName(std::string_view id) { return Brindlemoor::SlotName(id); }
  static std::string TriggerName(std::string_view id) { return Brindlemoor::TriggerName(id); }
  static std::string TargetName(std::string_view id) { return Brindlemoor::TargetName(id); }
  static Quorvane::Core::Text WorkTool(std::string_view jobId) { return Brindlemoor::WorkTool(jobId); }
  static std::string AbilityText(const Quorvane::Content::AbilityDefinition& d) { return Brindlemoor::AbilityText(d); }
  static std::string AbilityFacts(const Quorvane::Content::AbilityDefinition& d) {
    return Brindlemoor::AbilityFacts(d);
  }
  static std::string GearName(std::string_view templateId) { return Brindlemoor::GearName(templateId); }
  static std::string ItemName(const Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>& item) {
    return Brindlemoor::ItemName(item);
  }
  // " / EXCEPTIONAL" for an item of the shown display's exceptional list, else "".
  std::string ExceptionalTag(const Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>& item) const;
  static std::string AffixText(const std::vector<std::pair<std::string, double>>& affixes) {
    return Brindlemoor::AffixText(affixes);
  }
  static std::string AffixText(const Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>& item) {
    return Brindlemoor::AffixText(item);
  }
  static ItemStatValues ItemStats(const Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>& item) {
    return Brindlemoor::ItemStats(item);
  }
  static std::string StatText(double damage, double armor, double production, bool signedText) {
    return Brindlemoor::StatText(damage, armor, production, signedText);
  }
  // Where the item is, in sentence case ("Worn by ...", "Home depot", ...).
  std::string Custody(const Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>& item) const;
  // " / ROUTE / STATUS[ / n ESCORTS]" of the runner's transport leg, or "".
  std::string TransportNote(std::string_view runnerId) const;
  // ":off-road" for a gear swap away from the home zone when the gear section's SwapOffRoad is set.
  std::string RouteSuffix() const;
  // The item may be equipped to that slot of the troop now.
  bool CanPlaceGear(const Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>& item,
                    const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop, std::string_view slotId) const;

  // =========================================================================
  // [SECTION] Abilities: the ABILITIES section of the dossier, its loadout panel
  // and standing orders, and the progression view (company/AbilitiesSection.h)
  // =========================================================================

  using AbilityDefinition = Quorvane::Content::AbilityDefinition;
  using JobCurriculum = Quorvane::Content::JobCurriculum;
  using RankPreview = Brindlemoor::RankPreview;
  using AbilityOrderChange = Brindlemoor::AbilityOrderChange;

  // The section object (company/AbilitiesSection.h: the view flag, the
  // selected technique, the list's first row) draws the section; these forward
  // to it and to the section's free functions (company/ZivurUvuvCompany.cpp).
  static std::string AbilityName(std::string_view abilityId) { return Brindlemoor::AbilityName(abilityId); }
  static std::string JobName(std::string_view jobId) { return Brindlemoor::JobName(jobId); }
  // Draws the technique's icon fitted into a size x size square centred on
  // (x, y); false, nothing drawn, while the art is missing or not loaded.
  bool AbilityIcon(std::string_view abilityId, int x, int y, int size);
  // The techniques the troop can see: its job's, its held jobs' and the ones it
  // knows, by job id, actives first, then by name (stable).
  static std::vector<const AbilityDefinition*> Curriculum(const Quorvane::Domain::TroopState& troop);
  void DrawAbilities();
  void DrawLoadout(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop,
                   const std::vector<const AbilityDefinition*>& curriculum);
  // A 30 px choice button; true only when clicked while not already chosen.
  bool OrderChip(std::string_view label, int x, int y, int width, bool chosen);
  void SendAbilityOrder(const Quorvane::Domain::TroopState& troop, std::string_view abilityId,
                        const Quorvane::Domain::AbilityOrder& current, const AbilityOrderChange& change);
  void DrawProgression(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop);
  void DrawCurriculumPreview(std::string_view jobId);
  RankPreview NextRank(const Quorvane::Domain::TroopState& troop) const;
  static double Reach(const Quorvane::Content::JobDefinition& profile,
                      const Quorvane::Domain::EquipmentBonuses& bonuses, std::string_view jobId);

  std::unique_ptr<AbilitiesSection> AbilitiesView;

  // =========================================================================
  // [SECTION] Camp: construction, operations, medic bags, depots (camp/CampScreen.cpp)
  // =========================================================================

  // The CAMP tab (camp/CampScreen.cpp).
  void DrawCamp();
  // An amount of goods or money: "0.##", invariant culture.
  static std::string Amount(const Quorvane::Core::Decimal& amount);

  // =========================================================================
  // [SECTION] Market and front: EXCHANGE and CAMPAIGN tabs (market/, front/)
  // =========================================================================

  void DrawMarket();
  void DrawFront();

  // =========================================================================
  // [SECTION] Screens: the screen objects and navigation (ZivurUvuvScreens.cpp)
  // =========================================================================

  // The narrow view of this object that the screens draw from.
  ScreenContext Screens();
  // Goes to a tab and the views the destination names.
  void Navigate(const Destination& to);

  // The controls drawn in this frame and the last, by id.
  ControlRegistry Controls;
  std::unique_ptr<CampScreen> Camp;
  std::unique_ptr<MarketScreen> Market;
  std::unique_ptr<FrontScreen> Front;
  std::unique_ptr<RecruitScreen> Recruitment;
  std::unique_ptr<PersonnelSection> Personnel;
  std::unique_ptr<GearSection> GearView;
  std::unique_ptr<WorkSection> WorkView;
  std::unique_ptr<FieldScreen> FieldView;  // the FIELD tab's panels: orders, squad plan, zone viewer

 private:
  // Reads the command line into the members, and the "--tab" aliases.
  void ReadOptions();
  // Placeholder screens draw their tab's name in the game area.
  void DrawPlaceholder(std::string_view name);
  bool disposed_ = false;
};

}  // namespace Brindlemoor
