#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <span>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/di/BindingBuilder.h"
#include "platform/di/IFactory.h"
#include "platform/di/MemoryPool.h"
#include "platform/di/MemoryPoolSettings.h"
#include "platform/di/Resolver.h"
#include "platform/di/detail/Binding.h"
#include "platform/di/detail/MethodFactory.h"
#include "platform/di/detail/ScopeMemory.h"

namespace DI {

class Installer;

// One dependency-injection scope (application, scene, object, worker, window...). It owns the objects
// its bindings build and destroys them in reverse creation order. Resolution looks at this scope's
// bindings first, then the parent's, and so on up.
//
// Lifecycle: single instances (and FromInstance objects) that implement IInitializable, IInputTickable,
// ITickable, ILateTickable or IDisposable join those lists when they are created, in creation order;
// Initialize creates the eager ones in binding order first, so a scope whose eager services do not build
// each other runs them in binding order, and a collaborator built on demand runs before its consumer.
// Ticks cover this scope only: the frame ticks scopes in order (application, scene, then sub-scopes).
// Not thread-safe: the main thread only.
class Container {
 public:
  // A scope under `parent` (which must outlive it or dispose it first); see CreateChild.
  explicit Container(Container* parent = nullptr);
  ~Container();  // Dispose(), swallowing errors: call Dispose yourself to see them
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // A sub-scope owned by the caller. Dispose it before this scope; if it is not, disposing this scope
  // disposes it first and detaches it.
  std::unique_ptr<Container> CreateChild();
  Container* Parent() const { return _parent; }

  // --- Bindings ---
  template <typename T>
  BindingBuilder<T> Bind() {
    return MakeBuilder<T>({detail::ContractOf<T, T>()});
  }
  // One instance of TImpl visible under each listed interface (not under TImpl itself).
  template <typename TImpl, typename... TInterfaces>
  BindingBuilder<TImpl> BindInterfacesTo() {
    static_assert(sizeof...(TInterfaces) > 0, "list the interfaces: there is no reflection to find them");
    return MakeBuilder<TImpl>({detail::ContractOf<TInterfaces, TImpl>()...});
  }
  // One instance of TImpl visible under TImpl and each listed interface.
  template <typename TImpl, typename... TInterfaces>
  BindingBuilder<TImpl> BindInterfacesAndSelfTo() {
    return MakeBuilder<TImpl>({detail::ContractOf<TImpl, TImpl>(), detail::ContractOf<TInterfaces, TImpl>()...});
  }
  // Binds IFactory<TProduct, TArgs...> (single) whose Create(args...) calls
  // create(Resolver&, args...) -> std::unique_ptr<TProduct or derived>. The resolver resolves in this scope,
  // for the product type as consumer.
  template <typename TProduct, typename... TArgs, typename F>
  BindingBuilder<IFactory<TProduct, TArgs...>> BindFactory(F create) {
    using Factory = detail::MethodFactory<TProduct, TArgs...>;
    using R = std::invoke_result_t<F&, Resolver&, TArgs...>;
    static_assert(detail::IsUniquePtr<R>::value, "a factory method returns std::unique_ptr of the product");
    const std::type_info* built = &typeid(typename R::element_type);
    typename Factory::Method method(std::move(create));
    return Bind<IFactory<TProduct, TArgs...>>()
        .FromMethod([built, method](Resolver& r) { return std::make_unique<Factory>(r.Scope(), *built, method); })
        .AsSingle();
  }
  // Binds MemoryPool<T, TArgs...> (single), warmed to settings.InitialSize when it is built. Items come
  // from create(Resolver&) (resolving in this scope for T as consumer) or create().
  template <typename T, typename... TArgs, typename F>
  BindingBuilder<MemoryPool<T, TArgs...>> BindMemoryPool(MemoryPoolSettings settings, F create) {
    using Pool = MemoryPool<T, TArgs...>;
    return Bind<Pool>()
        .FromMethod([settings, create](Resolver& r) {
          Container* scope = &r.Scope();
          return std::make_unique<Pool>(settings, [scope, create]() mutable -> std::unique_ptr<T> {
            if constexpr (std::is_invocable_v<F&, Resolver&>) {
              Resolver itemResolver(*scope, &typeid(T));
              return create(itemResolver);
            } else {
              return create();
            }
          });
        })
        .AsSingle();
  }
  // Removes this scope's bindings of T with `id` (objects already built stay until the scope is disposed).
  template <typename T>
  void Unbind(std::string_view id = {}) {
    UnbindRaw(typeid(T), id);
  }
  // Replaces this scope's bindings of T without id (tests swap a service this way).
  template <typename T>
  BindingBuilder<T> Rebind() {
    Unbind<T>();
    return Bind<T>();
  }

  void Install(Installer& installer);

  // --- Resolution from outside any binding (consumer: none) ---
  template <typename T>
  T& Resolve(std::string_view id = {}) {
    return Resolver(*this).Resolve<T>(id);
  }
  template <typename T>
  T* TryResolve(std::string_view id = {}) {
    return Resolver(*this).TryResolve<T>(id);
  }
  template <typename T>
  std::vector<T*> ResolveAll(std::string_view id = {}) {
    return Resolver(*this).ResolveAll<T>(id);
  }
  template <typename T>
  bool HasBinding(std::string_view id = {}) {
    return Resolver(*this).HasBinding<T>(id);
  }
  // Whether this scope itself (not a parent) binds T with `id`, whoever the consumer.
  template <typename T>
  bool HasLocalBinding(std::string_view id = {}) const {
    return HasLocalRaw(typeid(T), id);
  }

  // --- Resolution for a consumer built elsewhere (scene components, installers) ---
  template <typename TConsumer, typename T>
  T& ResolveFor(std::string_view id = {}) {
    return Resolver(*this, &typeid(TConsumer)).Resolve<T>(id);
  }
  template <typename TConsumer, typename T>
  T* TryResolveFor(std::string_view id = {}) {
    return Resolver(*this, &typeid(TConsumer)).TryResolve<T>(id);
  }
  template <typename TConsumer, typename T>
  std::vector<T*> ResolveAllFor(std::string_view id = {}) {
    return Resolver(*this, &typeid(TConsumer)).ResolveAll<T>(id);
  }
  // A resolver to hand to a consumer's Construct.
  template <typename TConsumer>
  Resolver ResolverFor() {
    return Resolver(*this, &typeid(TConsumer));
  }

  // --- Lifecycle (this scope only) ---
  // Creates the not yet created eager instances in binding order (with them, as the tick lists gather
  // their members, every lazy single bound under IInputTickable, ITickable or ILateTickable with no id
  // and for every consumer), registers the given instances, then
  // calls Initialize of every registered object not yet initialised. May run again after late bindings.
  // A single created on demand after this is initialised as soon as the resolution that built it ends.
  void Initialize();
  void InputTick();
  void Tick();
  void LateTick();
  // The same for the objects from `first` up to `end` of the list, for a scheduler that ticks many
  // scopes from lists of its own and must pick up where a scope's walk was left.
  void InputTick(std::size_t first, std::size_t end);
  void Tick(std::size_t first, std::size_t end);
  void LateTick(std::size_t first, std::size_t end);
  // Whether the tick calls above would tick anything now (initialised, not being disposed).
  bool IsTicking() const { return _initialized && !_disposing && !_disposed; }
  // The tick lists as they stand, for such a scheduler.
  std::span<IInputTickable* const> InputTickables() const { return _inputTickables.View(); }
  std::span<ITickable* const> Tickables() const { return _tickables.View(); }
  std::span<ILateTickable* const> LateTickables() const { return _lateTickables.View(); }
  // Bumps `*counter` whenever a tick list changes or IsTicking does; the counter (the scheduler's,
  // shared by the scopes it ticks) must outlive this scope. Null stops it.
  void CountTickChangesIn(uint64_t* counter) { _tickChanges = counter; }
  // Disposes child scopes still alive, calls Dispose in reverse initialisation order, then destroys the
  // owned objects in reverse creation order. Idempotent. Rethrows the first error of a Dispose after
  // finishing the rest.
  void Dispose();
  bool IsInitialized() const { return _initialized; }
  bool IsDisposed() const { return _disposed; }

  // This scope's bindings in bind order, for tests that check what an installer binds and in which order.
  struct BindingInfo {
    std::vector<std::type_index> Types;
    std::string Id;
  };
  std::vector<BindingInfo> Bindings() const;

 private:
  friend class Resolver;
  friend void detail::NoteBindingChanged(Container&);
  friend void detail::AdoptInstance(Container&, detail::Binding&, detail::BuiltObject);
  friend void detail::CheckCanBind(const Container&);
  friend void detail::SetId(Container&, detail::Binding&, std::string_view);
  friend detail::ScopeMemory& detail::MemoryOf(Container&);
  friend void detail::AddConsumer(Container&, detail::Binding&, const std::type_info&);

  struct IndexEntry {
    detail::Binding* Binding;
    void* (*Cast)(void*);
  };
  struct Request {
    const std::type_info& Type;
    std::string_view Id;
    const std::type_info* Consumer;
  };

  template <typename TImpl>
  BindingBuilder<TImpl> MakeBuilder(std::initializer_list<detail::Contract> contracts) {
    return BindingBuilder<TImpl>(*this, AddBinding(contracts));
  }
  detail::Binding& AddBinding(std::initializer_list<detail::Contract> contracts);
  void UnbindRaw(const std::type_info& type, std::string_view id);
  bool HasLocalRaw(const std::type_info& type, std::string_view id) const;

  // Calls `visit` with each entry of `type` in binding order until it returns false. A scope of a
  // few bindings is read straight from them; a larger one keeps an index by type.
  template <typename F>
  void ForEachEntry(const std::type_info& type, F&& visit) const;
  static constexpr std::size_t IndexedFrom = 9;  // bindings
  const std::vector<IndexEntry>* Entries(const std::type_info& type) const;
  void DestroyBindings();
  void* ResolveOne(const Request& request, const Resolver& asker, bool required);
  void ResolveAllInto(const Request& request, const Resolver& asker, std::vector<void*>& out);
  bool Has(const Request& request) const;
  // The object of `binding` (a binding of this scope), building it when needed; `asker` is the resolution
  // that needs it (null from Initialize).
  void* InstanceOf(detail::Binding& binding, const Resolver* asker);
  void Register(detail::Binding& binding);
  void RunPendingInitialize();
  void Forget(Container* child);

  // What a small scope needs beyond its own bindings and lists: sub-scopes, an index by type for
  // many bindings, a set for many registered objects. Made on first need, gone with the disposal.
  struct Extra;
  Extra& Large() const;

  // What the scope keeps of its own (its bindings, their contracts and ids, what it owns, ticks and
  // disposes) comes from a block inside it, then from blocks that grow with it, all freed with it:
  // a small scope is one allocation, and disposing it reads a few cache lines, the fields its
  // disposal needs first.
  detail::ScopeMemory _memory{_inlineMemory, sizeof _inlineMemory};
  Container* _parent;
  mutable std::unique_ptr<Extra> _extra;
  uint64_t* _tickChanges = nullptr;
  uint32_t _indexInParent = 0;
  uint32_t _initialisedCount = 0;
  int32_t _buildDepth = 0;
  bool _creatingEager = false;
  bool _initialized = false;
  bool _disposing = false;
  bool _disposed = false;

  // The objects registered in the lists below, by identity: searched in place while few (a scope
  // of an object holds a handful), and through a set once there are many. None registered, none
  // of those lists needs reading when the scope goes.
  detail::ScopeList<const void*> _registered;
  detail::ScopeList<detail::OwnedObject> _owned;     // creation order
  detail::ScopeList<detail::Binding*> _bindings;     // made in _memory; destroyed by DestroyBindings
  detail::ScopeList<IDisposable*> _disposables;
  detail::ScopeList<ITickable*> _tickables;
  detail::ScopeList<IInputTickable*> _inputTickables;
  detail::ScopeList<ILateTickable*> _lateTickables;
  detail::ScopeList<IInitializable*> _initializables;
  bool NoteRegistered(const void* identity);
  void Own(detail::OwnedPtr object);

  // Sized so that an object's scope of a binding or two, with its small object and its tick, fits.
  static constexpr std::size_t InlineMemoryBytes = 256;
  alignas(std::max_align_t) std::byte _inlineMemory[InlineMemoryBytes];
};

}  // namespace DI
