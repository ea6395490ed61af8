#include "engine/core/Handle.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {
std::vector<std::uint32_t> freeSlots;
std::size_t live = 0;
std::uint64_t made = 0;
}  // namespace

EntityId EntityTable::add(Entity* entity) {
  assert(entity && !entity->id_ && "an entity is added to the table once");
  if (slots_.empty()) slots_.emplace_back();  // the null handle's
  std::uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = std::uint32_t(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].entity = entity;
  entity->id_ = {index, slots_[index].generation};
  entity->serial_ = ++made;
  ++live;
  return entity->id_;
}

void EntityTable::remove(EntityId id) {
  if (!lookup(id)) return;
  Slot& slot = slots_[id.index];
  // Bump first, so that anything the destructor looks up already reads this entity as gone.
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  Entity* dying = slot.entity;
  slot.entity = nullptr;
  freeSlots.push_back(id.index);
  --live;
  delete dying;
}

std::size_t EntityTable::liveCount() { return live; }

}  // namespace engine
