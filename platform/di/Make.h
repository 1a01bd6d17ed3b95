#pragma once
#include <memory>
#include <utility>

#include "platform/di/Resolver.h"

namespace DI {

// Marks a collaborator that may be missing in Make's list: the constructor gets TryResolve's
// pointer, null when nothing visible is bound.
template <typename T>
struct Optional {};

namespace detail {
template <typename T>
struct Collaborator {
  static T& From(Resolver& r) { return r.Resolve<T>(); }
};
template <typename T>
struct Collaborator<Optional<T>> {
  static T* From(Resolver& r) { return r.TryResolve<T>(); }
};
}  // namespace detail

// A build method for FromMethod and BindFactory that makes std::make_unique<T>(arguments...,
// collaborators...): a factory's runtime arguments first, then each listed collaborator resolved
// in the binding's scope for T as consumer (Optional<C> passes a pointer). For the bindings whose
// method does nothing but resolve what T's constructor takes; anything more stays a lambda.
template <typename T, typename... Collaborators>
auto Make() {
  return [](Resolver& r, auto&&... arguments) {
    return std::make_unique<T>(std::forward<decltype(arguments)>(arguments)...,
                               detail::Collaborator<Collaborators>::From(r)...);
  };
}

}  // namespace DI
