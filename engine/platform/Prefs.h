#pragma once
// The key/value store as the game reaches it: the context's store (Context::setStore). Until
// one is set, a store in memory serves, made on first use (tests of game logic).
#include <string>

#include "engine/platform/KeyValueStore.h"

namespace engine {

class Prefs {
 public:
  // The store in use, to put back after a while on another (the attract mode's own).
  static KeyValueStore* inUse() { return &store(); }

  static int getInt(const std::string& key) { return store().getInt(key); }
  // A set answers whether it was saved; the store logs a refusal once, writeError() names it.
  static bool setInt(const std::string& key, int value) { return store().setInt(key, value); }
  static std::string getString(const std::string& key) { return store().getString(key); }
  static bool setString(const std::string& key, const std::string& value) {
    return store().setString(key, value);
  }
  static std::string writeError() { return store().writeError(); }

 private:
  static KeyValueStore& store();
};

}  // namespace engine
