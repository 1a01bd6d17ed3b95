#pragma once
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// A plain value tree for MS-NRBF streams (what .NET's BinaryFormatter writes). The save tables are
// read into it and written from it; nothing here knows the game's classes.
namespace Codec::Nrbf {

// The format's primitive type codes (4 is unused by the format).
enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

// The declared type of a member or array element, as the stream states it.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// One UTF-16 code unit of .NET, kept as the code point it encodes on the wire.
struct Char {
  char32_t CodePoint = 0;
  friend bool operator==(const Char&, const Char&) = default;
};

// System.Decimal travels as invariant-culture text with its scale ("1.50").
struct Decimal {
  std::string Text;
  friend bool operator==(const Decimal&, const Decimal&) = default;
};

// System.DateTime as on the wire: ticks in bits 0-61, kind in bits 62-63.
struct DateTime {
  uint64_t Raw = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// System.TimeSpan: 100 ns ticks.
struct TimeSpan {
  int64_t Ticks = 0;
  friend bool operator==(const TimeSpan&, const TimeSpan&) = default;
};

class Object;
struct Array;
using ObjectPtr = std::shared_ptr<Object>;
using ArrayPtr = std::shared_ptr<Array>;

// A value: null (monostate), a primitive (its C++ type says its primitive type: bool Boolean, uint8_t Byte,
// int8_t SByte, int16_t Int16, uint16_t UInt16, int32_t Int32, uint32_t UInt32, int64_t Int64,
// uint64_t UInt64, float Single, double Double, Char, Decimal, DateTime, TimeSpan), a string (UTF-8), a class
// instance or an array. Objects and arrays are shared: one held in two places is one object of the stream,
// written once and referenced; the reader hands back a shared object wherever the stream references it.
// A null ObjectPtr or ArrayPtr counts as null.
using Value =
    std::variant<std::monostate, bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float,
                 double, Char, Decimal, DateTime, TimeSpan, std::string, ObjectPtr, ArrayPtr>;

// Declared type of a member or of array elements.
struct TypeInfo {
  BinaryType Kind = BinaryType::Object;
  PrimitiveType Primitive = PrimitiveType::Int32;  // for Primitive and PrimitiveArray only
  std::string ClassName;                           // for SystemClass and Class only
  std::string LibraryName;                         // for Class only: the assembly's full name

  static TypeInfo OfPrimitive(PrimitiveType type);
  static TypeInfo OfString();
  static TypeInfo OfObject();
  static TypeInfo OfSystemClass(std::string className);
  static TypeInfo OfClass(std::string className, std::string libraryName);
  static TypeInfo OfObjectArray();
  static TypeInfo OfStringArray();
  static TypeInfo OfPrimitiveArray(PrimitiveType type);

  // Equal kinds, and equal primitive type / names where the kind uses them.
  friend bool operator==(const TypeInfo& a, const TypeInfo& b);
};

// What every object of one class record shares: the class, the assembly it lives in, and its members'
// names and declared types in stream order. Objects read from one record (and those that follow it
// with ClassWithId) point at one layout instead of copying the names into each object.
struct ClassLayout {
  // Full type name ("Outer+Inner" for nested classes, generic arguments in brackets).
  std::string ClassName;
  // Empty for system classes (mscorlib), which the stream writes without a library.
  std::string LibraryName;
  std::vector<std::string> MemberNames;
  std::vector<TypeInfo> MemberTypes;

  // Equal names, and member types equal as TypeInfo compares them: what lets a writer reuse a record.
  friend bool operator==(const ClassLayout&, const ClassLayout&) = default;
};
using LayoutPtr = std::shared_ptr<const ClassLayout>;

// A class instance: its layout and one value per member.
class Object {
 public:
  explicit Object(std::string className, std::string libraryName = {});
  // An object of a shared layout, every member null until set through Values().
  // Throws std::invalid_argument for a null layout.
  explicit Object(LayoutPtr layout);
  // An object of a shared layout; `values` holds one value per member, in the layout's order.
  // Throws std::invalid_argument for a null layout or another number of values.
  Object(LayoutPtr layout, std::vector<Value> values);

  const std::string& ClassName() const { return _layout->ClassName; }
  const std::string& LibraryName() const { return _layout->LibraryName; }
  // Shared by every object read from one class record; a caller that builds many objects of one class
  // may share one too.
  const LayoutPtr& Layout() const { return _layout; }

  size_t MemberCount() const { return _size; }
  const std::string& MemberName(size_t index) const { return _layout->MemberNames[index]; }
  const TypeInfo& MemberType(size_t index) const { return _layout->MemberTypes[index]; }
  // The member values, in the layout's order.
  std::span<Value> Values() { return {_size <= InlineValues ? _inline.data() : _spilled.data(), _size}; }
  std::span<const Value> Values() const {
    return {_size <= InlineValues ? _inline.data() : _spilled.data(), _size};
  }

  // The first member of that name, or null.
  const Value* Find(std::string_view name) const;
  Value* Find(std::string_view name);
  // Appends a member; returns *this so members can be chained. A layout shared with other objects is
  // copied first, so they keep theirs.
  Object& Add(std::string name, TypeInfo type, Value content);

  // Written in place (with a negative id), as .NET writes value types: structs, enumeration fields,
  // dictionary pairs. Otherwise written once as its own record and referenced.
  bool Inline = false;

 private:
  LayoutPtr _layout;
  // Whether _layout was made by Add or the name constructor (not handed in), so that Add may change it
  // in place while no one else holds it.
  bool _ownsLayout = false;
  // Records of our saves have a handful of members: those live in the object itself, saving an
  // allocation per object; larger ones keep all their values in _spilled.
  static constexpr size_t InlineValues = 6;
  size_t _size = 0;
  std::array<Value, InlineValues> _inline;
  std::vector<Value> _spilled;
};

// A one-dimensional, zero-based array. The element type picks the record: Object -> object[],
// String -> string[], Primitive -> a primitive array, anything else -> an array of that type.
struct Array {
  TypeInfo ElementType;
  std::vector<Value> Items;
};

ObjectPtr MakeObject(std::string className, std::string libraryName = {});
ObjectPtr MakeObject(LayoutPtr layout, std::vector<Value> values);
ArrayPtr MakeArray(TypeInfo elementType, std::vector<Value> items = {});
// An enumeration value: an object of the enumeration's class with one Int32 member "value__".
ObjectPtr MakeEnum(std::string className, std::string libraryName, int32_t value, bool inlineValue = false);

// The primitive type a value holds, or none for null, strings, objects and arrays. Inline: the writer
// asks it of every value.
inline std::optional<PrimitiveType> PrimitiveTypeOf(const Value& value) {
  // Indexed by the variant's alternative; 0 for null, strings, objects and arrays.
  static constexpr uint8_t ByIndex[] = {0,
                                        static_cast<uint8_t>(PrimitiveType::Boolean),
                                        static_cast<uint8_t>(PrimitiveType::Byte),
                                        static_cast<uint8_t>(PrimitiveType::SByte),
                                        static_cast<uint8_t>(PrimitiveType::Int16),
                                        static_cast<uint8_t>(PrimitiveType::UInt16),
                                        static_cast<uint8_t>(PrimitiveType::Int32),
                                        static_cast<uint8_t>(PrimitiveType::UInt32),
                                        static_cast<uint8_t>(PrimitiveType::Int64),
                                        static_cast<uint8_t>(PrimitiveType::UInt64),
                                        static_cast<uint8_t>(PrimitiveType::Single),
                                        static_cast<uint8_t>(PrimitiveType::Double),
                                        static_cast<uint8_t>(PrimitiveType::Char),
                                        static_cast<uint8_t>(PrimitiveType::Decimal),
                                        static_cast<uint8_t>(PrimitiveType::DateTime),
                                        static_cast<uint8_t>(PrimitiveType::TimeSpan),
                                        0,
                                        0,
                                        0};
  static_assert(std::size(ByIndex) == std::variant_size_v<Value>);
  static_assert(std::is_same_v<std::variant_alternative_t<15, Value>, TimeSpan>);
  static_assert(std::is_same_v<std::variant_alternative_t<16, Value>, std::string>);
  if (value.index() >= std::size(ByIndex)) return std::nullopt;  // valueless after a failed assignment
  uint8_t code = ByIndex[value.index()];
  if (code == 0) return std::nullopt;
  return static_cast<PrimitiveType>(code);
}

// Null, or a null object or array pointer.
inline bool IsNull(const Value& value) {
  if (std::holds_alternative<std::monostate>(value)) return true;
  if (const auto* object = std::get_if<ObjectPtr>(&value)) return *object == nullptr;
  if (const auto* array = std::get_if<ArrayPtr>(&value)) return *array == nullptr;
  return false;
}

// A valid primitive type code of the format (1..16 without 4).
bool IsPrimitiveType(uint8_t code);

// "System.Collections.Generic.List`1[[System.Int32, mscorlib, ...]]" -> "System.Collections.Generic.List`1".
std::string_view GenericDefinitionName(std::string_view className);
// The type names of the generic arguments, without their assemblies: {"System.Int32"} for the list above.
// Empty for a name without arguments or with malformed brackets.
std::vector<std::string> GenericArgumentNames(std::string_view className);

}  // namespace Codec::Nrbf
