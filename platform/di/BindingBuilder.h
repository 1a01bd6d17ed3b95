#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/IInputTickable.h"
#include "platform/di/ILateTickable.h"
#include "platform/di/ITickable.h"
#include "platform/di/ResolveError.h"
#include "platform/di/Resolver.h"
#include "platform/di/TypeName.h"
#include "platform/di/detail/Binding.h"

namespace DI {

namespace detail {

template <typename T>
struct IsUniquePtr : std::false_type {};
template <typename T, typename D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

// Which lifecycle lists an object of static type T belongs to, asked of the object itself so that a
// derived type made by a build method counts too.
template <typename T>
LifecycleHooks HooksOf(void* object) {
  if constexpr (std::is_polymorphic_v<T>) {
    T* t = static_cast<T*>(object);
    return {dynamic_cast<const void*>(t),    dynamic_cast<IInitializable*>(t), dynamic_cast<IInputTickable*>(t),
            dynamic_cast<ITickable*>(t),     dynamic_cast<ILateTickable*>(t),  dynamic_cast<IDisposable*>(t)};
  } else {
    return {object, nullptr, nullptr, nullptr, nullptr, nullptr};
  }
}

template <typename TContract, typename TImpl>
Contract ContractOf() {
  static_assert(std::is_base_of_v<TContract, TImpl> || std::is_same_v<TContract, TImpl>,
                "a binding is visible only under its own type and its bases");
  return {std::type_index(typeid(TContract)),
          [](void* p) -> void* { return static_cast<TContract*>(static_cast<TImpl*>(p)); }};
}

}  // namespace detail

// Says how one binding builds its object and who may see it. Made by Container::Bind and its siblings;
// a small handle, passed by value, valid while its scope is not disposed. Defaults: single, lazy, no id, visible to every consumer, built with the
// default constructor when the type has one.
template <typename TImpl>
class BindingBuilder {
 public:
  BindingBuilder(Container& scope, detail::Binding& binding) : _scope(scope), _binding(binding) {
    _binding.Self = &typeid(TImpl);
    _binding.Built = &typeid(TImpl);
    _binding.Hooks = &detail::HooksOf<TImpl>;
    if constexpr (std::is_default_constructible_v<TImpl> && !std::is_abstract_v<TImpl>) {
      _binding.Create = [](Resolver& r) { return detail::BuildDefault<TImpl>(r.Scope()); };
    }
  }

  // Builds the object with `method(Resolver&)`, which returns std::unique_ptr<U> (U is TImpl or derived
  // from it; U is then the consumer of the method's resolutions) or a TImpl by value (for records).
  template <typename F>
  BindingBuilder FromMethod(F method) {
    using R = std::invoke_result_t<F&, Resolver&>;
    CheckNoObjectYet();
    if constexpr (detail::IsUniquePtr<R>::value) {
      using U = typename R::element_type;
      static_assert(std::is_base_of_v<TImpl, U> || std::is_same_v<TImpl, U>,
                    "FromMethod must build the bound type or a type derived from it");
      _binding.Built = &typeid(U);
      _binding.Create = [m = std::move(method)](Resolver& r) mutable {
        std::unique_ptr<U> object = m(r);
        if (!object) throw ResolveError("The build method of '" + TypeName<TImpl>() + "' returned null");
        TImpl* instance = object.get();
        return detail::BuiltObject{detail::Own(std::move(object)), instance};
      };
    } else {
      static_assert(std::is_convertible_v<R, TImpl>,
                    "FromMethod must return std::unique_ptr of the bound type or the bound type itself");
      _binding.Built = &typeid(TImpl);
      _binding.Create = [m = std::move(method)](Resolver& r) mutable {
        auto object = std::make_unique<TImpl>(m(r));
        TImpl* instance = object.get();
        return detail::BuiltObject{detail::Own(std::move(object)), instance};
      };
    }
    return *this;
  }

  // Builds the object with `method(Resolver&)`, which returns a U* (U is TImpl or derived from it)
  // that something else owns, such as a component on an object: the scope keeps the address and
  // never destroys it, so the object must outlive the scope (or its disposal).
  template <typename F>
  BindingBuilder FromMethodUnowned(F method) {
    using R = std::invoke_result_t<F&, Resolver&>;
    static_assert(std::is_pointer_v<R>, "FromMethodUnowned must return a pointer");
    using U = std::remove_pointer_t<R>;
    static_assert(std::is_base_of_v<TImpl, U> || std::is_same_v<TImpl, U>,
                  "FromMethodUnowned must give the bound type or a type derived from it");
    CheckNoObjectYet();
    _binding.Built = &typeid(U);
    _binding.Create = [m = std::move(method)](Resolver& r) mutable {
      U* object = m(r);
      if (!object) throw ResolveError("The build method of '" + TypeName<TImpl>() + "' returned null");
      return detail::BuiltObject{detail::OwnedPtr(nullptr, [](void*) {}), static_cast<TImpl*>(object)};
    };
    return *this;
  }

  // An existing object that the scope does not own; it must outlive the scope.
  BindingBuilder FromInstance(TImpl& instance) {
    CheckNoObjectYet();
    _binding.Create = nullptr;
    _binding.IsGivenInstance = true;
    _binding.Instance = &instance;
    return *this;
  }

  // An existing object that the scope takes over and destroys with its other objects.
  template <typename U>
  BindingBuilder FromInstance(std::unique_ptr<U> instance) {
    static_assert(std::is_base_of_v<TImpl, U> || std::is_same_v<TImpl, U>,
                  "FromInstance takes the bound type or a type derived from it");
    if (!instance) throw ResolveError("FromInstance of '" + TypeName<TImpl>() + "' was given null");
    CheckNoObjectYet();
    _binding.Create = nullptr;
    _binding.IsGivenInstance = true;
    TImpl* raw = instance.get();
    detail::AdoptInstance(_scope, _binding, detail::BuiltObject{detail::Own(std::move(instance)), raw});
    return *this;
  }

  // A copy of a record (settings, ids, numbers), owned by the scope.
  template <typename U>
  BindingBuilder FromValue(U&& value) {
    return FromInstance(std::make_unique<TImpl>(std::forward<U>(value)));
  }

  BindingBuilder WithId(std::string_view id) {
    detail::SetId(_scope, _binding, id);
    return *this;
  }

  // Visible only while building one of the named consumer types ("for injection into X only");
  // invisible to every other consumer, which resolves as if it were not bound.
  template <typename... TConsumers>
  BindingBuilder WhenInjectedInto() {
    static_assert(sizeof...(TConsumers) > 0, "name at least one consumer");
    (detail::AddConsumer(_scope, _binding, typeid(TConsumers)), ...);
    return *this;
  }

  BindingBuilder AsSingle() {
    _binding.Scope = detail::Lifetime::Single;
    return *this;
  }
  // A new object at every resolution, owned by the scope until it is disposed; never in the lifecycle lists.
  BindingBuilder AsTransient() {
    _binding.Scope = detail::Lifetime::Transient;
    return *this;
  }
  // Built by Container::Initialize, in binding order, instead of at the first resolution.
  BindingBuilder NonLazy() {
    _binding.Eager = true;
    return *this;
  }
  // A binding made with When(false) does not exist (build-type or test-mode choices).
  BindingBuilder When(bool condition) {
    _binding.Enabled = _binding.Enabled && condition;
    detail::NoteBindingChanged(_scope);
    return *this;
  }

 private:
  void CheckNoObjectYet() {
    if (_binding.Instance) throw ResolveError("The binding of '" + TypeName<TImpl>() + "' already has its object");
  }

  Container& _scope;
  detail::Binding& _binding;
};

}  // namespace DI
