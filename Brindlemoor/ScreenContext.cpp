/*
 * Gives the screens one narrow way into the game object: nearly every method forwards to a member
 * of the game or of one of its screens through game_. The context holds no copy of that state, so
 * a getter shows what the game has at the moment of the call. Const here covers only the pointer,
 * which is why const methods can hand out writable references. Several methods dereference the
 * canvas, a screen or the HTTP client without a test, so those must exist before the call.
 */
#include "Brindlemoor/ScreenContext.h"

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/camp/CampScreen.h"
#include "Brindlemoor/company/AbilitiesSection.h"
#include "Brindlemoor/company/DossierFrame.h"
#include "Brindlemoor/company/GearSection.h"
#include "Brindlemoor/company/PersonnelSection.h"
#include "Brindlemoor/company/RosterScreen.h"
#include "Brindlemoor/company/WorkSection.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Brindlemoor/market/MarketScreen.h"
#include "Brindlemoor/overlays/ChatOverlay.h"
#include "Brindlemoor/overlays/ReportOverlay.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;

// Needs an existing canvas; HasCanvas tells whether there is one.
ScreenContext::PixelCanvas& ScreenContext::Canvas() const { return *game_->Canvas; }

const Core::Ref<Domain::CompanyState>& ScreenContext::State() const { return game_->State; }

const JsonElement& ScreenContext::World() const {
  static const JsonElement none;
  return game_->World ? *game_->World : none;
}

std::int64_t ScreenContext::ShownTick() const { return game_->ShownTick; }

double ScreenContext::Now() const { return game_->Now; }

bool ScreenContext::Online() const { return game_->Online; }

// True for as long as the game holds a command in PendingCommand.
bool ScreenContext::OrderPending() const { return game_->PendingCommand.has_value(); }

GameTab ScreenContext::Tab() const { return game_->Tab; }

const Domain::CompanyDisplay& ScreenContext::Shown() const { return game_->Shown(); }

const Domain::TroopDisplay& ScreenContext::TroopShown(const Core::Ref<Domain::TroopState>& troop) const {
  return game_->TroopShown(troop);
}

bool ScreenContext::Exceptional(const Core::Ref<Domain::EquipmentItem>& item) const { return game_->Exceptional(item); }

Core::Ref<Domain::TroopState> ScreenContext::Selected() const { return game_->Selected(); }

void ScreenContext::Select(const Core::Ref<Domain::TroopState>& troop) { game_->Select(troop); }

void ScreenContext::Command(std::string_view type, Core::Text targetId, Core::Text value) {
  // Both texts were taken by value, so they are moved on instead of copied again.
  game_->Command(type, std::move(targetId), std::move(value));
}

void ScreenContext::Navigate(const Destination& to) { game_->Navigate(to); }

bool ScreenContext::Btn(std::string_view label, int x, int y, int width, bool allowed, bool selected, bool danger,
                        const std::optional<std::string>& reason, bool emphasis) {
  return game_->Btn(label, x, y, width, allowed, selected, danger, reason, emphasis);
}

void ScreenContext::Tip(const Rectangle& r, const std::optional<std::string>& text) { game_->Tip(r, text); }

void ScreenContext::Info(int x, int y, const std::string& text) { game_->Info(x, y, text); }

int ScreenContext::StatRow(std::string_view label, std::string_view value, int x, int right, int y,
                           std::optional<Color> valueColor, const std::optional<std::string>& tip) {
  return game_->StatRow(label, value, x, right, y, valueColor, tip);
}

int ScreenContext::Chip(std::string_view text, int x, int y, Color color, const std::optional<std::string>& tip) {
  return game_->Chip(text, x, y, color, tip);
}

bool ScreenContext::Confirmed(const std::string& key) { return game_->Confirmed(key); }

std::string ScreenContext::ConfirmLabel(const std::string& key, std::string_view label) const {
  return game_->ConfirmLabel(key, label);
}

std::string ScreenContext::Remaining(std::int64_t tick) const { return game_->Remaining(tick); }

std::string ScreenContext::Hours(std::int64_t tick) const { return game_->Hours(tick); }

// The game's method takes a state; screens always get the answer for the current one.
std::string ScreenContext::TerritoryStatus() const { return game_->TerritoryStatus(game_->State); }

std::vector<std::string> ScreenContext::WrapWidth(std::string_view text, int width, int sizeClass) {
  return game_->WrapWidth(text, width, sizeClass);
}

void ScreenContext::Control(std::string_view id, const Rectangle& r) {
  // Screens draw relative to the canvas offset, but the registry receives the shifted position. A
  // control at 10, 20 under an offset of 100, 50 is recorded at 110, 70, its size unchanged.
  const Point offset = game_->Canvas->Offset;
  game_->Controls.Record(id, Rectangle{r.X + offset.X, r.Y + offset.Y, r.Width, r.Height});
}

ControlRegistry& ScreenContext::Controls() const { return game_->Controls; }

// A writable reference to the market screen's own flag: assigning to the result changes that
// screen. SwapOffRoad, ProgressionOpen, RosterOpen, MenuOpen and ChatTyping work alike.
bool& ScreenContext::ExchangeOffRoad() const { return game_->Market->ExchangeOffRoad; }

// The game keeps the ownership of its screens, so the reference must not be used after the game
// has let go of the screen. The same holds for the other screen getters.
CampScreen& ScreenContext::Camp() const { return *game_->Camp; }

// --- camp ---------------------------------------------------------------------
std::string ScreenContext::TransportNote(std::string_view runnerId) const { return game_->TransportNote(runnerId); }

// --- company roster and dossier ------------------------------------------------

const std::string& ScreenContext::SelectedId() const { return game_->SelectedId; }

void ScreenContext::Back() { game_->Back(); }

RosterScreen& ScreenContext::Roster() const { return *game_->Roster; }

PersonnelSection& ScreenContext::Personnel() const { return *game_->Personnel; }

GearSection& ScreenContext::Gear() const { return *game_->GearView; }

AbilitiesSection& ScreenContext::Abilities() const { return *game_->AbilitiesView; }

WorkSection& ScreenContext::Work() const { return *game_->WorkView; }

// --- company PROFILE/WORK ------------------------------------------------------

void ScreenContext::Portrait(const Core::Ref<Domain::TroopState>& troop) { game_->Portrait(troop); }

TroopStatusLine ScreenContext::TroopStatus(const Domain::TroopState& troop) { return game_->TroopStatus(troop); }

RankPreview ScreenContext::NextRank(const Domain::TroopState& troop) const { return game_->NextRank(troop); }

bool ScreenContext::AbilityIcon(std::string_view abilityId, int x, int y, int size) {
  return game_->AbilityIcon(abilityId, x, y, size);
}

// The flag lives in the abilities section, so that section must exist even when another screen
// asks.
bool& ScreenContext::ProgressionOpen() const { return game_->AbilitiesView->ProgressionOpen; }

bool& ScreenContext::RosterOpen() const { return game_->Roster->RosterOpen; }

// --- company GEAR/RECRUIT ------------------------------------------------------

bool& ScreenContext::SwapOffRoad() const { return game_->GearView->SwapOffRoad; }

std::string ScreenContext::RouteSuffix() const { return game_->RouteSuffix(); }

std::string ScreenContext::Custody(const Core::Ref<Domain::EquipmentItem>& item) const { return game_->Custody(item); }

bool ScreenContext::CanPlaceGear(const Core::Ref<Domain::EquipmentItem>& item,
                                 const Core::Ref<Domain::TroopState>& troop, std::string_view slotId) const {
  return game_->CanPlaceGear(item, troop, slotId);
}

void ScreenContext::GearIcon(const std::string& templateId, int x, int y, int size) {
  game_->GearIcon(templateId, x, y, size);
}

GameTab ScreenContext::CompanyTab() const {
  const GameTab last = game_->Dossier->CompanyTab;
  // The remembered tab is used only if it is a dossier section; a value such as Camp gives
  // Personnel, so callers can rely on one of the four sections.
  return IsDossierTab(last) ? last : GameTab::Personnel;
}

// --- Field panels ------------------------------------------------------------------

FieldScreen& ScreenContext::Field() const { return *game_->FieldView; }

// Only adds to the game's list; nothing here removes a rectangle.
void ScreenContext::AddFieldPanel(const Rectangle& r) { game_->FieldPanelRects.push_back(r); }

Core::Ref<Quorvane::Content::ZoneDefinition> ScreenContext::ZoneLayout(std::int32_t zone) const {
  return game_->ZoneLayout(zone);
}

// Only the number leaves the game; the list of workers is built or fetched by the call and not
// passed on.
int ScreenContext::WorkersIn(std::int32_t zone) { return static_cast<int>(game_->WorkersIn(zone).size()); }

bool ScreenContext::GuideCardVisible() const { return game_->GuideCardVisible(); }

Quorvane::Engine::Vector2 ScreenContext::RoadPoint(float roadPosition, float height) const {
  // The horizontal position runs against the road position: 0 gives 1240 and 240 gives 1000. The
  // height is added to the road's bend at that position before the game projects the point.
  return game_->Project({1240.0f - roadPosition, ZivurUvuv::Bend(roadPosition) + height});
}

// --- market -------------------------------------------------------------------

// --- overlays -------------------------------------------------------------------

void ScreenContext::Acknowledge(std::int64_t throughSequence) { game_->Acknowledge(throughSequence); }

bool ScreenContext::SignedIn() const { return game_->CurrentSession.has_value(); }

// Empty while signed out, so a caller need not test SignedIn first.
Core::Text ScreenContext::CompanyId() const {
  return game_->CurrentSession ? game_->CurrentSession->CompanyId : Core::Text();
}

// The one canvas question that may be asked before the canvas exists; Canvas and Control both
// dereference it.
bool ScreenContext::HasCanvas() const { return game_->Canvas != nullptr; }

void ScreenContext::SetStatus(std::string text) const { game_->Status = std::move(text); }

Core::Text ScreenContext::ClientVersion() const {
  // Either the updater or its version may be absent; both cases give an empty text.
  if (game_->Updater && game_->Updater->CurrentVersion) return Core::Text(*game_->Updater->CurrentVersion);
  return Core::Text();
}

std::future<void> ScreenContext::RunNetwork(std::function<void()> work) {
  // The pool is made on first use, and CreateHttp must have set it by the time the next line runs.
  // Once the pool has been joined, the returned future holds an error instead of a result.
  if (!game_->NetworkPool) game_->CreateHttp();
  return game_->NetworkPool->Run(std::move(work));
}

// Blocks until the reply is complete and throws HttpError when the exchange fails, so call it from
// work given to RunNetwork. Unlike RunNetwork it does not create the client, which must already
// exist.
HttpResponse ScreenContext::SendHttp(const HttpRequest& request) const { return game_->Http->Send(request); }

bool ScreenContext::Modal() const { return game_->Modal(); }

ScreenContext::Rectangle ScreenContext::ChatToggle() const { return game_->ChatToggle(); }

bool& ScreenContext::MenuOpen() const { return game_->MenuOpen; }

bool& ScreenContext::ChatTyping() const { return game_->Chat->ChatTyping; }

bool ScreenContext::ReportOpen() const { return game_->ReportView->ReportOpen; }

// A borrowed pointer: the host keeps the ownership, so the caller must not delete it. It is null
// when the host was given no store.
IClientStore* ScreenContext::Store() const { return game_->Host.Store.get(); }

std::vector<Core::Ref<Domain::TroopState>> ScreenContext::RosterList() const { return game_->RosterList(); }

float ScreenContext::CameraZoom() const { return game_->Camera.Zoom; }

Quorvane::Engine::Vector2 ScreenContext::SquadCellPoint(int slot, int cell, int roadWidth) const {
  return game_->SquadCellPoint(slot, cell, roadWidth);
}

void ScreenContext::Brackets(int x, int y, int width, int height, Color colour, int arm) {
  game_->Brackets(x, y, width, height, colour, arm);
}

void ScreenContext::MoveCamera(float zoom, Quorvane::Engine::Vector2 position) {
  // Zoom and position are both set before the clamp, so the limits are applied to the final pair
  // and not to a mix of old and new values.
  game_->Camera.Zoom = zoom;
  game_->Camera.Position = position;
  game_->ClampCamera();
}

// --- chat -----------------------------------------------------------------------

const std::optional<Session>& ScreenContext::CurrentSession() const { return game_->CurrentSession; }

const std::string& ScreenContext::ApiBase() const { return game_->HttpBase; }

// Refers to the connector held in the host options, so whatever the host was given there is what
// the chat uses.
const ChatSocketConnector& ScreenContext::ChatConnector() const { return game_->Host.ConnectSocket; }

bool ScreenContext::GuideButtonShown() const { return game_->GuideButtonShown(); }

}  // namespace Brindlemoor
