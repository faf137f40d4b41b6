#pragma once
// The market tests' fixture: a game object on the recording device with a
// trading company ("c1", phase Defending, revision 7) on the EXCHANGE tab, a
// world document made of the listings a test adds, and readers of what a
// drawn frame shows (texts, whether a button was drawn enabled, the control
// registry's rectangles, the order sent). Points are game-area pixels, as the
// market draws them (the canvas offset of the tab panels is applied here).
#include <algorithm>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "../ZivurUvuvTestSupport.h"
#include "Brindlemoor/market/MarketData.h"

namespace Brindlemoor::Testing {

// An equipment item (a sword unless told) of that owner at that location.
inline Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem> Item(const std::string& id, const std::string& owner,
                                                                 const std::string& location,
                                                                 const std::string& templateId = "sword") {
  auto item = Quorvane::Core::Ref<Quorvane::Domain::EquipmentItem>::New();
  item.Mut().Id = id;
  item.Mut().TemplateId = templateId;
  item.Mut().OwnerId = owner;
  item.Mut().SetLocation(location);
  return item;
}

// The paragraph drawn from (x, y) on, its lines (20 px apart) joined by spaces.
inline std::string Paragraph(const std::vector<Quorvane::Engine::TextRun>& texts, int x, int y) {
  std::string out;
  for (int row = y;; row += 20) {
    const auto line = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.X == x && t.Y == row; });
    if (line == texts.end()) return out;
    out += (out.empty() ? "" : " ") + line->Text;
  }
}

class MarketTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Make({});
    game->Canvas->Begin();
    game->Canvas->Offset = ZivurUvuv::ContentOffset;
    game->Online = true;
    game->Tab = GameTab::Exchange;
    state = Quorvane::Core::Ref<Quorvane::Domain::CompanyState>::New();
    state.Mut().Id = "c1";
    state.Mut().Phase = "Defending";
    state.Mut().Revision = 7;
    game->State = state;
    // A network task that never ends: orders stay pending and no poll starts.
    game->NetworkTask = never.get_future();
  }
  void TearDown() override { never.set_value(); }

  MarketScreen& M() { return *game->Market; }
  void Purse(const char* gold) { state.Mut().Exchange.Set("gold", Quorvane::Core::Decimal::Parse(gold)); }

  // A resource listing's JSON.
  static std::string Listing(const std::string& id, const std::string& seller, const std::string& resource,
                             const std::string& amount, const std::string& price, const std::string& sold = "0") {
    return R"({"id":")" + id + R"(","sellerId":")" + seller + R"(","sellerName":"Seller )" + seller +
           R"(","resource":")" + resource + R"(","amount":)" + amount + R"(,"unitPrice":)" + price + R"(,"sold":)" +
           sold + "}";
  }
  // A gear listing's JSON, with more members when given.
  static std::string Gear(const std::string& id, const std::string& seller, const std::string& templateId,
                          const std::string& price, const std::string& more = "") {
    return R"({"id":")" + id + R"(","sellerId":")" + seller + R"(","sellerName":"Seller )" + seller +
           R"(","templateId":")" + templateId + R"(","price":)" + price + R"(,"quality":3)" +
           (more.empty() ? "" : "," + more) + "}";
  }
  static std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
  }
  // The world document: resource listings, gear listings and sales (JSON objects).
  void World(const std::vector<std::string>& market, const std::vector<std::string>& gear = {},
             const std::vector<std::string>& sales = {}) {
    game->World = JsonElement::Parse(R"({"market":[)" + Join(market) + R"(],"equipmentMarket":[)" + Join(gear) +
                                     R"(],"marketSales":[)" + Join(sales) + "]}");
  }

  // Draws the tab once and keeps the texts drawn (in game-area pixels).
  void Draw() {
    device.ClearRecords();
    game->TipText.reset();
    game->DrawMarket();
    game->Canvas->ClickPending = false;
    texts.clear();
    for (const Quorvane::Engine::DrawRecord* r : device.Texts()) {
      auto t = r->Text;
      t.X -= ZivurUvuv::ContentOffset.X;
      t.Y -= ZivurUvuv::ContentOffset.Y;
      texts.push_back(t);
    }
  }
  void Point(int x, int y) { game->Canvas->Pointer = Quorvane::Engine::Point{x, y} + ZivurUvuv::ContentOffset; }
  // A left click at (x, y), taken by the next Draw.
  void Click(int x, int y) {
    auto& c = *game->Canvas;
    Point(x, y);
    c.ClickPoint = c.Pointer;
    c.ClickPending = true;
    c.Active = true;
    Draw();
  }
  // The control's rectangle as the last frame recorded it, in game-area pixels.
  std::optional<Quorvane::Engine::Rectangle> Control(const std::string& id) const {
    auto r = game->Controls.FindCurrent(id);
    if (r) {
      r->X -= ZivurUvuv::ContentOffset.X;
      r->Y -= ZivurUvuv::ContentOffset.Y;
    }
    return r;
  }
  // Clicks the middle of a control drawn by the last frame.
  void ClickControl(const std::string& id) {
    const auto r = Control(id);
    ASSERT_TRUE(r) << id;
    Click(r->X + r->Width / 2, r->Y + r->Height / 2);
  }
  void HoverControl(const std::string& id) {
    const auto r = Control(id);
    ASSERT_TRUE(r) << id;
    Point(r->X + r->Width / 2, r->Y + r->Height / 2);
    Draw();
  }

  std::optional<Quorvane::Engine::TextRun> Find(const std::string& text) const {
    for (const auto& t : texts) {
      if (t.Text == text) return t;
    }
    return std::nullopt;
  }
  bool Shows(const std::string& text) const { return Find(text).has_value(); }
  std::vector<Quorvane::Engine::TextRun> All(const std::string& text) const {
    std::vector<Quorvane::Engine::TextRun> found;
    for (const auto& t : texts) {
      if (t.Text == text) found.push_back(t);
    }
    return found;
  }
  // The text drawn at (x, y) (its left edge and row), or "".
  std::string At(int x, int y) const {
    for (const auto& t : texts) {
      if (t.X == x && t.Y == y) return t.Text;
    }
    return "";
  }
  // The label was drawn, in ink rather than disabled ink (an enabled button).
  bool Enabled(const std::string& label) const {
    const auto t = Find(label);
    return t && !(t->Tint == game->Canvas->DisabledInk);
  }
  // The first text drawn inside the control's rectangle (a button's label, as
  // the device fitted it to the button), or "".
  std::string LabelIn(const std::string& id) const {
    const auto r = Control(id);
    if (!r) return "";
    for (const auto& t : texts) {
      if (r->Contains(Quorvane::Engine::Point{t.X, t.Y})) return t.Text;
    }
    return "";
  }
  // The control's label was drawn in ink rather than disabled ink (an enabled button).
  bool EnabledControl(const std::string& id) const {
    const std::string label = LabelIn(id);
    if (label.empty()) return false;
    const auto r = Control(id);
    for (const auto& t : texts) {
      if (t.Text == label && r->Contains(Quorvane::Engine::Point{t.X, t.Y}))
        return !(t.Tint == game->Canvas->DisabledInk);
    }
    return false;
  }
  std::string Sent() const {
    if (!game->PendingCommand) return "(nothing)";
    const auto& c = *game->PendingCommand;
    return c.Type.Get() + "|" + c.TargetId.Get() + "|" + (c.Value.IsNull() ? "(none)" : c.Value.Get());
  }
  // The fills drawn since the last Draw began (in game-area pixels) with their colours.
  std::vector<std::pair<Quorvane::Engine::Rectangle, Quorvane::Engine::Color>> Fills() const {
    game->Canvas->Batch->End();
    game->Canvas->BeginBatch(Quorvane::Engine::BlendState::AlphaBlend(), Quorvane::Engine::SamplerState::PointClamp());
    std::vector<std::pair<Quorvane::Engine::Rectangle, Quorvane::Engine::Color>> out;
    for (const Quorvane::Engine::DrawRecord* r : device.SpritesOf(game->Canvas->Pixel.get())) {
      const auto& s = r->Sprite;
      if (s.Rotation != 0) continue;
      out.push_back({{static_cast<int>(s.Position.X) - ZivurUvuv::ContentOffset.X,
                      static_cast<int>(s.Position.Y) - ZivurUvuv::ContentOffset.Y, static_cast<int>(s.Size.X),
                      static_cast<int>(s.Size.Y)},
                     s.Tint});
    }
    return out;
  }

  std::promise<void> never;
  Quorvane::Core::Ref<Quorvane::Domain::CompanyState> state;
  std::vector<Quorvane::Engine::TextRun> texts;
};

}  // namespace Brindlemoor::Testing
