#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneDataFwd.h"

namespace Engine {

class Assets;
class GameObject;
class Object;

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
    return EnumIn(key, fallback, names.begin(), names.end());
  }
  // The same with the names kept elsewhere (a field table's).
  template <typename E>
  E Enum(std::string_view key, E fallback, const std::vector<std::pair<std::string_view, E>>& names) const {
    return EnumIn(key, fallback, names.data(), names.data() + names.size());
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
  template <typename E>
  E EnumIn(std::string_view key, E fallback, const std::pair<std::string_view, E>* first,
           const std::pair<std::string_view, E>* last) const {
    if (!Has(key)) return fallback;
    std::string name = String(key);
    for (auto it = first; it != last; ++it)
      if (it->first == name) return it->second;
    Fail(key, "unknown value \"" + name + "\"");
  }
  Object* RawRef(std::string_view key) const;
  const nlohmann::json& _fields;
  std::string _where;
  RefResolver _refs;
  Assets* _assets;
};

}  // namespace Engine
