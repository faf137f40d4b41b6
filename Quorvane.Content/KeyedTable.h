#pragma once
// Building helper of the content classes: fills a table keyed by one field of
// each row, in row order. A duplicate key is a fault in the content and throws,
// so the table is never built with a row silently replaced.
#include <stdexcept>
#include <string>

#include "Quorvane.Core/OrderedMap.h"

namespace Quorvane::Content {

// Appends copies of the rows to a table, which may already hold others.
template <typename V, typename Rows>
void AddKeyed(Core::OrderedMap<std::string, V>& table, const Rows& rows, std::string V::*key) {
  for (const V& row : rows) {
    if (!table.TryAdd(row.*key, row)) throw std::logic_error("duplicate content id: " + row.*key);
  }
}

template <typename V, typename Rows>
Core::OrderedMap<std::string, V> KeyedTable(const Rows& rows, std::string V::*key) {
  Core::OrderedMap<std::string, V> table;
  AddKeyed(table, rows, key);
  return table;
}

}  // namespace Quorvane::Content
