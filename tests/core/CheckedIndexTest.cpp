#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/CheckedIndex.h"

namespace {

int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(CheckedIndex, GivesTheEntryOrSaysOnceWhereABadIndexWasAskedFor) {
  std::vector<int> prices{100, 200};
  int* second = engine::checkedAt(prices, 1, "Garage.prices");
  ASSERT_NE(second, nullptr);
  *second = 250;
  EXPECT_EQ(prices[1], 250) << "the entry itself, not a copy";

  for (const int bad : {2, -1}) {
    ::testing::internal::CaptureStderr();
    const int line = __LINE__ + 1;
    const int* none = engine::checkedAt(std::as_const(prices), bad, "Garage.prices");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(none, nullptr) << bad;
    EXPECT_EQ(occurrences(log, "Garage.prices has no entry " + std::to_string(bad) + " (it has 2)"), 1) << log;
    EXPECT_EQ(occurrences(log, "CheckedIndexTest.cpp:" + std::to_string(line) + " ("), 1) << log;
    EXPECT_NE(log.find("GivesTheEntryOrSaysOnceWhereABadIndexWasAskedFor"), std::string::npos) << "names its function: " << log;
  }
}

}  // namespace
