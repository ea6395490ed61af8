// One input as a navmesh file, cached or shipped with the levels (NavMesh::load reads both).
// The header's key, size and checksum are set right before the read, so that the input reaches
// the tile checks behind them (a corrupt checksum alone is refused at once, and is one branch).
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/ScratchFolder.h"
#include "engine/nav/NavMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::test::ScratchFolder dir;
  constexpr std::size_t header = 32;  // magic, key, payload size, CRC-32, reserved
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::uint64_t key = 0;
  if (bytes.size() >= header) {
    std::memcpy(&key, bytes.data() + 8, sizeof key);
    const std::uint64_t payload = bytes.size() - header;
    std::memcpy(bytes.data() + 16, &payload, sizeof payload);
    const auto crc = std::uint32_t(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data() + header),
                                         uInt(payload)));
    std::memcpy(bytes.data() + 24, &crc, sizeof crc);
  }
  const auto file = dir.path() / "fuzz.navmesh";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  std::string error;
  engine::NavMesh::load(file, key, &error);
  return 0;
}
