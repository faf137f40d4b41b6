// The insertion-ordered map and set at every size: the same random changes
// applied to them and to a plain list searched from the front must leave the
// same entries in the same order, across the size where the position table
// starts, through removals, clears and reserves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/OrderedMap.h"
#include "Quorvane.Core/Set.h"
#include "Quorvane.Core/Text.h"

namespace {

// A key that counts its copies.
struct CountedKey {
  std::string name;
  static inline int copies = 0;
  explicit CountedKey(std::string n) : name(std::move(n)) {}
  CountedKey(const CountedKey& other) : name(other.name) { ++copies; }
  CountedKey(CountedKey&&) noexcept = default;
  CountedKey& operator=(const CountedKey& other) {
    name = other.name;
    ++copies;
    return *this;
  }
  CountedKey& operator=(CountedKey&&) noexcept = default;
  friend bool operator==(const CountedKey& a, const CountedKey& b) { return a.name == b.name; }
};

// Integers whose hashes (the integers themselves) share their low bits.
struct SpreadKey {
  std::int64_t value;
  friend bool operator==(SpreadKey a, SpreadKey b) { return a.value == b.value; }
};

}  // namespace

template <>
struct std::hash<CountedKey> {
  std::size_t operator()(const CountedKey& k) const noexcept { return std::hash<std::string>()(k.name); }
};
template <>
struct std::hash<SpreadKey> {
  std::size_t operator()(SpreadKey k) const noexcept { return static_cast<std::size_t>(k.value) << 20; }
};

namespace Quorvane::Core {
namespace {

struct Random {
  std::uint64_t state;
  std::uint64_t Next() {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    return state;
  }
};

template <typename K>
K KeyOf(std::uint64_t n);
template <>
std::string KeyOf<std::string>(std::uint64_t n) {
  // Short keys and keys too long to be held inside the string.
  return n % 3 == 0 ? "key-" + std::to_string(n) + "-with-a-long-tail" : "k" + std::to_string(n);
}
template <>
int KeyOf<int>(std::uint64_t n) {
  return static_cast<int>(n * 1024);  // hashes that differ only above the low bits
}
template <>
SpreadKey KeyOf<SpreadKey>(std::uint64_t n) {
  return SpreadKey{static_cast<std::int64_t>(n)};
}

// The map against a list of pairs searched from the front, through `steps`
// random changes over keys drawn from `distinct` values.
template <typename K>
void CheckMapAgainstList(std::uint64_t seed, std::size_t distinct, int steps) {
  Random random{seed};
  OrderedMap<K, int> map;
  std::vector<std::pair<K, int>> model;
  auto find = [&](const K& key) {
    return std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
  };
  for (int step = 0; step < steps; ++step) {
    const K key = KeyOf<K>(random.Next() % distinct);
    const std::uint64_t op = random.Next() % 100;
    if (op < 55) {
      K moved = key;
      map.Set(std::move(moved), step);
      if (auto it = find(key); it != model.end()) {
        it->second = step;
      } else {
        model.emplace_back(key, step);
      }
    } else if (op < 70) {
      const bool added = map.TryAdd(key, step);
      const bool absent = find(key) == model.end();
      ASSERT_EQ(added, absent) << "step " << step;
      if (absent) model.emplace_back(key, step);
    } else if (op < 97) {
      const bool removed = map.Remove(key);
      auto it = find(key);
      ASSERT_EQ(removed, it != model.end()) << "step " << step;
      if (it != model.end()) model.erase(it);
    } else if (op < 98) {
      map.Clear();
      model.clear();
    } else {
      map.Reserve(model.size() + random.Next() % 64);
    }
    ASSERT_EQ(map.Count(), model.size()) << "step " << step;
    const K probe = KeyOf<K>(random.Next() % distinct);
    const int* got = map.TryGet(probe);
    auto want = find(probe);
    ASSERT_EQ(got != nullptr, want != model.end()) << "step " << step;
    if (got != nullptr) {
      ASSERT_EQ(*got, want->second) << "step " << step;
    }
  }
  ASSERT_EQ(map.Entries().size(), model.size());
  for (std::size_t i = 0; i < model.size(); ++i) {
    EXPECT_TRUE(map.Entries()[i].first == model[i].first) << "position " << i;
    EXPECT_EQ(map.Entries()[i].second, model[i].second) << "position " << i;
    ASSERT_NE(map.TryGet(model[i].first), nullptr) << "position " << i;
    EXPECT_EQ(*map.TryGet(model[i].first), model[i].second);
  }
}

TEST(OrderedMapTest, MatchesAListSearchedFromTheFrontAtEverySize) {
  // Few distinct keys stay below the table's threshold; many cross it often,
  // both ways, through removals.
  const std::size_t sizes[] = {3, 8, 9, 17, 200, 3000};
  for (std::size_t distinct : sizes) {
    SCOPED_TRACE("distinct keys " + std::to_string(distinct));
    CheckMapAgainstList<std::string>(distinct * 7 + 1, distinct, 4000);
    CheckMapAgainstList<int>(distinct * 11 + 3, distinct, 4000);
    CheckMapAgainstList<SpreadKey>(distinct * 13 + 5, distinct, 4000);
  }
}

TEST(OrderedMapTest, KeepsAMovedKeyAndCopiesOnlyAKeptLvalue) {
  OrderedMap<CountedKey, int> map;
  CountedKey::copies = 0;
  for (int i = 0; i < 20; ++i) map.Set(CountedKey("k" + std::to_string(i)), i);
  map.Set(CountedKey("k3"), 33);  // present: replaces the value, keeps the position
  EXPECT_EQ(CountedKey::copies, 0);
  const CountedKey kept("new");
  map.Set(kept, 40);
  EXPECT_EQ(CountedKey::copies, 1);
  map.Set(kept, 41);  // present: nothing copied
  EXPECT_FALSE(map.TryAdd(CountedKey("k0"), 0));
  EXPECT_EQ(CountedKey::copies, 1);
  ASSERT_EQ(map.Count(), 21u);
  EXPECT_EQ(map.Entries()[3].second, 33);
  EXPECT_EQ(map.Entries()[20].first.name, "new");
  EXPECT_EQ(*map.TryGet(CountedKey("new")), 41);
}

TEST(OrderedMapTest, MapReserveAndOwnershipChecks) {
  Map<std::string, int> map = Map<std::string, int>::New();
  EXPECT_TRUE(map.IsUnsharedEmpty());
  map.Reserve(100);
  for (int i = 0; i < 100; ++i) map.Set(KeyOf<std::string>(static_cast<std::uint64_t>(i)), i);
  EXPECT_EQ(map.GetOr(KeyOf<std::string>(42)), 42);
  EXPECT_FALSE(map.IsUnsharedEmpty());  // not empty
  Map<std::string, int> empty = Map<std::string, int>::New();
  Map<std::string, int> alias = empty;
  EXPECT_FALSE(empty.IsUnsharedEmpty());  // shared
  const Map<std::string, int> null;
  EXPECT_FALSE(null.IsUnsharedEmpty());
}

// The set against a list searched from the front.
TEST(SetTest, MatchesAListSearchedFromTheFrontAtEverySize) {
  const std::size_t sizes[] = {3, 8, 9, 40, 2000};
  for (std::size_t distinct : sizes) {
    SCOPED_TRACE("distinct items " + std::to_string(distinct));
    Random random{distinct * 5 + 7};
    Set<Text> set = Set<Text>::New();
    std::vector<Text> model;
    for (int step = 0; step < 4000; ++step) {
      const std::uint64_t n = random.Next() % (distinct + 1);
      const Text item = n == distinct ? Text() : Text(KeyOf<std::string>(n));  // null is an item too
      const std::uint64_t op = random.Next() % 100;
      auto it = std::find(model.begin(), model.end(), item);
      if (op < 60) {
        Text moved = item;
        ASSERT_EQ(set.Add(std::move(moved)), it == model.end()) << "step " << step;
        if (it == model.end()) model.push_back(item);
      } else if (op < 98) {
        ASSERT_EQ(set.Remove(item), it != model.end()) << "step " << step;
        if (it != model.end()) model.erase(it);
      } else if (op < 99) {
        set.Clear();
        model.clear();
      } else {
        set.Reserve(model.size() + 50);
      }
      const Text probe = Text(KeyOf<std::string>(random.Next() % distinct));
      ASSERT_EQ(set.Contains(probe), std::find(model.begin(), model.end(), probe) != model.end()) << "step " << step;
    }
    EXPECT_EQ(set.Items(), model);
  }
}

}  // namespace
}  // namespace Quorvane::Core
