#include <gtest/gtest.h>

#include "../support/TempDir.h"
#include "engine/core/Context.h"
#include "engine/platform/Prefs.h"

namespace engine {
namespace {

TEST(Prefs, WithoutAStoreUsesMemoryAndANewContextStartsEmpty) {
  {
    Context context;
    EXPECT_EQ(Prefs::getInt("Cash"), 0);
    Prefs::setInt("Cash", 10);
    Prefs::setString("Panel", "carSelection");
    EXPECT_EQ(Prefs::getInt("Cash"), 10);
    EXPECT_EQ(Prefs::getString("Panel"), "carSelection");
  }
  Context next;
  EXPECT_EQ(Prefs::getInt("Cash"), 0);
  EXPECT_EQ(Prefs::getString("Panel"), "");
}

TEST(Prefs, ForwardsToTheContextsStore) {
  test::TempDir dir;
  {
    Context context;
    KeyValueStore& store = context.own(KeyValueStore::open(dir.path()));
    context.setStore(&store);
    Prefs::setInt("Cash", 250);
    Prefs::setString("Panel", "carSelection");
    EXPECT_EQ(store.getInt("Cash"), 250);
  }
  Context context;
  context.setStore(&context.own(KeyValueStore::open(dir.path())));
  EXPECT_EQ(Prefs::getInt("Cash"), 250);
  EXPECT_EQ(Prefs::getString("Panel"), "carSelection");
}

}  // namespace
}  // namespace engine
