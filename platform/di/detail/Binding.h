#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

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

enum class Lifetime : int32_t { Single = 0, Transient = 1 };

// One binding of a scope. Several contracts share it, so they share its single instance.
// Its lists come from its scope's memory (see Container).
struct Binding {
  explicit Binding(std::pmr::memory_resource* memory) : Contracts(memory), OnlyFor(memory) {}

  std::pmr::vector<Contract> Contracts;
  std::string Id;
  std::pmr::vector<const std::type_info*> OnlyFor;  // empty: every consumer
  Lifetime Scope = Lifetime::Single;
  bool Eager = false;
  bool Enabled = true;

  // How to build it (FromMethod, or the default constructor); empty for instances.
  std::function<BuiltObject(Resolver&)> Create;
  // The concrete type being built: the consumer its own resolutions run as.
  const std::type_info* Built = nullptr;
  // The bound type, for messages.
  const std::type_info* Self = nullptr;
  LifecycleHooks (*Hooks)(void*) = nullptr;

  // A given instance (FromInstance), or the single once built.
  void* Instance = nullptr;
  bool IsGivenInstance = false;
  bool Registered = false;
  bool EagerDone = false;  // the one eager object of a transient binding was built

  // Above zero while its instance is being built: meeting it again is a cycle.
  int Building = 0;
  std::size_t Order = 0;
};

// The scope side of a binding builder (defined with Container).
void NoteBindingChanged(Container& scope);
void AdoptInstance(Container& scope, Binding& binding, BuiltObject object);
void CheckCanBind(const Container& scope);

}  // namespace detail
}  // namespace DI
