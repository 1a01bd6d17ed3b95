#pragma once
#include <string_view>
#include <typeinfo>
#include <vector>

namespace DI {

class Container;
namespace detail {
struct Binding;
}

// What a binding's build method, a factory or an injected component resolves its collaborators through.
// It carries the consumer, the concrete type being built: WhenInjectedInto bindings are visible only to
// their named consumers. Resolution starts in its scope and walks up to the parents.
// A resolver handed to a build method is valid only during that call: keep Lazy<T>, not the resolver.
class Resolver {
 public:
  // A resolver of `scope` acting for `consumer` (null: no consumer, sees only unrestricted bindings).
  explicit Resolver(Container& scope, const std::type_info* consumer = nullptr);
  Resolver(const Resolver&) = delete;
  Resolver& operator=(const Resolver&) = delete;

  // The one visible binding of T with `id` in the nearest scope that has one; throws ResolveError when there
  // is none, several, or a cycle.
  template <typename T>
  T& Resolve(std::string_view id = {}) {
    return *static_cast<T*>(ResolveRaw(typeid(T), id, true));
  }
  // Optional injection: null when nothing visible is bound.
  template <typename T>
  T* TryResolve(std::string_view id = {}) {
    return static_cast<T*>(ResolveRaw(typeid(T), id, false));
  }
  // Every visible binding of T with `id`: this scope's in bind order, then the parent's, and so on up.
  template <typename T>
  std::vector<T*> ResolveAll(std::string_view id = {}) {
    std::vector<T*> result;
    for (void* p : ResolveAllRaw(typeid(T), id)) result.push_back(static_cast<T*>(p));
    return result;
  }
  // Whether this scope or a parent has a binding of T with `id` that this consumer may see.
  template <typename T>
  bool HasBinding(std::string_view id = {}) const {
    return HasRaw(typeid(T), id);
  }

  Container& Scope() const { return *_scope; }
  const std::type_info* Consumer() const { return _consumer; }

 private:
  friend class Container;
  Resolver(Container& scope, const std::type_info* consumer, const Resolver* outer, detail::Binding* building);

  void* ResolveRaw(const std::type_info& type, std::string_view id, bool required);
  std::vector<void*> ResolveAllRaw(const std::type_info& type, std::string_view id);
  bool HasRaw(const std::type_info& type, std::string_view id) const;

  Container* _scope;
  const std::type_info* _consumer;
  // The resolver whose resolution led to this build, and the binding being built: the path of a cycle.
  const Resolver* _outer = nullptr;
  detail::Binding* _building = nullptr;
};

}  // namespace DI
