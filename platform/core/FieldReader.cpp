/*
 * Reads typed values out of one JSON object of authored scene data. The readers share one pattern:
 * Has decides whether the field is there, Raw fetches it, and a value of the wrong shape ends in
 * Fail, which throws with the place and the key. Absent fields give the fallback, an empty list or
 * null, so only wrong data is an error. The vector, color and rectangle readers build on Floats,
 * and the object references on RawRef.
 */
#include "platform/core/FieldReader.h"

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneData.h"

namespace Engine {

FieldReader::FieldReader(const nlohmann::json& fields, std::string where, RefResolver refs, Assets* assets)
    : _fields(fields), _where(std::move(where)), _refs(std::move(refs)), _assets(assets) {}

// Does not return, so callers use the value right after a check without a branch of their own.
void FieldReader::Fail(std::string_view key, const std::string& message) const {
  throw SceneDataError(_where + " field \"" + std::string(key) + "\": " + message);
}

bool FieldReader::Has(std::string_view key) const {
  // An explicit null counts as absent, so authoring null gives the fallback.
  return _fields.is_object() && _fields.contains(key) && !_fields.at(std::string(key)).is_null();
}

const nlohmann::json& FieldReader::Raw(std::string_view key) const {
  // Static, because a reference to it is returned and must outlive the call.
  static const nlohmann::json null;
  if (!_fields.is_object()) return null;
  auto it = _fields.find(key);
  return it == _fields.end() ? null : *it;
}

bool FieldReader::Bool(std::string_view key, bool fallback) const {
  if (!Has(key)) return fallback;
  const auto& v = Raw(key);
  if (!v.is_boolean()) Fail(key, "expected true or false");
  return v.get<bool>();
}

int FieldReader::Int(std::string_view key, int fallback) const {
  if (!Has(key)) return fallback;
  const auto& v = Raw(key);
  // A number written as 3.0 is refused too, since JSON parsing makes it a float.
  if (!v.is_number_integer()) Fail(key, "expected an integer");
  return v.get<int>();
}

float FieldReader::Float(std::string_view key, float fallback) const {
  if (!Has(key)) return fallback;
  const auto& v = Raw(key);
  // Whole numbers pass as well: 2 reads as 2.0.
  if (!v.is_number()) Fail(key, "expected a number");
  return v.get<float>();
}

std::string FieldReader::String(std::string_view key, std::string fallback) const {
  if (!Has(key)) return fallback;
  const auto& v = Raw(key);
  if (!v.is_string()) Fail(key, "expected a string");
  return v.get<std::string>();
}

std::vector<std::string> FieldReader::Strings(std::string_view key) const {
  std::vector<std::string> out;
  if (!Has(key)) return out;
  const auto& v = Raw(key);
  if (!v.is_array()) Fail(key, "expected an array of strings");
  for (const auto& s : v) {
    if (!s.is_string()) Fail(key, "expected an array of strings");
    out.push_back(s.get<std::string>());
  }
  return out;
}

std::vector<float> FieldReader::Floats(std::string_view key) const {
  std::vector<float> out;
  if (!Has(key)) return out;
  const auto& v = Raw(key);
  if (!v.is_array()) Fail(key, "expected an array of numbers");
  for (const auto& s : v) {
    if (!s.is_number()) Fail(key, "expected an array of numbers");
    out.push_back(s.get<float>());
  }
  return out;
}

Vec2 FieldReader::Vector2(std::string_view key, Vec2 fallback) const {
  auto f = Floats(key);
  // Must come before the size check: an absent field also gives an empty list. An authored [] does
  // not get the fallback but fails below.
  if (!Has(key)) return fallback;
  if (f.size() != 2) Fail(key, "expected [x, y]");
  return {f[0], f[1]};
}

Vec3 FieldReader::Vector3(std::string_view key, Vec3 fallback) const {
  auto f = Floats(key);
  if (!Has(key)) return fallback;
  if (f.size() != 2 && f.size() != 3) Fail(key, "expected [x, y, z]");
  // The third number may be left out: [4, 5] gives (4, 5, 0).
  return {f[0], f[1], f.size() == 3 ? f[2] : 0.0f};
}

Color FieldReader::ColorValue(std::string_view key, Color fallback) const {
  auto f = Floats(key);
  if (!Has(key)) return fallback;
  if (f.size() != 3 && f.size() != 4) Fail(key, "expected [r, g, b] or [r, g, b, a]");
  // Without a fourth number alpha is 1, so [1, 0, 0] gives (1, 0, 0, 1).
  return {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
}

Rect FieldReader::RectValue(std::string_view key, Rect fallback) const {
  auto f = Floats(key);
  if (!Has(key)) return fallback;
  if (f.size() != 4) Fail(key, "expected [x, y, width, height]");
  return {f[0], f[1], f[2], f[3]};
}

Object* FieldReader::RawRef(std::string_view key) const {
  if (!Has(key)) return nullptr;
  const auto& v = Raw(key);
  if (!v.is_object() || !v.contains("ref") || !v["ref"].is_number_integer())
    Fail(key, "expected {\"ref\": <id>}");
  int id = v["ref"].get<int>();
  // Without a resolver every id counts as unknown and fails below; null is returned only for an
  // absent field.
  Object* o = _refs ? _refs(id) : nullptr;
  if (!o) Fail(key, "refers to id " + std::to_string(id) + ", which this file does not hold");
  return o;
}

GameObject* FieldReader::ObjectRef(std::string_view key) const {
  Object* o = RawRef(key);
  if (!o) return nullptr;
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  // A reference to a component stands for the object it is attached to.
  if (auto* c = dynamic_cast<Component*>(o)) return &c->GetGameObject();
  Fail(key, "is not an object reference");
}

std::vector<GameObject*> FieldReader::ObjectRefs(std::string_view key) const {
  std::vector<GameObject*> out;
  if (!Has(key)) return out;
  const auto& v = Raw(key);
  if (!v.is_array()) Fail(key, "expected an array of references");
  for (size_t i = 0; i < v.size(); ++i) {
    // Each element is wrapped as field "x" of a small object, so ObjectRef can check it like a
    // single reference. The place given to the reader carries the index, so an error in the third
    // element names [2]. A null element stays in the result as a null pointer, which keeps the
    // positions matching.
    nlohmann::json one = nlohmann::json::object();
    one["x"] = v[i];
    FieldReader r(one, _where + " field \"" + std::string(key) + "\"[" + std::to_string(i) + "]", _refs, _assets);
    out.push_back(r.ObjectRef("x"));
  }
  return out;
}

Prefab FieldReader::PrefabRef(std::string_view key) const {
  if (!Has(key)) return nullptr;
  const auto& v = Raw(key);
  if (!v.is_object() || !v.contains("prefab") || !v["prefab"].is_string()) Fail(key, "expected {\"prefab\": \"<path>\"}");
  if (!_assets) Fail(key, "templates cannot be loaded here");
  try {
    return _assets->LoadPrefab(v["prefab"].get<std::string>());
  } catch (const SceneDataError& e) {
    // Thrown again from here, so the message also tells which field asked for the template.
    Fail(key, e.what());
  }
}

FieldReader FieldReader::Nested(std::string_view key) const {
  // An absent key gives a reader over null, in which every field is absent and reads as its
  // fallback. The place grows by the key: "Door" becomes "Door.settings".
  return FieldReader(Raw(key), _where + "." + std::string(key), _refs, _assets);
}

}  // namespace Engine
