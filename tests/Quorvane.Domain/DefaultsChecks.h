#pragma once
// Checks shared by the constructor-defaults tests: a table of named conditions,
// and the three ways a default can look (an empty text, none, a new empty collection).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Quorvane.Core/Text.h"

namespace DefaultsChecks {

using Checks = std::vector<std::pair<const char*, bool>>;

inline bool EmptyText(const Quorvane::Core::Text& t) { return !t.IsNull() && t.Get().empty(); }
inline bool None(const Quorvane::Core::Text& t) { return t.IsNull(); }
inline bool Is(const Quorvane::Core::Text& t, const char* value) { return t == value; }
template <typename C>
bool NewEmpty(const C& c) {
  return !c.IsNull() && c.Count() == 0;
}

inline void Expect(const Checks& checks) {
  for (const auto& [name, ok] : checks) EXPECT_TRUE(ok) << name;
}

}  // namespace DefaultsChecks
