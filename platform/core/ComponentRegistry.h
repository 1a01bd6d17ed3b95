#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneDataFwd.h"

namespace Engine {

class Component;

// Maps authored component type names to C++ types and their field loaders. Registration is
// explicit (one call per type), never through static initialisers.
class ComponentRegistry {
 public:
  struct Entry {
    std::string Name;
    std::function<std::unique_ptr<Component>()> Create;
    std::function<void(Component&, const FieldReader&)> Load;
  };

  // A default-constructed T. Without `load`, a T with a field table (see FieldTable) is loaded by it.
  template <typename T>
  void Register(std::string name, std::function<void(T&, const FieldReader&)> load = {}) {
    Entry e;
    e.Name = name;
    e.Create = [] { return std::make_unique<T>(); };
    e.Load = LoaderOf<T>(std::move(load));
    Add(std::move(e));
  }
  // A T made as T(args...), loaded by its field table when it has one. The arguments are kept as
  // references: each must outlive the registry's use.
  template <typename T, typename... Args>
  void RegisterWith(std::string name, Args&... args) {
    Entry e;
    e.Name = name;
    e.Create = [refs = std::tuple<Args&...>(args...)] {
      return std::apply([](Args&... a) { return std::make_unique<T>(a...); }, refs);
    };
    e.Load = LoaderOf<T>({});
    Add(std::move(e));
  }
  // For types that need constructor arguments. A name registers once: a second registration of
  // it throws std::logic_error naming it, so no registration silently replaces another.
  void RegisterFactory(std::string name, std::function<std::unique_ptr<Component>()> create,
                       std::function<void(Component&, const FieldReader&)> load = {});
  const Entry* Find(std::string_view name) const;

 private:
  template <typename T>
  static std::function<void(Component&, const FieldReader&)> LoaderOf(std::function<void(T&, const FieldReader&)> load) {
    if (load) return [load](Component& c, const FieldReader& r) { load(static_cast<T&>(c), r); };
    if constexpr (HasFieldTable<T>)
      return [](Component& c, const FieldReader& r) { Read(static_cast<T&>(c), r); };
    else
      return {};
  }
  void Add(Entry entry);

  std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace Engine
