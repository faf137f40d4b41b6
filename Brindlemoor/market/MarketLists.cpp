// The market lists of the installed world document, kept until another
// document is installed.
#include "Brindlemoor/market/MarketLists.h"

namespace Brindlemoor {

void MarketLists::Update(const JsonElement& world) {
  // The same document and the same node index mean the same lists, so a call every frame normally
  // ends here. read_ lets the first call through whatever the still default world_ compares equal
  // to.
  if (read_ && world.Document() == world_.Document() && world.Node().Index() == world_.Node().Index()) return;
  // The subjects point into the old lists: they go first.
  subjects_.clear();
  templates_.clear();
  resources_ = MarketData::ResourceOffers(world);
  gear_ = MarketData::GearOffers(world);
  sales_ = MarketData::MarketSales(world);
  world_ = world;
  read_ = true;
}

// Builds a subject on its first request and keeps it, even when it has no listings. Map entries do
// not move, so the returned reference survives later Subject calls and ends only when Update reads
// another document.
const MarketSubject& MarketLists::Subject(const std::string& subject) {
  const auto found = subjects_.find(subject);
  if (found != subjects_.end()) return found->second;
  MarketSubject s;
  if (MarketData::IsMarketResource(subject)) {
    for (const ResourceOffer& o : resources_) {
      if (o.Resource != subject) continue;
      s.Resources.push_back(&o);
      s.Listed = MarketData::Add(s.Listed, o.Amount);
    }
  } else {
    for (const GearOffer& o : gear_) {
      // A template id the catalogue does not know reads as "tools", so its listing is counted
      // there rather than dropped.
      if (MarketData::GearCategory(o.TemplateId) == subject) s.Gear.push_back(&o);
    }
    s.Listed = Quorvane::Core::Decimal(static_cast<std::int64_t>(s.Gear.size()));
  }
  s.Sales = MarketData::SalesOf(sales_, subject);
  s.Stats = MarketData::PriceStats(s.Sales);
  return subjects_.emplace(subject, std::move(s)).first->second;
}

// Kept in a map of its own, so a template id can never collide with a category id.
const MarketSubject& MarketLists::Template(const std::string& templateId) {
  const auto found = templates_.find(templateId);
  if (found != templates_.end()) return found->second;
  MarketSubject s;
  for (const GearOffer& o : gear_) {
    if (o.TemplateId == templateId) s.Gear.push_back(&o);
  }
  s.Listed = Quorvane::Core::Decimal(static_cast<std::int64_t>(s.Gear.size()));
  for (const MarketSaleView& sale : sales_) {
    if (sale.Kind == "equipment" && sale.Item == templateId) s.Sales.push_back(sale);
  }
  s.Stats = MarketData::PriceStats(s.Sales);
  return templates_.emplace(templateId, std::move(s)).first->second;
}

}  // namespace Brindlemoor
