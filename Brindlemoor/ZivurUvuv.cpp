// [SECTION] Core: construction from the command line and the host options,
// content loading, the per-frame update order, the draw layering, the back key
// and disposal.
//
// Update, each frame, in this order:
//   Now; presentation test (Escape exits, nothing else) | focus hints; canvas
//   input | update gate (stops the frame while the build is not known current)
//   | input script, chat, feedback | Escape -> Back (not while typing) | hand-off
//   of a finished network task | clock | next poll | roster and dossier wheel
//   (game-area coordinates) | dossier keys | field camera (DEFENSE only) |
//   camera clamp.
//
// Draw layers, bottom to top:
//   update screen alone | game (tab screens) or sign-in | command bar, guide,
//   chat, return report | feedback form | tooltip.
#include "Brindlemoor/ZivurUvuv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Brindlemoor/BuildMetadata.h"
#include "Brindlemoor/OptionNumbers.h"
#include "Brindlemoor/camp/CampScreen.h"
#include "Brindlemoor/company/AbilitiesSection.h"
#include "Brindlemoor/company/DossierFrame.h"
#include "Brindlemoor/company/GearSection.h"
#include "Brindlemoor/company/PersonnelSection.h"
#include "Brindlemoor/company/RecruitScreen.h"
#include "Brindlemoor/company/RosterScreen.h"
#include "Brindlemoor/company/WorkSection.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Brindlemoor/field/PlotMenuScreen.h"
#include "Brindlemoor/front/FrontScreen.h"
#include "Brindlemoor/market/MarketScreen.h"
#include "Brindlemoor/overlays/ChatOverlay.h"
#include "Brindlemoor/overlays/FeedbackForm.h"
#include "Brindlemoor/overlays/GuideOverlay.h"
#include "Brindlemoor/overlays/ReportOverlay.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Engine = Quorvane::Engine;

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// --- Construction -------------------------------------------------------------

ZivurUvuv::ZivurUvuv(std::vector<std::string> arguments, ClientHost host)
    : Host(std::move(host)),
      Arguments(std::move(arguments)),
      Camp(std::make_unique<CampScreen>()),
      Market(std::make_unique<MarketScreen>()),
      Front(std::make_unique<FrontScreen>()),
      Recruitment(std::make_unique<RecruitScreen>()),
      Personnel(std::make_unique<PersonnelSection>()),
      GearView(std::make_unique<GearSection>()),
      WorkView(std::make_unique<WorkSection>()),
      FieldView(std::make_unique<FieldScreen>()) {
  Chat = std::make_unique<ChatOverlay>();
  PlotMenus = std::make_unique<PlotMenuScreen>();
  ReportView = std::make_unique<ReportOverlay>();
  FeedbackView = std::make_unique<FeedbackForm>();
  GuideView = std::make_unique<GuideOverlay>();
  Roster = std::make_unique<RosterScreen>();
  Dossier = std::make_unique<DossierFrame>();
  AbilitiesView = std::make_unique<AbilitiesSection>();
  // The camera starts at zoom 0.6 over the road bend at 200.
  Camera.Zoom = 0.6f;
  Camera.Position = {360.0f, Bend(200.0f) + 8.0f};
  // The self-updater first: while it runs, its gate holds the game.
  if (Host.AllowUpdates) Updater = ClientUpdater::Create(Arguments);
  // The window: 1360 x 860, resizable, with a visible cursor.
  PreferredBackBufferWidth = PixelCanvas::Width;
  PreferredBackBufferHeight = PixelCanvas::Height;
  Window().SetTitle(WindowTitle);
  Window().SetAllowUserResizing(true);
  Window().SetMouseVisible(true);
  // The server address, then the game API's base address: an address that
  // cannot be used ends start-up here, with a message for the player.
  const char* environment = std::getenv("QUORVANE_SERVER");
  ServerAddress = ChooseServer(Arguments, environment ? std::optional<std::string>(environment) : std::nullopt,
                               BuildMetadata("DefaultServerUrl"), Host.DefaultServer);
  HttpBase = BaseAddress(ServerAddress);
  // The game API's HTTP client (5 s time-out) and the network task's pool.
  CreateHttp();
  LocalServer = IsLoopback(Core::Trim(ServerAddress));
  SignInMode = LocalServer ? "LOCAL" : "SIGN IN";
  FocusedField = LocalServer ? 0 : 1;
  // The command line, in the order of its table (the tab aliases before
  // "--market-category").
  ReadOptions();
  // The field centre (680, 538) on world point (1040, Bend(200) + 546).
  Camera.Zoom = 0.6f;
  Camera.Position = {1040.0f - 680.0f, Bend(200.0f) + 546.0f - 538.0f};
  // The stored session, unless the sign-in screen was asked for.
  if (RequestedTab != "WELCOME") ReadStoredSession();
  // Typed characters reach the form, the feedback form or the chat.
  Window().OnTextInput([this](const Engine::TextInputEventArgs& e) { TextTyped(e.Character, e.Key); });
}

ZivurUvuv::~ZivurUvuv() {
  // The chat's pool waits for its tasks when it goes: end the connection first.
  if (Chat && Chat->ChatCancel) Chat->ChatCancel->Cancel();
  Dispose(true);
}

void ZivurUvuv::ReadOptions() {
  const auto& args = Arguments;
  if (auto v = OptionValue(args, "--input-script")) InputScript = ParseInputScript(*v);
  ScreenshotPath = OptionValue(args, "--screenshot");
  ExitAfterFrame = HasFlag(args, "--exit-after-frame");
  PresentationTest = HasFlag(args, "--presentation-test");
  BackbufferShotPath = OptionValue(args, "--backbuffer-screenshot");
  FrameLogPath = OptionValue(args, "--frame-log");
  SkipReport = HasFlag(args, "--skip-report");
  NoGuide = HasFlag(args, "--no-guide");
  // Where the options ask the client to start: one trip of Navigate.
  Destination to{.Tab = Tab};
  if (auto v = OptionValue(args, "--tab")) {
    RequestedTab = Core::InvariantUpper(*v);
    if (auto alias = TabDestination(RequestedTab)) to = *alias;
  }
  if (auto v = OptionValue(args, "--market-view")) {
    const std::string view = Core::InvariantUpper(*v);
    if (const auto chosen = MarketViewFromText(view)) to.Market = *chosen;
  }
  // Read after the tab aliases, so it wins over EQUIPMENTMARKET's "weapons".
  if (auto v = OptionValue(args, "--market-category")) {
    const auto& gear = GearCategories();
    const bool isGear = std::any_of(gear.begin(), gear.end(), [&](const GearCategory& c) { return c.Id == *v; });
    if (isGear || Contains(MarketResources(), *v)) to.MarketCategory = *v;
  }
  if (auto v = OptionValue(args, "--select-troop")) {
    to.TroopId = *v;
    to.KeepRoster = true;  // no state yet: the id is kept as it is
  }
  if (auto v = OptionValue(args, "--build-site")) {
    const std::size_t colon = v->find(':');
    if (colon != std::string::npos && v->find(':', colon + 1) == std::string::npos) {
      const auto zone = ParseInteger(std::string_view(*v).substr(0, colon));
      const auto plot = ParseInteger(std::string_view(*v).substr(colon + 1));
      if (zone && plot) to.BuildSite = std::pair{*zone, *plot};
    }
  }
  if (auto v = OptionValue(args, "--view-zone")) {
    if (auto zone = ParseInteger(*v)) to.ViewZone = *zone;
  }
  if (auto v = OptionValue(args, "--depot-zone")) {
    if (auto zone = ParseInteger(*v)) to.DepotZone = *zone;
  }
  if (auto v = OptionValue(args, "--depot-section")) {
    const auto& sections = DepotSections();
    const auto found = std::find(sections.begin(), sections.end(), Core::InvariantUpper(*v));
    if (found != sections.end()) to.DepotSection = static_cast<std::int32_t>(found - sections.begin());
  }
  to.Roster = HasFlag(args, "--open-roster");
  to.Orders = HasFlag(args, "--open-orders");
  Navigate(to);
}

// --- Content ------------------------------------------------------------------

void ZivurUvuv::LoadContent() {
  if (Host.ApplyWindowChrome) {
    Host.ApplyWindowChrome(WindowTitle, Shade.PackedValue(), Dim.PackedValue(), WindowBorder.PackedValue());
  }
  if (PresentationTest) return;
  std::shared_ptr<const Engine::IAssetSource> art = Host.ArtSource ? Host.ArtSource() : nullptr;
  Canvas = std::make_unique<PixelCanvas>(Device(), std::move(art), Host.BackgroundArt);
  Canvas->Accent = Accent;
  Canvas->Ink = Ink;
  // "--art-cache-mb N": the art cache's memory budget in megabytes (1 or more;
  // anything else keeps the library's default).
  if (const auto v = OptionValue(Arguments, "--art-cache-mb"); v && Canvas->Art) {
    if (const auto megabytes = ParseInteger(*v); megabytes && *megabytes > 0) {
      Canvas->Art->CacheBudget = std::int64_t{*megabytes} << 20;
    }
  }
}

void ZivurUvuv::UnloadContent() {
  // A screenshot asked for and never taken: say what it waited for, so that a
  // slow machine and a hang can be told apart from the program's output.
  if ((ScreenshotPath || BackbufferShotPath) && !ShotTaken) {
    std::string line = "screenshot not taken after " + Quorvane::Core::FormatInteger(FrameCount, "0") + " frames: ";
    line += State.IsNull() ? "no company state shown" : "company state shown";
    if (Canvas && Canvas->Art && !Canvas->Art->Idle()) {
      std::vector<std::string> keys(Canvas->Art->Pending.begin(), Canvas->Art->Pending.end());
      std::sort(keys.begin(), keys.end());
      line +=
          "; art still pending (" + Quorvane::Core::FormatInteger(static_cast<std::int64_t>(keys.size()), "0") + "):";
      for (std::size_t i = 0; i < keys.size() && i < 12; ++i) line += " " + keys[i];
      if (keys.size() > 12) line += " ...";
    } else {
      line += "; no art pending";
    }
    line += "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
  }
  Dispose(true);
}

void ZivurUvuv::Dispose(bool disposing) {
  if (disposed_) return;
  disposed_ = true;
  // A running network task ends before the members it writes go away.
  if (disposing) StopNetwork();
  if (disposing && Canvas) {
    Canvas->Dispose();
    Canvas.reset();
  }
}

// --- Update -------------------------------------------------------------------

void ZivurUvuv::Update(const GameTime& time) {
  Now = time.TotalSeconds;
  if (PresentationTest) {
    if (IsActive() && Device().Input.Keyboard.IsKeyDown(Keys::Escape)) RequestExit();
    return;
  }
  if (!Canvas) return;
  const bool active = WindowActive();

  Canvas->Navigation = !State.IsNull() && Tab != GameTab::Defense;
  // Focus navigation starts at the open section's tab (at the first tab off the dossier).
  const std::optional<int> section = DossierIndex(Tab);
  Canvas->FocusAnchor = DossierFrame::TabRect(section.value_or(0)).Center() + ContentOffset;
  Canvas->UpdateInput(active);
  // A scripted click waits for the frame that draws it: when the loop runs two
  // updates before one draw, the second update's input refresh would drop it.
  if (ScriptClick) {
    Canvas->Pointer = *ScriptClick;
    Canvas->ClickPoint = *ScriptClick;
    Canvas->ClickPending = true;
    Canvas->Active = true;
  }

  if (UpdateGate()) return;
  RunInputScript();
  UpdateChat();
  UpdateFeedback();
  if (!Canvas->Typing && Canvas->KeyPressed(Keys::Escape)) Back();

  std::optional<std::int64_t> serverTick;
  if (NetworkTask.valid() && NetworkTask.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    serverTick = InstallHandOff();
  }
  AdvanceClock(serverTick);
  if (CurrentSession && !NetworkRunning() && (Now >= NextPoll || (PendingCommand && Online))) NetworkTask = Poll();

  // The scroll hit tests work in game-area coordinates.
  Canvas->Offset = ContentOffset;
  const Point p = Canvas->Pointer - Canvas->Offset;
  const int wheel = Canvas->Scroll();
  const bool loaded = !State.IsNull();
  // The wheel scrolls the roster over its rows.
  const bool overRoster = RosterScreen::OverRows(p);
  if (active && !Modal() && loaded && !ChatCovers(Canvas->Pointer) && RosterShown() && overRoster && wheel != 0) {
    Roster->Scroll(State, wheel);
  }
  if (active && !Modal() && loaded && wheel != 0 && !ChatCovers(Canvas->Pointer)) {
    ScrollGear(p, wheel);
    ScrollAbilities(p, wheel);
  }
  // Canvas->Active: the window is active, or the input script pressed a key.
  if (Canvas->Active) UpdateDossierKeys();
  if (active && !Modal() && Tab == GameTab::Defense) {
    UpdateCamera(time.ElapsedSeconds);
  } else {
    Dragging = false;
  }
  ClampCamera();
  Canvas->Offset = {0, 0};
}

bool ZivurUvuv::WindowActive() const { return ForceActive || IsActive(); }

void ZivurUvuv::RequestExit() {
  ExitRequested = true;
  Exit();
}

// --- Back -----------------------------------------------------------------------

namespace {

// One layer of what is on screen that Back can close: whether it has
// something open, and closing it.
struct BackLayer {
  std::function<bool()> HasOpen;
  std::function<void()> Close;
};

// The layers top first, as they are drawn over each other: the report, the
// briefing, the plot menu, the MENU list, the chat, an armed button; then,
// with a company shown, the tab's own screen: RECRUIT goes back to the
// company's section, another tab to the field, and the field closes its
// roster and ORDERS panels.
std::vector<BackLayer> BackLayers(ZivurUvuv& g) {
  const auto flag = [](bool& open) { return BackLayer{[&open] { return open; }, [&open] { open = false; }}; };
  return {
      {[&g] { return g.ReportView->IsOpen(); }, [&g] { g.ReportView->Close(); }},
      {[&g] { return g.GuideView->IsOpen(); }, [&g] { g.GuideView->Close(); }},
      {[&g] { return g.PlotMenus->PlotMenu.has_value(); }, [&g] { g.PlotMenus->PlotMenu.reset(); }},
      flag(g.MenuOpen),
      {[&g] { return g.Chat->IsOpen(); }, [&g] { g.Chat->Close(); }},
      {[&g] { return g.ArmedConfirm.has_value(); }, [&g] { g.ArmedConfirm.reset(); }},
      {[&g] { return !g.State.IsNull() && g.Tab != GameTab::Defense; },
       [&g] { g.Navigate(Destination{.Tab = g.Tab == GameTab::Recruit ? g.Dossier->CompanyTab : GameTab::Defense}); }},
      {[&g] { return !g.State.IsNull() && (g.Roster->RosterOpen || g.FieldView->Orders.OrdersOpen); },
       [&g] {
         g.Roster->RosterOpen = false;
         g.FieldView->Orders.OrdersOpen = false;
       }},
  };
}

}  // namespace

// Closes the topmost layer that has something open, and only that one.
void ZivurUvuv::Back() {
  for (const BackLayer& layer : BackLayers(*this)) {
    if (layer.HasOpen()) {
      layer.Close();
      return;
    }
  }
}

// --- Draw -----------------------------------------------------------------------

void ZivurUvuv::Draw(const GameTime&) {
  if (PresentationTest) {
    Engine::GraphicsDevice& device = Device();
    device.SetRenderTarget(nullptr);
    device.Clear(Color(250, 30, 150));
    AfterPresentationFrame();
    return;
  }
  if (!Canvas) return;
  Canvas->Begin();
  Controls.BeginFrame();
  if (UpdateScreenShown()) {
    DrawUpdate(*Updater);
    Canvas->End();
    AfterUpdateFrame();
    return;
  }
  const bool loaded = !State.IsNull();
  if (loaded) {
    UpdateGuide();
    DrawGame();
  } else {
    DrawWelcome();
  }
  Canvas->Offset = {0, 0};
  if (loaded) {
    DrawCommandBar();
    DrawGuide();
    DrawChat();
    if (ReportView->ReportOpen) DrawReport();
  }
  DrawFeedback();
  DrawTip();
  Canvas->End();
  ScriptClick.reset();
  AfterCanvasFrame();
}

Engine::GraphicsDevice& ZivurUvuv::Graphics() { return Canvas ? Canvas->Device : Device(); }

void ZivurUvuv::DrawPlaceholder(std::string_view name) {
  Canvas->Panel(28, 214, 1304, 560);
  Canvas->Text(name, 60, 250, Accent, 3);
}

}  // namespace Brindlemoor
