#include "engine/platform/Prefs.h"

#include "engine/core/Context.h"

namespace engine {

KeyValueStore& Prefs::store() {
  Context& c = context();
  if (!c.store()) c.setStore(&c.own(KeyValueStore::inMemory()));
  return *c.store();
}

}  // namespace engine
