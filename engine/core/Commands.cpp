/*
 * Keeps handlers in one table keyed by name, built on first use so that add also works during
 * static initialisation; find returns null for an unknown name.
 */
#include "engine/core/Commands.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, CommandHandler>& table() {
  static std::map<std::string, CommandHandler> commands;
  return commands;
}
}  // namespace

void Commands::add(const std::string& name, CommandHandler handler) { table()[name] = std::move(handler); }

const CommandHandler* Commands::find(const std::string& name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : &it->second;
}

}  // namespace engine
