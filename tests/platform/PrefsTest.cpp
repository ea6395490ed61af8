#include <gtest/gtest.h>

#include "../support/TempDir.h"
#include "engine/platform/Prefs.h"

namespace engine {
namespace {

TEST(Prefs, WithoutAStoreUsesMemoryAndUseNullStartsEmpty) {
  Prefs::use(nullptr);
  EXPECT_EQ(Prefs::getInt("Cash"), 0);
  Prefs::setInt("Cash", 10);
  Prefs::setString("Panel", "carSelection");
  EXPECT_EQ(Prefs::getInt("Cash"), 10);
  EXPECT_EQ(Prefs::getString("Panel"), "carSelection");
  Prefs::use(nullptr);
  EXPECT_EQ(Prefs::getInt("Cash"), 0);
  EXPECT_EQ(Prefs::getString("Panel"), "");
}

TEST(Prefs, ForwardsToTheInstalledStore) {
  test::TempDir dir;
  {
    auto store = KeyValueStore::open(dir.path());
    Prefs::use(store.get());
    Prefs::setInt("Cash", 250);
    Prefs::setString("Panel", "carSelection");
    EXPECT_EQ(store->getInt("Cash"), 250);
    Prefs::use(nullptr);
  }
  auto store = KeyValueStore::open(dir.path());
  Prefs::use(store.get());
  EXPECT_EQ(Prefs::getInt("Cash"), 250);
  EXPECT_EQ(Prefs::getString("Panel"), "carSelection");
  Prefs::use(nullptr);
}

}  // namespace
}  // namespace engine
