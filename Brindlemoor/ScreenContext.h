#pragma once
// What a screen may use of the game: the canvas, the shown company state and
// world document, the shown tick, the one order operation, navigation to
// another screen, the shared widgets and text formatters, and the control
// registry. A screen object draws from this and never from the game object
// itself, so it can be read and changed alone.
//
// The context is a thin view of the game object, made afresh for every call
// (ZivurUvuv::Screens()); it holds no state of its own.
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Brindlemoor/ChatSocket.h"
#include "Brindlemoor/ControlRegistry.h"
#include "Brindlemoor/HttpClient.h"
#include "Brindlemoor/IClientStore.h"
#include "Brindlemoor/Navigation.h"
#include "Brindlemoor/ZivurUvuvConstants.h"
#include "Brindlemoor/json/AccountMessages.h"
#include "Brindlemoor/json/JsonElement.h"
#include "Quorvane.Content/ZoneDefinition.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Engine/PixelCanvas.h"

namespace Brindlemoor {

class ZivurUvuv;
class CampScreen;
class RosterScreen;
class PersonnelSection;
class GearSection;
class AbilitiesSection;
class WorkSection;
struct TroopStatusLine;
struct RankPreview;

class FieldScreen;

class ScreenContext {
 public:
  using Color = Quorvane::Engine::Color;
  using Point = Quorvane::Engine::Point;
  using Rectangle = Quorvane::Engine::Rectangle;
  using PixelCanvas = Quorvane::Engine::PixelCanvas;

  explicit ScreenContext(ZivurUvuv& game) : game_(&game) {}

  // --- What is shown ---------------------------------------------------------
  PixelCanvas& Canvas() const;
  // The shown company state; null before the first state arrived.
  const Quorvane::Core::Ref<Quorvane::Domain::CompanyState>& State() const;
  // The last world document; an undefined element before the first reply.
  const JsonElement& World() const;
  // The world tick shown: every countdown counts from it.
  std::int64_t ShownTick() const;
  // Game time in seconds (the two-click confirmations count from it).
  double Now() const;
  // A session is present and the last network attempt did not fail.
  bool Online() const;
  // An order waits to be sent or re-sent.
  bool OrderPending() const;
  // The current tab.
  GameTab Tab() const;

  // The server's display values of the shown state (never null).
  const Quorvane::Domain::CompanyDisplay& Shown() const;
  const Quorvane::Domain::TroopDisplay& TroopShown(
      const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop) const;
  bool Exceptional(const Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>& item) const;

  // The selected troop of the shown state, or null; Select makes a troop the
  // selected one (the roster follows).
  Quorvane::Core::Ref<Quorvane::Domain::TroopState> Selected() const;
  void Select(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop);

  // --- Orders and navigation -------------------------------------------------
  // Sends one order (refused without a state, with an order pending, offline
  // or under the return report).
  void Command(std::string_view type, Quorvane::Core::Text targetId = {}, Quorvane::Core::Text value = {});
  // Goes to another tab or view.
  void Navigate(const Destination& to);

  // --- Widgets ---------------------------------------------------------------
  // An order button, 36 px high: enabled when allowed, no order is pending and
  // online; a refused one shows its reason on hover. The id, when given, is
  // recorded in the control registry.
  bool Btn(std::string_view label, int x, int y, int width, bool allowed, bool selected = false, bool danger = false,
           const std::optional<std::string>& reason = std::nullopt, bool emphasis = false);
  void Tip(const Rectangle& r, const std::optional<std::string>& text);
  void Info(int x, int y, const std::string& text);
  int StatRow(std::string_view label, std::string_view value, int x, int right, int y,
              std::optional<Color> valueColor = std::nullopt, const std::optional<std::string>& tip = std::nullopt);
  int Chip(std::string_view text, int x, int y, Color color, const std::optional<std::string>& tip = std::nullopt);
  // The two-click rule of destructive buttons (one armed key for the client).
  bool Confirmed(const std::string& key);
  std::string ConfirmLabel(const std::string& key, std::string_view label) const;
  // "mm:ss" and "hH mmM" from the shown tick to the tick, floored at zero.
  std::string Remaining(std::int64_t tick) const;
  std::string Hours(std::int64_t tick) const;
  std::vector<std::string> WrapWidth(std::string_view text, int width, int sizeClass);

  // --- Controls ---------------------------------------------------------------
  // Records a control drawn this frame under its id; r is in the canvas's
  // current coordinates (the canvas offset is added here).
  void Control(std::string_view id, const Rectangle& r);
  ControlRegistry& Controls() const;

  // --- View state shared between screens ----------------------------------------
  // The route choice of the exchange (the gear trade and the vault): off-road when true.
  bool& ExchangeOffRoad() const;
  // The CAMP tab's screen, whose panels other screens show too (the dossier's
  // WORK section shows the medical workshop and the recovery panel).
  CampScreen& Camp() const;

  // --- camp ---------------------------------------------------------------------
  // The transport leg's status after a runner's trip line ("" when no leg
  // carries the runner).
  std::string TransportNote(std::string_view runnerId) const;

  // --- front ------------------------------------------------------------------
  // The territory line of the shown state (held zones, overrun zones), as the
  // header's territory status reads it.
  std::string TerritoryStatus() const;

  // --- company roster and dossier ------------------------------------------------
  // The selected troop's id as it is ("" when none; it may name no troop of
  // the shown state).
  const std::string& SelectedId() const;
  // The game's back action (Escape; the game pad's back button on the dossier).
  void Back();
  // The roster, and the dossier's section objects that its frame draws.
  RosterScreen& Roster() const;
  PersonnelSection& Personnel() const;
  GearSection& Gear() const;
  AbilitiesSection& Abilities() const;
  WorkSection& Work() const;

  // --- company PROFILE/WORK ------------------------------------------------------
  // The troop's large portrait (its static art standing beside the profile).
  void Portrait(const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop);
  // The troop's one-line status (text and palette colour), as the roster shows it.
  TroopStatusLine TroopStatus(const Quorvane::Domain::TroopState& troop);
  // The next rank of the troop's discipline and its experience against it.
  RankPreview NextRank(const Quorvane::Domain::TroopState& troop) const;
  // A technique's icon fitted into a size x size square centred on (x, y).
  bool AbilityIcon(std::string_view abilityId, int x, int y, int size);
  // The ABILITIES section shows its PROGRESSION view.
  bool& ProgressionOpen() const;
  // The roster panel stands beside the FIELD tab (the defense strip toggles it).
  bool& RosterOpen() const;

  // --- company GEAR/RECRUIT ----------------------------------------------------
  // The route of runner-carried gear swaps (the equipment slots' toggle).
  bool& SwapOffRoad() const;
  // ":off-road" while away from the home zone with SwapOffRoad set, else "".
  std::string RouteSuffix() const;
  // Where the item is, in sentence case.
  std::string Custody(const Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>& item) const;
  // The item may go into that slot of the troop now.
  bool CanPlaceGear(const Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>& item,
                    const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& troop, std::string_view slotId) const;
  // A template's gear icon.
  void GearIcon(const std::string& templateId, int x, int y, int size);
  // The dossier section shown last, where RECRUIT's way back leads.
  GameTab CompanyTab() const;

  // --- Field panels --------------------------------------------------------------
  // The FIELD tab's panel objects (orders, squad plan, zone viewer, ...).
  FieldScreen& Field() const;
  // Records a panel drawn over the field this frame (game-area coordinates), so
  // that clicks on it do not reach the field in the next frame.
  void AddFieldPanel(const Rectangle& r);
  // The layout of a zone (never null).
  Quorvane::Core::Ref<Quorvane::Content::ZoneDefinition> ZoneLayout(std::int32_t zone) const;
  // The number of workers at their posts in a zone.
  int WorkersIn(std::int32_t zone);
  // The guide card (x 28, y 668, 298 x 100) is on screen: it covers the left of
  // the field ticker, and the market footer starts beside it.
  bool GuideCardVisible() const;
  // The canvas point of a road position and a field height (the road's bend
  // added), through the field camera.
  Quorvane::Engine::Vector2 RoadPoint(float roadPosition, float height) const;

  // --- overlays -------------------------------------------------------------------
  // Sends the report's acknowledgement up to the sequence and closes the sheet
  // (its own order: Command refuses every order while the sheet is open).
  void Acknowledge(std::int64_t throughSequence);
  // A session is present (signed in), and the company it names.
  bool SignedIn() const;
  Quorvane::Core::Text CompanyId() const;
  // The canvas exists (typing can arrive before it does).
  bool HasCanvas() const;
  // Sets the one status line.
  void SetStatus(std::string text) const;
  // The running build's version, when the self-updater knows it; else null.
  Quorvane::Core::Text ClientVersion() const;
  // Runs work on the network pool (made with the HTTP client when missing),
  // and sends one request with the game API's HTTP client from there.
  std::future<void> RunNetwork(std::function<void()> work);
  HttpResponse SendHttp(const HttpRequest& request) const;
  // A modal sheet is open: the report, the briefing or the feedback form.
  bool Modal() const;
  // The command bar's CHAT button (the FEEDBACK button stands left of it).
  Rectangle ChatToggle() const;
  // The MENU list is open; the chat input line takes the typing.
  bool& MenuOpen() const;
  bool& ChatTyping() const;
  // The return report's sheet is open.
  bool ReportOpen() const;
  // The session folder's store ("guide.json"); null: none.
  IClientStore* Store() const;
  // The selected troop's id as kept (it may name no troop of the state), and
  // the roster's rows in its filter and order.
  std::vector<Quorvane::Core::Ref<Quorvane::Domain::TroopState>> RosterList() const;
  // The field camera's zoom; the projected top-left corner of a squad cell.
  float CameraZoom() const;
  Quorvane::Engine::Vector2 SquadCellPoint(int slot, int cell, int roadWidth) const;
  // Corner brackets of a box (the field's markers use them too).
  void Brackets(int x, int y, int width, int height, Color colour, int arm);
  // Points the field camera: zoom and position, then clamped to the world.
  void MoveCamera(float zoom, Quorvane::Engine::Vector2 position);

  // --- chat -----------------------------------------------------------------------
  // The session as signed in, with its token; none while signed out.
  const std::optional<Session>& CurrentSession() const;
  // The game API's base address (the chat's address is made from it).
  const std::string& ApiBase() const;
  // The host's connector of the chat's WebSocket.
  const ChatSocketConnector& ChatConnector() const;
  // The command bar shows the GUIDE button (the chat toggle moves left).
  bool GuideButtonShown() const;

 private:
  ZivurUvuv* game_;
};

}  // namespace Brindlemoor
