#include "engine/nav/NavMeshCache.h"

#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace engine::navcache {

namespace {

std::mutex& lock() {
  static std::mutex m;
  return m;
}

std::unordered_map<std::uint64_t, std::shared_ptr<NavMesh>>& meshes() {
  static std::unordered_map<std::uint64_t, std::shared_ptr<NavMesh>> m;
  return m;
}

}  // namespace

// The caller shares ownership, so clear() cannot free a mesh still in use.
std::shared_ptr<NavMesh> find(std::uint64_t key) {
  std::lock_guard guard(lock());
  auto it = meshes().find(key);
  return it == meshes().end() ? nullptr : it->second;
}

void store(std::uint64_t key, std::shared_ptr<NavMesh> mesh) {
  std::lock_guard guard(lock());
  meshes()[key] = std::move(mesh);
}

void clear() {
  std::lock_guard guard(lock());
  meshes().clear();
}

std::shared_ptr<NavMesh> loadShipped(const std::filesystem::path& file, std::uint64_t key, std::string& why) {
  why.clear();
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(file, ec)) return nullptr;
  std::string error;
  NavFileFault fault = NavFileFault::None;
  auto mesh = NavMesh::load(file, key, &error, &fault);
  if (!mesh) why = std::string("shipped navmesh ") + faultName(fault) + ": " + error + "; baked instead";
  return mesh;
}

std::filesystem::path fileFor(const std::filesystem::path& directory, std::uint64_t key) {
  char name[32];
  // Sixteen hex digits, ".navmesh" and the terminator take 25 of the 32 characters.
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
  return directory / name;
}

}  // namespace engine::navcache
