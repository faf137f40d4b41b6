/*
 * Collects the counts and sums that EvacuationSystem::AtRisk fills in, with equality, a hash and a
 * text form over the same fields. A new field belongs in all three.
 */
#pragma once
// What a company still stands to lose in a fallen nation at the deadline.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Record.h"

namespace Quorvane::Domain {

struct EvacuationRisk {
  // The zero defaults matter: AtRisk returns an untouched record once the deadline is settled.
  std::int32_t Personnel = 0;
  std::int32_t StoredItems = 0;
  std::int32_t ExchangeItems = 0;
  std::int32_t PersonnelOnTheRoad = 0;
  // One sum over all entries of the camp's depot, whatever their key: entries of 10 and 5 give 15.
  Core::Decimal Stock;
  Core::Decimal ExchangeHoldings;

  friend bool operator==(const EvacuationRisk& a, const EvacuationRisk& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Personnel, b.Personnel) && FieldEquals(a.StoredItems, b.StoredItems) &&
           FieldEquals(a.ExchangeItems, b.ExchangeItems) && FieldEquals(a.PersonnelOnTheRoad, b.PersonnelOnTheRoad) &&
           FieldEquals(a.Stock, b.Stock) && FieldEquals(a.ExchangeHoldings, b.ExchangeHoldings);
  }
  std::size_t Hash() const {
    return Core::RecordHash(Personnel, StoredItems, ExchangeItems, PersonnelOnTheRoad, Stock, ExchangeHoldings);
  }
  std::string ToString() const {
    return Core::RecordText("EvacuationRisk")
        .Field("Personnel", Personnel)
        .Field("StoredItems", StoredItems)
        .Field("ExchangeItems", ExchangeItems)
        .Field("PersonnelOnTheRoad", PersonnelOnTheRoad)
        .Field("Stock", Stock)
        .Field("ExchangeHoldings", ExchangeHoldings)
        .Done();
  }
};

}  // namespace Quorvane::Domain
