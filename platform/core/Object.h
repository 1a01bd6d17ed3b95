#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>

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

// A generation-checked reference that reads as null once its object is really destroyed (at the end
// of the frame of its Destroy). Never keep a raw engine pointer across frames; keep one of these.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object);  // NOLINT: implicit from a live pointer
  T* Get() const;
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  ObjectId Id() const { return _id; }
  friend bool operator==(const Handle& a, const Handle& b) {
    // A destroyed object equals none.
    return a.Get() == b.Get();
  }
  void Reset() { _world = nullptr; _id = {}; }

 private:
  World* _world = nullptr;
  ObjectId _id;
};

// The world's slot look-up, for handles (defined with the world).
Object* LookupObject(const World* world, ObjectId id);

template <typename T>
Handle<T>::Handle(T* object) {
  if (object) {
    _world = &object->GetWorld();
    _id = object->Id();
  }
}

template <typename T>
T* Handle<T>::Get() const {
  if (!_world || _id.IsNull()) return nullptr;
  Object* o = LookupObject(_world, _id);
  if (!o) return nullptr;
  if constexpr (std::is_base_of_v<Object, T> && std::is_final_v<T>)
    return static_cast<T*>(o);
  else
    return dynamic_cast<T*>(o);
}

}  // namespace Engine

template <>
struct std::hash<Engine::ObjectId> {
  size_t operator()(Engine::ObjectId id) const noexcept {
    return std::hash<uint64_t>{}((uint64_t(id.Generation) << 32) | id.Index);
  }
};
