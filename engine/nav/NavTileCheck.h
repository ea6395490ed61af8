#pragma once
// Detour trusts a tile's counts and indices: one wrong vertCount reads and writes past the
// tile. A tile read back from a file is checked here, against its own size, before Detour
// sees it.
#include <cstddef>
#include <string>

namespace engine {

// True when the tile's header, its sections' sizes and every index in it fit the data;
// otherwise false with `why` naming the first fault.
bool checkNavTile(const unsigned char* data, std::size_t size, int maxPolys, std::string& why);

}  // namespace engine
