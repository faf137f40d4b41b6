#pragma once
// Small helpers of the content tests: the keys of a table and the ids of a list
// of records, in their order.
#include <string>
#include <vector>

namespace ContentTests {

template <typename Table>
std::vector<std::string> Keys(const Table& table) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : table) keys.push_back(key);
  return keys;
}

template <typename Rows>
std::vector<std::string> Ids(const Rows& rows) {
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(row.Id);
  return ids;
}

template <typename Rows>
bool Contains(const Rows& rows, const std::string& value) {
  for (const auto& row : rows)
    if (row == value) return true;
  return false;
}

}  // namespace ContentTests
