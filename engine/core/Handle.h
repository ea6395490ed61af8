#pragma once
// Generational handles: an index into the entity table and the generation of the slot when the
// handle was made. Zero is null; a destroyed (or reused) slot reads as absent.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Entity;

struct EntityId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  friend bool operator==(EntityId, EntityId) = default;
};

// The one table every scene object and component lives in.
class EntityTable {
 public:
  // Inline: every handle's every use comes here.
  static Entity* lookup(EntityId id) {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.entity : nullptr;
  }
  static EntityId add(Entity* entity);  // takes ownership
  static void remove(EntityId id);      // deletes the entity, bumps the generation
  static std::size_t liveCount();

 private:
  struct Slot {
    Entity* entity = nullptr;  // owned
    std::uint32_t generation = 1;
  };
  static inline std::vector<Slot> slots_;  // slot 0 stays empty: index 0 is the null handle
};

template <class T> class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* target);  // NOLINT: a handle is made from the thing it names
  explicit Handle(EntityId id) : id_(id) {}

  T* get() const { return static_cast<T*>(EntityTable::lookup(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  EntityId id() const { return id_; }
  void reset() { id_ = {}; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

 private:
  EntityId id_;
};

// Base of everything a handle can name.
class Entity {
 public:
  enum class Kind : std::uint8_t { Object, Component };
  virtual ~Entity() = default;
  EntityId id() const { return id_; }
  Kind kind() const { return kind_; }
  // Rises with every entity made: orders by creation, where slot indices are reused.
  std::uint64_t serial() const { return serial_; }

 protected:
  explicit Entity(Kind kind) : kind_(kind) {}

 private:
  friend class EntityTable;
  EntityId id_;
  std::uint64_t serial_ = 0;
  Kind kind_;
};

template <class T> Handle<T>::Handle(const T* target) : id_(target ? target->id() : EntityId{}) {}

}  // namespace engine

template <> struct std::hash<engine::EntityId> {
  std::size_t operator()(engine::EntityId id) const noexcept {
    return (std::size_t(id.generation) << 32) ^ id.index;
  }
};
