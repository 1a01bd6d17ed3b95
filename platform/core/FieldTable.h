#pragma once
#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/FieldReader.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneDataFwd.h"

namespace Engine {

class GameObject;

template <typename T>
class FieldTable;

// A record or component that lists its authored fields once, in `static const FieldTable<T>& Fields()`.
template <typename T>
concept HasFieldTable = requires {
  { T::Fields() } -> std::same_as<const FieldTable<T>&>;
};

namespace detail {
template <typename M>
struct HandleTarget {
  using Type = void;
};
template <typename C>
struct HandleTarget<Handle<C>> {
  using Type = C;
};
template <typename>
inline constexpr bool NoFieldKind = false;
}  // namespace detail

// The authored fields of T: for each, the key it is authored under and the member it fills. Read
// fills a record through a FieldReader, so an error names the file, the object path and the field
// exactly as the reader does. An absent (or null) field keeps the member's value: on a fresh record
// the default member initialiser is the default, and no default is written twice.
//
// Kinds: bool, int, float, std::string, std::vector<std::string>, std::vector<float>, Vec2, Vec3,
// Color, Rect, an enum with its name table, Prefab ({"prefab": path}), Handle<GameObject> and
// Handle<C> of a component type ({"ref": id}), and a nested record with a table of its own (an
// object). What a table cannot say (validation, conversions) goes in its AfterRead step. Keys are
// kept as views: give string literals. Tables are built once, in the type's Fields().
template <typename T>
class FieldTable {
 public:
  class Field {
   public:
    template <typename M>
    Field(std::string_view key, M T::*member) : _read(MakeRead(key, member)) {}
    template <typename E>
      requires std::is_enum_v<E>
    Field(std::string_view key, E T::*member, std::vector<std::pair<std::string_view, std::type_identity_t<E>>> names)
        : _read([key, member, table = std::move(names)](T& record, const FieldReader& fields) {
            record.*member = fields.Enum(key, record.*member, table);
          }) {}

   private:
    friend class FieldTable;
    using ReadFn = std::function<void(T&, const FieldReader&)>;

    template <typename M>
    static ReadFn MakeRead(std::string_view key, M T::*member) {
      using Target = typename detail::HandleTarget<M>::Type;
      if constexpr (std::is_same_v<M, bool>) {
        return [key, member](T& r, const FieldReader& f) { r.*member = f.Bool(key, r.*member); };
      } else if constexpr (std::is_same_v<M, int>) {
        return [key, member](T& r, const FieldReader& f) { r.*member = f.Int(key, r.*member); };
      } else if constexpr (std::is_same_v<M, float>) {
        return [key, member](T& r, const FieldReader& f) { r.*member = f.Float(key, r.*member); };
      } else if constexpr (std::is_same_v<M, std::string>) {
        return [key, member](T& r, const FieldReader& f) { r.*member = f.String(key, r.*member); };
      } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
        return [key, member](T& r, const FieldReader& f) {
          if (f.Has(key)) r.*member = f.Strings(key);
        };
      } else if constexpr (std::is_same_v<M, std::vector<float>>) {
        return [key, member](T& r, const FieldReader& f) {
          if (f.Has(key)) r.*member = f.Floats(key);
        };
      } else if constexpr (std::is_same_v<M, Vec2>) {
        return [key, member](T& r, const FieldReader& f) { r.*member = f.Vector2(key, r.*member); };
      } else if constexpr (std::is_same_v<M, Vec3>) {
        return [key, member](T& r, const FieldReader& f) { r.*member = f.Vector3(key, r.*member); };
      } else if constexpr (std::is_same_v<M, Color>) {
        return [key, member](T& r, const FieldReader& f) { r.*member = f.ColorValue(key, r.*member); };
      } else if constexpr (std::is_same_v<M, Rect>) {
        return [key, member](T& r, const FieldReader& f) { r.*member = f.RectValue(key, r.*member); };
      } else if constexpr (std::is_same_v<M, Prefab>) {
        return [key, member](T& r, const FieldReader& f) {
          if (f.Has(key)) r.*member = f.PrefabRef(key);
        };
      } else if constexpr (std::is_same_v<Target, GameObject>) {
        // An object reference; a reference to a component stands for its object.
        return [key, member](T& r, const FieldReader& f) {
          if (f.Has(key)) r.*member = f.ObjectRef(key);
        };
      } else if constexpr (!std::is_void_v<Target>) {
        return [key, member](T& r, const FieldReader& f) {
          if (f.Has(key)) r.*member = f.template ComponentRef<Target>(key);
        };
      } else if constexpr (HasFieldTable<M>) {
        return [key, member](T& r, const FieldReader& f) {
          if (f.Has(key)) M::Fields().Read(r.*member, f.Nested(key));
        };
      } else if constexpr (std::is_enum_v<M>) {
        static_assert(detail::NoFieldKind<M>, "an enum field needs its name table");
      } else {
        static_assert(detail::NoFieldKind<M>, "FieldTable has no reader for this kind of member");
      }
    }

    ReadFn _read;
  };

  // Code after the fields are read, for what a table cannot say; it reads through the same reader.
  using AfterRead = void (*)(T& record, const FieldReader& fields);

  FieldTable(std::initializer_list<Field> fields, AfterRead after = nullptr) : _fields(fields), _after(after) {}

  // Reads the fields in table order, then runs the AfterRead step. Throws SceneDataError (from the
  // reader) at the first bad field; the fields before it are already set.
  void Read(T& record, const FieldReader& fields) const {
    for (const Field& field : _fields) field._read(record, fields);
    if (_after) _after(record, fields);
  }

 private:
  std::vector<Field> _fields;
  AfterRead _after;
};

// Reads `record` by its type's table.
template <HasFieldTable T>
void Read(T& record, const FieldReader& fields) {
  T::Fields().Read(record, fields);
}

// A fresh record of T (its defaults) with the authored fields read over it.
template <HasFieldTable T>
T Read(const FieldReader& fields) {
  T record{};
  T::Fields().Read(record, fields);
  return record;
}

}  // namespace Engine
