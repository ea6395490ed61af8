#pragma once
// The game's own sounds, each made from code.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace synth {

struct Sound {
  const char* file;  // under content/audio/
  std::shared_ptr<engine::AudioClip> (*make)();
};

const std::vector<Sound>& sounds();

}  // namespace synth
