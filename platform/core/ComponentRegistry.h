#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneDataFwd.h"

namespace Engine {

class Assets;
class Component;
class GameObject;

// Typed access to one component's authored fields. Every error names the file, the object path and
// the field. References to objects and components use {"ref": <local id>} within the same scene or
// template; templates use {"prefab": "<path>"}.
class FieldReader {
 public:
  using RefResolver = std::function<Object*(int localId)>;
  FieldReader(const nlohmann::json& fields, std::string where, RefResolver refs, Assets* assets);

  bool Has(std::string_view key) const;
  bool Bool(std::string_view key, bool fallback) const;
  int Int(std::string_view key, int fallback) const;
  float Float(std::string_view key, float fallback) const;
  std::string String(std::string_view key, std::string fallback = {}) const;
  std::vector<std::string> Strings(std::string_view key) const;
  std::vector<float> Floats(std::string_view key) const;
  Vec2 Vector2(std::string_view key, Vec2 fallback = {}) const;
  Vec3 Vector3(std::string_view key, Vec3 fallback = {}) const;
  Color ColorValue(std::string_view key, Color fallback = Color::White()) const;
  Rect RectValue(std::string_view key, Rect fallback = {}) const;
  template <typename E>
  E Enum(std::string_view key, E fallback, std::initializer_list<std::pair<std::string_view, E>> names) const {
    if (!Has(key)) return fallback;
    std::string name = String(key);
    for (auto& [n, v] : names)
      if (n == name) return v;
    Fail(key, "unknown value \"" + name + "\"");
  }
  // A referenced object or component; null when the field is absent or null.
  GameObject* ObjectRef(std::string_view key) const;
  template <typename T>
  T* ComponentRef(std::string_view key) const {
    Object* o = RawRef(key);
    if (!o) return nullptr;
    if (auto* t = dynamic_cast<T*>(o)) return t;
    Fail(key, "refers to an object of another type");
  }
  std::vector<GameObject*> ObjectRefs(std::string_view key) const;
  Prefab PrefabRef(std::string_view key) const;
  const nlohmann::json& Raw(std::string_view key) const;
  // A nested record's reader.
  FieldReader Nested(std::string_view key) const;
  [[noreturn]] void Fail(std::string_view key, const std::string& message) const;
  const std::string& Where() const { return _where; }

 private:
  Object* RawRef(std::string_view key) const;
  const nlohmann::json& _fields;
  std::string _where;
  RefResolver _refs;
  Assets* _assets;
};

// Maps authored component type names to C++ types and their field loaders. Registration is
// explicit (one call per type), never through static initialisers.
class ComponentRegistry {
 public:
  struct Entry {
    std::string Name;
    std::function<std::unique_ptr<Component>()> Create;
    std::function<void(Component&, const FieldReader&)> Load;
  };

  template <typename T>
  void Register(std::string name, std::function<void(T&, const FieldReader&)> load = {}) {
    Entry e;
    e.Name = name;
    e.Create = [] { return std::make_unique<T>(); };
    if (load) e.Load = [load](Component& c, const FieldReader& r) { load(static_cast<T&>(c), r); };
    Add(std::move(e));
  }
  // For types that need constructor arguments. A name registers once: a second registration of
  // it throws std::logic_error naming it, so no registration silently replaces another.
  void RegisterFactory(std::string name, std::function<std::unique_ptr<Component>()> create,
                       std::function<void(Component&, const FieldReader&)> load = {});
  const Entry* Find(std::string_view name) const;

 private:
  void Add(Entry entry);

  std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace Engine
