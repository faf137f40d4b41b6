#pragma once
// Shared pieces of the camp tests: a small company state built in code, its
// troops and worn kits, and a game fixture whose frames record the CAMP tab's
// texts and buttons in game-area coordinates.
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "../company/GameAreaTestSupport.h"
#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/camp/CampScreen.h"
#include "Quorvane.Domain/EquipmentItem.h"

namespace Brindlemoor::Testing {

using Quorvane::Core::Decimal;
using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::EquipmentItem;
using Quorvane::Domain::TroopState;

inline Ref<TroopState> AddTroop(CompanyState& state, const std::string& id,
                                const std::function<void(TroopState&)>& change = {}) {
  auto troop = Ref<TroopState>::New();
  troop.Mut().SetId(id);
  troop.Mut().Name = id;
  if (change) change(troop.Mut());
  state.Troops.Add(troop);
  return troop;
}

// An item of the template worn by the troop in its main hand, owned by the
// company; change adjusts it before it is added.
inline Ref<EquipmentItem> Wear(CompanyState& state, const std::string& troopId, const std::string& templateId,
                               const std::function<void(EquipmentItem&)>& change = {}) {
  auto item = Ref<EquipmentItem>::New();
  EquipmentItem& x = item.Mut();
  x.Id = troopId + "-" + templateId;
  x.TemplateId = templateId;
  x.OwnerId = state.Id;
  x.SetLocation("Troop");
  x.SetTroopId(troopId);
  x.Slot = "main-hand";
  if (change) change(x);
  state.Equipment.Mut().Items.Add(item);
  return item;
}

// One drawn text: its string, game-area position and colour.
struct Shown {
  std::string Text;
  int X = 0;
  int Y = 0;
  Quorvane::Engine::Color Color;
};

class CampTest : public GameAreaTest {
 protected:
  void SetUp() override {
    GameAreaTest::SetUp();
    game->Canvas->End();  // each drawing below opens and closes its own frame
    game->Online = true;
    game->Tab = GameTab::Camp;
    state().Id = "co";
    state().Phase = "Defending";
    // A network task that never ends: orders stay pending and no poll starts.
    game->NetworkTask = never.get_future();
  }
  void TearDown() override { never.set_value(); }
  CompanyState& state() { return game->State.Mut(); }
  CampScreen& camp() { return *game->Camp; }

  // Draws with a fresh frame through the screen's context and returns the texts.
  template <class Draw>
  std::vector<Shown> Texts(Draw draw) {
    auto& c = *game->Canvas;
    c.Begin();
    c.Offset = ZivurUvuv::ContentOffset;
    device.ClearRecords();
    game->Controls.BeginFrame();
    ScreenContext ctx = game->Screens();
    draw(ctx);
    c.End();
    std::vector<Shown> out;
    for (const auto* r : device.Texts()) {
      out.push_back(
          {r->Text.Text, r->Text.X - ZivurUvuv::ContentOffset.X, r->Text.Y - ZivurUvuv::ContentOffset.Y, r->Text.Tint});
    }
    return out;
  }
  std::vector<Shown> Camp() {
    return Texts([this](ScreenContext& ctx) { camp().Draw(ctx); });
  }
  static std::optional<Shown> Find(const std::vector<Shown>& texts, const std::string& prefix) {
    for (const Shown& s : texts) {
      if (s.Text.starts_with(prefix)) return s;
    }
    return std::nullopt;
  }
  static bool Contains(const std::vector<Shown>& texts, const std::string& part) {
    for (const Shown& s : texts) {
      if (s.Text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  static bool Has(const std::vector<Shown>& texts, const std::string& text) {
    for (const Shown& s : texts) {
      if (s.Text == text) return true;
    }
    return false;
  }
  // The control's rectangle as this frame drew it, in game-area coordinates.
  std::optional<Quorvane::Engine::Rectangle> Control(const std::string& id) {
    auto r = game->Controls.FindCurrent(id);
    if (r) {
      r->X -= ZivurUvuv::ContentOffset.X;
      r->Y -= ZivurUvuv::ContentOffset.Y;
    }
    return r;
  }
  // A click at the middle of a control drawn in the last frame; the next frame takes it.
  void ClickControl(const std::string& id) {
    auto r = game->Controls.FindCurrent(id);
    ASSERT_TRUE(r.has_value()) << id;
    Click({r->X + r->Width / 2, r->Y + r->Height / 2});
  }

  // What one control does: its tooltip with the pointer over it, and the order
  // a click on it sends (none when it is disabled or sends nothing).
  struct Probe {
    bool Drawn = false;
    std::optional<std::string> Tip;
    std::optional<Quorvane::Domain::GameCommand> Sent;
  };
  template <class Draw>
  Probe Try(const std::string& id, Draw draw) {
    Probe out;
    Texts(draw);
    const auto r = game->Controls.FindCurrent(id);
    if (!r) return out;
    out.Drawn = true;
    game->PendingCommand.reset();
    game->TipText.reset();
    Click({r->X + r->Width / 2, r->Y + r->Height / 2});
    Texts(draw);
    game->Canvas->ClickPending = false;
    out.Tip = game->TipText;
    out.Sent = game->PendingCommand;
    game->PendingCommand.reset();
    game->TipText.reset();
    return out;
  }
  Probe TryCamp(const std::string& id) {
    return Try(id, [this](ScreenContext& ctx) { camp().Draw(ctx); });
  }

  std::promise<void> never;
};

}  // namespace Brindlemoor::Testing
