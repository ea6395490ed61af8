#include <gtest/gtest.h>

#include "../support/TempDir.h"
#include "engine/core/Context.h"
#include "engine/platform/Prefs.h"

namespace engine {
namespace {

TEST(Prefs, WithoutAStoreUsesMemoryAndUseNullStartsEmpty) {
  engine::context().setStore(nullptr);
  EXPECT_EQ(Prefs::getInt("Cash"), 0);
  Prefs::setInt("Cash", 10);
  Prefs::setString("Panel", "carSelection");
  EXPECT_EQ(Prefs::getInt("Cash"), 10);
  EXPECT_EQ(Prefs::getString("Panel"), "carSelection");
  engine::context().setStore(nullptr);
  EXPECT_EQ(Prefs::getInt("Cash"), 0);
  EXPECT_EQ(Prefs::getString("Panel"), "");
}

TEST(Prefs, ForwardsToTheInstalledStore) {
  test::TempDir dir;
  {
    auto store = KeyValueStore::open(dir.path());
    engine::context().setStore(store.get());
    Prefs::setInt("Cash", 250);
    Prefs::setString("Panel", "carSelection");
    EXPECT_EQ(store->getInt("Cash"), 250);
    engine::context().setStore(nullptr);
  }
  auto store = KeyValueStore::open(dir.path());
  engine::context().setStore(store.get());
  EXPECT_EQ(Prefs::getInt("Cash"), 250);
  EXPECT_EQ(Prefs::getString("Panel"), "carSelection");
  engine::context().setStore(nullptr);
}

}  // namespace
}  // namespace engine
