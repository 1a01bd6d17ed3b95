#pragma once
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Engine {

class Component;

namespace detail {

// A small number per concrete component class, handed out the first time one is added.
uint32_t ComponentTypeId(const std::type_info& type);

// Which concrete component classes convert to one asked-for type (a component class or an interface).
// Each pair is worked out once, by a cast of the first component of the class that is asked about,
// and read from a table from then on: no per-frame cast walks class hierarchies.
class TypeQuery {
 public:
  using Cast = void* (*)(Component&);
  explicit TypeQuery(Cast cast);

  // Small and dense over the asked-for types, so the world can keep a list per type by this index.
  uint32_t Index() const { return _index; }
  inline bool Matches(const Component& component);
  // The component as the asked-for type (as a void*), or null when it does not convert.
  void* CastOf(Component& component) const { return _cast(component); }

 private:
  enum : uint8_t { Unknown = 0, No = 1, Yes = 2 };
  bool Learn(const Component& component);

  Cast _cast;
  uint32_t _index;
  std::vector<uint8_t> _known;  // by concrete type id
};

template <typename T>
TypeQuery& QueryOf() {
  static TypeQuery query([](Component& c) -> void* { return dynamic_cast<T*>(&c); });
  return query;
}

// From a component known to convert: a static cast where the class allows one, else the one cast.
template <typename T>
T* As(Component& component) {
  if constexpr (requires { static_cast<T*>(&component); })
    return static_cast<T*>(&component);
  else
    return static_cast<T*>(QueryOf<T>().CastOf(component));
}

}  // namespace detail
}  // namespace Engine
