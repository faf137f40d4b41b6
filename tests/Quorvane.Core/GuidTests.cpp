/*
 * Checks what NewGuid returns: one test examines the length, alphabet and fixed digits of 200
 * results, the other puts 10000 into a set and expects no repeat.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "Quorvane.Core/Guid.h"

namespace Quorvane::Core {
namespace {

TEST(GuidTest, ThirtyTwoLowerCaseHexDigitsOfAVersion4Guid) {
  for (int i = 0; i < 200; ++i) {
    std::string guid = NewGuid();
    // Stops the test on a wrong length, because positions 12 and 16 are indexed below.
    ASSERT_EQ(guid.size(), 32u) << guid;
    for (char c : guid) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << guid;
    EXPECT_EQ(guid[12], '4') << guid;                                          // version
    EXPECT_NE(std::string("89ab").find(guid[16]), std::string::npos) << guid;  // variant
  }
}

TEST(GuidTest, GuidsAreUnique) {
  std::unordered_set<std::string> seen;
  for (int i = 0; i < 10000; ++i) EXPECT_TRUE(seen.insert(NewGuid()).second);
}

}  // namespace
}  // namespace Quorvane::Core
