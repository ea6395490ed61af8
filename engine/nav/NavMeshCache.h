#pragma once
// Baked navmeshes by the key of their geometry and settings: in memory for the life of the
// program (a level started again is ready at once), and on disk when the host names a folder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/nav/NavMesh.h"

namespace engine::navcache {

// Thread-safe: the worker that bakes stores, the main thread looks up.
std::shared_ptr<NavMesh> find(std::uint64_t key);
void store(std::uint64_t key, std::shared_ptr<NavMesh> mesh);
void clear();  // memory only; tests that need a real bake

// The navmesh the content ships for the geometry of `key`: null when it is missing or refused,
// with `why` the line the host logs ("shipped navmesh stale: ...; baked instead"; empty when there is no file).
std::shared_ptr<NavMesh> loadShipped(const std::filesystem::path& file, std::uint64_t key, std::string& why);

std::filesystem::path fileFor(const std::filesystem::path& directory, std::uint64_t key);

}  // namespace engine::navcache
