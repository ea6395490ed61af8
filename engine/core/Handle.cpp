#include "engine/core/Handle.h"

#include <cassert>
#include <memory>
#include <vector>

namespace engine {
namespace {
struct Slot {
  std::unique_ptr<Entity> entity;
  std::uint32_t generation = 1;
};
std::vector<Slot> slots(1);  // slot 0 stays empty: index 0 is the null handle
std::vector<std::uint32_t> freeSlots;
std::size_t live = 0;
std::uint64_t made = 0;
}  // namespace

Entity* EntityTable::lookup(EntityId id) {
  if (id.index == 0 || id.index >= slots.size()) return nullptr;
  const Slot& slot = slots[id.index];
  return slot.generation == id.generation ? slot.entity.get() : nullptr;
}

EntityId EntityTable::add(Entity* entity) {
  assert(entity && !entity->id_ && "an entity is added to the table once");
  std::uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = std::uint32_t(slots.size());
    slots.emplace_back();
  }
  slots[index].entity.reset(entity);
  entity->id_ = {index, slots[index].generation};
  entity->serial_ = ++made;
  ++live;
  return entity->id_;
}

void EntityTable::remove(EntityId id) {
  if (!lookup(id)) return;
  Slot& slot = slots[id.index];
  // Bump first, so that anything the destructor looks up already reads this entity as gone.
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  std::unique_ptr<Entity> dying = std::move(slot.entity);
  freeSlots.push_back(id.index);
  --live;
  dying.reset();
}

std::size_t EntityTable::liveCount() { return live; }

}  // namespace engine
