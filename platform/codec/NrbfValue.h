#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

struct Object;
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

struct Member {
  std::string Name;
  TypeInfo Type;
  Value Content;
};

// A class instance: full type name ("Outer+Inner" for nested classes, generic arguments in brackets),
// the assembly it lives in, and its members in stream order.
struct Object {
  std::string ClassName;
  // Empty for system classes (mscorlib), which the stream writes without a library.
  std::string LibraryName;
  std::vector<Member> Members;
  // Written in place (with a negative id), as .NET writes value types: structs, enumeration fields,
  // dictionary pairs. Otherwise written once as its own record and referenced.
  bool Inline = false;

  // The first member of that name, or null.
  const Value* Find(std::string_view name) const;
  Value* Find(std::string_view name);
  // Appends a member; returns *this so members can be chained.
  Object& Add(std::string name, TypeInfo type, Value content);
};

// A one-dimensional, zero-based array. The element type picks the record: Object -> object[],
// String -> string[], Primitive -> a primitive array, anything else -> an array of that type.
struct Array {
  TypeInfo ElementType;
  std::vector<Value> Items;
};

ObjectPtr MakeObject(std::string className, std::string libraryName = {});
ArrayPtr MakeArray(TypeInfo elementType, std::vector<Value> items = {});
// An enumeration value: an object of the enumeration's class with one Int32 member "value__".
ObjectPtr MakeEnum(std::string className, std::string libraryName, int32_t value, bool inlineValue = false);

// The primitive type a value holds, or none for null, strings, objects and arrays.
std::optional<PrimitiveType> PrimitiveTypeOf(const Value& value);
bool IsNull(const Value& value);
// A valid primitive type code of the format (1..16 without 4).
bool IsPrimitiveType(uint8_t code);

// "System.Collections.Generic.List`1[[System.Int32, mscorlib, ...]]" -> "System.Collections.Generic.List`1".
std::string_view GenericDefinitionName(std::string_view className);
// The type names of the generic arguments, without their assemblies: {"System.Int32"} for the list above.
// Empty for a name without arguments or with malformed brackets.
std::vector<std::string> GenericArgumentNames(std::string_view className);

}  // namespace Codec::Nrbf
