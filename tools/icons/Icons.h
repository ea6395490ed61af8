#pragma once
// The game's icons and sprites: each a name (its file under content/sprites/) and a drawing.
#include <functional>
#include <string>
#include <vector>

#include "tools/icons/Canvas.h"

namespace icons {

struct Icon {
  std::string name;  // "sound_on" → sound_on.png
  int size;
  std::function<void(Canvas&)> draw;
};

const std::vector<Icon>& allIcons();

}  // namespace icons
