#pragma once
// The automation driver: one JSON request a line in, one JSON reply a line out. Game time moves
// only when a request asks for frames. End-to-end tests play the game through it.
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameHost.h"

namespace tools {

class Driver {
 public:
  explicit Driver(app::GameHost& host);

  // One request line → one reply: {"ok":true,...} or {"ok":false,"error":"..."}.
  nlohmann::json handle(const std::string& line);
  bool finished() const { return finished_; }
  // Reads requests until "quit" or the end of input; returns the exit status.
  int run(std::istream& in, std::ostream& out);

 private:
  nlohmann::json dispatch(const std::string& cmd, const nlohmann::json& request);
  void step(int frames, float dt);
  app::GameHost& host_;
  bool finished_ = false;
};

}  // namespace tools
