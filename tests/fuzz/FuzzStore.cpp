// One input as the bytes of progress.db: the store opens, reads and writes whatever it finds.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "../support/ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::test::ScratchFolder dir;
  static const bool quiet = (engine::log::setQuietBelow(engine::log::Level::Error), true);
  (void)quiet;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path(), ec)) std::filesystem::remove_all(entry, ec);
  std::ofstream(dir.path() / "progress.db", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  auto store = engine::KeyValueStore::open(dir.path());
  store->getInt("Cash");
  store->getString("Panel");
  store->setInt("Cash", 100);
  store->setString("Panel", "carSelection");
  return 0;
}
