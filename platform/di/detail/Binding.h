#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/di/detail/ScopeMemory.h"

namespace DI {

class Container;
class Resolver;
class IInitializable;
class IInputTickable;
class ITickable;
class ILateTickable;
class IDisposable;

namespace detail {

// An object the scope owns, with the deleter of its real type.
using OwnedPtr = std::unique_ptr<void, void (*)(void*)>;

template <typename T>
OwnedPtr Own(std::unique_ptr<T> object) {
  return OwnedPtr(object.release(), [](void* p) { delete static_cast<T*>(p); });
}

// The same as the scope keeps it, in its own memory: a plain pair, destroyed by the scope.
struct OwnedObject {
  void* Object;
  void (*Destroy)(void*);
};

// A freshly built object: its owner, and its address as the bound type.
struct BuiltObject {
  OwnedPtr Owner;
  void* Instance;
};

// The lifecycle interfaces an instance turned out to implement, found when it is created.
struct LifecycleHooks {
  const void* Identity = nullptr;  // most-derived address, so one object is registered once
  IInitializable* Initializable = nullptr;
  IInputTickable* InputTickable = nullptr;
  ITickable* Tickable = nullptr;
  ILateTickable* LateTickable = nullptr;
  IDisposable* Disposable = nullptr;
};

// One type a binding is visible under, with the pointer adjustment from the bound type to it.
struct Contract {
  std::type_index Type;
  void* (*Cast)(void*);
};

enum class Lifetime : uint8_t { Single = 0, Transient = 1 };

// One binding of a scope. Several contracts share it, so they share its single instance.
// It lives in its scope's memory (see Container), and so do its lists and its id; only its build
// method needs destroying. What a scope's disposal reads of it comes first.
struct Binding {
  // How to build it (FromMethod, or the default constructor); empty for instances.
  std::function<BuiltObject(Resolver&)> Create;
  // A given instance (FromInstance), or the single once built.
  void* Instance = nullptr;
  LifecycleHooks (*Hooks)(void*) = nullptr;

  ScopeList<Contract> Contracts;
  std::string_view Id;  // its characters are in the scope's memory
  ScopeList<const std::type_info*> OnlyFor;  // empty: every consumer
  // The concrete type being built: the consumer its own resolutions run as.
  const std::type_info* Built = nullptr;
  // The bound type, for messages.
  const std::type_info* Self = nullptr;
  uint32_t Order = 0;
  // Above zero while its instance is being built: meeting it again is a cycle.
  int32_t Building = 0;
  Lifetime Scope = Lifetime::Single;
  bool Eager = false;
  bool Enabled = true;
  bool IsGivenInstance = false;
  bool Registered = false;
  bool EagerDone = false;  // the one eager object of a transient binding was built
};

// The scope side of a binding builder (defined with Container).
void NoteBindingChanged(Container& scope);
void AdoptInstance(Container& scope, Binding& binding, BuiltObject object);
void CheckCanBind(const Container& scope);
void SetId(Container& scope, Binding& binding, std::string_view id);
ScopeMemory& MemoryOf(Container& scope);

// A small object made with its default constructor lives in its scope's own memory, beside the
// scope's other data: one allocation fewer per scope, and one place to read when the scope goes.
// The scope destroys it with the rest of its objects; its memory goes with the scope.
inline constexpr std::size_t SmallObjectBytes = 64;

template <typename T>
BuiltObject BuildDefault(Container& scope) {
  if constexpr (sizeof(T) <= SmallObjectBytes) {
    T* object = new (MemoryOf(scope).Allocate(sizeof(T), alignof(T))) T();
    return BuiltObject{OwnedPtr(object, [](void* p) { static_cast<T*>(p)->~T(); }), object};
  } else {
    auto object = std::make_unique<T>();
    T* instance = object.get();
    return BuiltObject{Own(std::move(object)), instance};
  }
}
void AddConsumer(Container& scope, Binding& binding, const std::type_info& consumer);

}  // namespace detail
}  // namespace DI
