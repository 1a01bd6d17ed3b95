#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/SlotMap.h"

namespace Engine {

class World;

// Slot index plus generation. A zero generation is null; a slot's generation goes up on reuse, so an
// id kept after its object was destroyed reads as none.
struct ObjectId {
  uint32_t Index = 0;
  uint32_t Generation = 0;
  bool IsNull() const { return Generation == 0; }
  friend bool operator==(ObjectId a, ObjectId b) = default;
};

// The common base of game objects and components: what a handle can point at.
class Object {
 public:
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return _id; }
  World& GetWorld() const { return *_world; }
  // Monotonic across the run: gives the stable "creation order" of every list the engine returns.
  uint64_t CreationSerial() const { return _serial; }

 protected:
  Object() = default;

 private:
  friend class World;
  World* _world = nullptr;
  ObjectId _id;
  uint64_t _serial = 0;
};

// The world's slots: object ids to live objects.
using ObjectSlots = SlotMap<Object*, ObjectId>;
// The slots of the world an object lives in (defined with the world).
const ObjectSlots& SlotsOf(const World& world);

// A generation-checked reference that reads as null once its object is really destroyed (at the end
// of the frame of its Destroy). Never keep a raw engine pointer across frames; keep one of these.
// It keeps the pointer it was made from beside the id: reading it is a generation check, no cast.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object);  // NOLINT: implicit from a live pointer
  T* Get() const {
    // Only the slot's generation is read: the object itself is kept here. A handle with slots holds
    // an id the world gave out.
    return _slots && _slots->IsCurrent(_id) ? _object : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  ObjectId Id() const { return _id; }
  friend bool operator==(const Handle& a, const Handle& b) {
    // A destroyed object equals none.
    return a.Get() == b.Get();
  }
  void Reset() {
    _slots = nullptr;
    _object = nullptr;
    _id = {};
  }

 private:
  const ObjectSlots* _slots = nullptr;
  T* _object = nullptr;
  ObjectId _id;
};

// The world's slot look-up by id alone.
Object* LookupObject(const World* world, ObjectId id);

template <typename T>
Handle<T>::Handle(T* object) {
  // An object not (or no longer) in a world reads as none.
  if (object && !object->Id().IsNull()) {
    _slots = &SlotsOf(object->GetWorld());
    _object = object;
    _id = object->Id();
  }
}

}  // namespace Engine

template <>
struct std::hash<Engine::ObjectId> {
  size_t operator()(Engine::ObjectId id) const noexcept {
    return std::hash<uint64_t>{}((uint64_t(id.Generation) << 32) | id.Index);
  }
};
