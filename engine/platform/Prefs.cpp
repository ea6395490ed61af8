/*
 * Keeps the one store pointer behind Prefs, and makes a store in memory on the first access with
 * none installed.
 */
#include "engine/platform/Prefs.h"

#include <memory>

namespace engine {
namespace {
std::unique_ptr<KeyValueStore> memory;
KeyValueStore* installed = nullptr;
}  // namespace

void Prefs::use(KeyValueStore* store) {
  // Frees the memory store, so a pointer to it from inUse() must not be used after this.
  memory.reset();
  installed = store;
}

KeyValueStore& Prefs::store() {
  if (!installed) {
    memory = KeyValueStore::inMemory();
    installed = memory.get();
  }
  return *installed;
}

}  // namespace engine
