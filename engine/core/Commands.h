#pragma once
// Automation-driver commands that a subsystem adds for itself ("raycast" with physics, "drive"
// with the truck): the driver answers its own commands first, then looks here.
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {

// A request the command cannot act on; the driver answers {"ok":false,"error":what()}.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Takes the whole request, returns the reply's fields (the driver adds "ok":true).
using CommandHandler = std::function<nlohmann::json(const nlohmann::json& request)>;

class Commands {
 public:
  static void add(const std::string& name, CommandHandler handler);  // a later add replaces
  static const CommandHandler* find(const std::string& name);
};

}  // namespace engine
