#pragma once
// The market lists of the installed world document, read once per document
// instead of every frame: the open resource and gear listings, the sales, and
// per subject (a market resource, a gear category or an equipment template)
// its listings, its sales and their price statistics.
//
// A document is told apart by identity: the lists keep a share of the
// document they were read from, so a new document can never reuse its
// address while the old lists stand. Everything here depends on the document
// alone; what depends on the company (its own listings, the competing ones)
// is picked from these lists by the views each frame.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Brindlemoor/json/JsonElement.h"
#include "Brindlemoor/market/MarketData.h"
#include "Quorvane.Core/Decimal.h"

namespace Brindlemoor {

// One subject of the market in this document.
struct MarketSubject {
  // The subject's open listings in the lists' (price) order: resource
  // listings for a market resource, gear listings for a category or template.
  std::vector<const ResourceOffer*> Resources;
  std::vector<const GearOffer*> Gear;
  // The amount on offer (resources) or the number of listings (gear).
  Quorvane::Core::Decimal Listed;
  // The subject's sales in document order and their statistics.
  std::vector<MarketSaleView> Sales;
  PriceStatistics Stats;
};

class MarketLists {
 public:
  // The subjects point into the lists: a copy would point into the original's.
  MarketLists() = default;
  MarketLists(const MarketLists&) = delete;
  MarketLists& operator=(const MarketLists&) = delete;

  // Reads the lists again when `world` is not the document read last.
  void Update(const JsonElement& world);

  const std::vector<ResourceOffer>& Resources() const { return resources_; }
  const std::vector<GearOffer>& Gear() const { return gear_; }
  const std::vector<MarketSaleView>& Sales() const { return sales_; }

  // A market resource or gear category: its listings and MarketData::SalesOf.
  const MarketSubject& Subject(const std::string& subject);
  // An equipment template: its gear listings and its "equipment" sales.
  const MarketSubject& Template(const std::string& templateId);

 private:
  JsonElement world_;
  bool read_ = false;
  std::vector<ResourceOffer> resources_;
  std::vector<GearOffer> gear_;
  std::vector<MarketSaleView> sales_;
  std::map<std::string, MarketSubject, std::less<>> subjects_;
  std::map<std::string, MarketSubject, std::less<>> templates_;
};

}  // namespace Brindlemoor
