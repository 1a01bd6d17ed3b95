/*
 * Turns value graphs into text that tests can compare, and builds the graphs they write. TableText
 * goes from the root through Data to the Hashtable, and Show renders each key and value, calling
 * ShowObject for nested objects, which calls Show again. Entries and members are sorted when
 * printed, so their order in the stream doesn't affect a comparison, while the order in arrays and
 * lists does. Going the other way, MakeStorage wraps a Hashtable made of parallel Keys and Values
 * arrays. The walk doesn't remember visited objects, so a graph must be free of cycles.
 */
#pragma once
// Shared by the MS-NRBF tests: the canonical table text (the same form the Mono oracle in mono/ prints),
// builders for the save table's graph, and file helpers.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/codec/NrbfValue.h"

namespace NrbfTest {

using namespace Codec::Nrbf;

// Type and library names are written into the streams and compared as plain text, so even a
// changed space in these constants breaks the golden tests.
inline const std::string GameLibrary = "GameData, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline const std::string Corlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline const std::string ProfileStorage = "Game.Managers.SaveManager.PlayerPrefsManager.PlayerPrefsSaveStorage";

// GAME_SOURCE_DIR has to be defined by the build; it lets the tests run from any working
// directory.
inline std::string DataPath(const std::string& name) {
  return std::string(GAME_SOURCE_DIR) + "/tests/platform/codec/data/" + name;
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Throwing names the file that is missing. Empty data would instead surface later as a puzzling
  // reader error or mismatch.
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const std::string& path) {
  std::vector<uint8_t> bytes = ReadFile(path);
  return {bytes.begin(), bytes.end()};
}

// The file is closed when the function returns, so a program started afterwards sees all of it.
inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// --- canonical text ---

inline std::string PrimitiveLabel(PrimitiveType type) {
  // There is no default label, so a compiler can warn when a new primitive type is added without a
  // label. The "?" covers values outside the enumeration.
  switch (type) {
    case PrimitiveType::Boolean: return "bool";
    case PrimitiveType::Byte: return "byte";
    case PrimitiveType::Char: return "char";
    case PrimitiveType::Decimal: return "decimal";
    case PrimitiveType::Double: return "double";
    case PrimitiveType::Int16: return "short";
    case PrimitiveType::Int32: return "int";
    case PrimitiveType::Int64: return "long";
    case PrimitiveType::SByte: return "sbyte";
    case PrimitiveType::Single: return "float";
    case PrimitiveType::TimeSpan: return "timespan";
    case PrimitiveType::DateTime: return "datetime";
    case PrimitiveType::UInt16: return "ushort";
    case PrimitiveType::UInt32: return "uint";
    case PrimitiveType::UInt64: return "ulong";
  }
  return "?";
}

inline std::string NameLabel(const std::string& name) {
  // Removes one pair of brackets and calls itself, so System.Int32[][] becomes int[][]. The size
  // check keeps a bare "[]" from turning into an empty name.
  if (name.size() > 2 && name.ends_with("[]")) return NameLabel(name.substr(0, name.size() - 2)) + "[]";
  static const std::pair<const char*, const char*> Short[] = {
      {"System.Boolean", "bool"},    {"System.Byte", "byte"},         {"System.SByte", "sbyte"},
      {"System.Int16", "short"},     {"System.UInt16", "ushort"},     {"System.Int32", "int"},
      {"System.UInt32", "uint"},     {"System.Int64", "long"},        {"System.UInt64", "ulong"},
      {"System.Single", "float"},    {"System.Double", "double"},     {"System.Char", "char"},
      {"System.Decimal", "decimal"}, {"System.DateTime", "datetime"}, {"System.TimeSpan", "timespan"},
      {"System.String", "string"},   {"System.Object", "object"},     {"System.Collections.Hashtable", "hashtable"}};
  for (const auto& [full, label] : Short) {
    if (name == full) return label;
  }
  std::string_view definition = GenericDefinitionName(name);
  // Generic arguments go through NameLabel again, so a list of lists is shortened at each level.
  // The count checks below guard the indexing; a name that fits neither form is returned
  // unchanged.
  std::vector<std::string> arguments = GenericArgumentNames(name);
  if (definition == "System.Collections.Generic.List`1" && arguments.size() == 1) {
    return "list<" + NameLabel(arguments[0]) + ">";
  }
  if (definition == "System.Collections.Generic.Dictionary`2" && arguments.size() == 2) {
    return "dict<" + NameLabel(arguments[0]) + "," + NameLabel(arguments[1]) + ">";
  }
  return name;
}

inline std::string TypeLabel(const TypeInfo& type) {
  switch (type.Kind) {
    case BinaryType::Primitive: return PrimitiveLabel(type.Primitive);
    case BinaryType::String: return "string";
    case BinaryType::Object: return "object";
    case BinaryType::ObjectArray: return "object[]";
    case BinaryType::StringArray: return "string[]";
    case BinaryType::PrimitiveArray: return PrimitiveLabel(type.Primitive) + "[]";
    // Class types are the ones left here, and their label comes from the class name.
    default: return NameLabel(type.ClassName);
  }
}

inline std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // Where char is signed, the byte 0xD1 is negative and would pass the test for control
    // characters below.
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", u);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Show(const Value& value);

// Takes the entries by value so that it can sort its own copy. The order is that of the rendered
// text, not of the numbers: "int:10" comes before "int:2". Whatever produces the text to compare
// with must sort the same way.
inline std::string Pairs(std::vector<std::pair<std::string, std::string>> entries, const char* separator) {
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += separator;
    out += entries[i].first + "=" + entries[i].second;
  }
  return out;
}

// A missing member, a value that is not an array and a null array all count as empty. The static
// vector gives those cases something to refer to after the return.
inline const std::vector<Value>& ItemsOf(const Value* value) {
  static const std::vector<Value> None;
  if (value == nullptr) return None;
  const auto* array = std::get_if<ArrayPtr>(value);
  if (array == nullptr || *array == nullptr) return None;
  return (*array)->Items;
}

inline std::vector<std::pair<std::string, std::string>> HashtableEntries(const Object& table) {
  const std::vector<Value>& keys = ItemsOf(table.Find("Keys"));
  const std::vector<Value>& values = ItemsOf(table.Find("Values"));
  // Key i belongs to value i, so arrays of different length would pair entries wrongly or read
  // past the end.
  if (keys.size() != values.size()) throw std::runtime_error("Keys and Values differ in length");
  std::vector<std::pair<std::string, std::string>> entries;
  for (size_t i = 0; i < keys.size(); ++i) entries.emplace_back(Show(keys[i]), Show(values[i]));
  return entries;
}

// Collections are printed by content alone. Version, HashSize, the comparer and spare capacity are
// left out, so tables that differ in nothing else give the same text.
inline std::string ShowObject(const Object& object) {
  std::string_view definition = GenericDefinitionName(object.ClassName());
  if (object.ClassName() == "System.Collections.Hashtable")
    return "hashtable{" + Pairs(HashtableEntries(object), ",") + "}";
  if (definition == "System.Collections.Generic.List`1") {
    const std::vector<Value>& items = ItemsOf(object.Find("_items"));
    const Value* size = object.Find("_size");
    size_t count = size ? static_cast<size_t>(std::get<int32_t>(*size)) : 0;
    std::string out = NameLabel(object.ClassName()) + "[";
    // Stops at _size, so a list of 3 and 7 with capacity 4 prints two items and not the two spare
    // zeros. The second bound protects against a _size larger than the array, and against a
    // negative one, which the cast turns into a huge count.
    for (size_t i = 0; i < count && i < items.size(); ++i) out += (i > 0 ? "," : "") + Show(items[i]);
    return out + "]";
  }
  if (definition == "System.Collections.Generic.Dictionary`2") {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const Value& pair : ItemsOf(object.Find("KeyValuePairs"))) {
      // Each pair must be an object with both members; unlike a missing array, a missing key or
      // value is not tolerated.
      const Object& kv = *std::get<ObjectPtr>(pair);
      entries.emplace_back(Show(*kv.Find("key")), Show(*kv.Find("value")));
    }
    return NameLabel(object.ClassName()) + "{" + Pairs(entries, ",") + "}";
  }
  // An enumeration is recognised by its shape, a single member named value__, since its class name
  // says nothing about it.
  if (object.MemberCount() == 1 && object.MemberName(0) == "value__") {
    std::string number = Show(object.Values()[0]);
    // Drops the type in front of the number, so "int:7" becomes "enum:Game.E:7". If there is no
    // colon, as with "null", find gives npos, adding 1 wraps to 0 and the whole text is kept.
    return "enum:" + object.ClassName() + ":" + number.substr(number.find(':') + 1);
  }
  std::vector<std::pair<std::string, std::string>> members;
  for (size_t i = 0; i < object.MemberCount(); ++i) {
    members.emplace_back(object.MemberName(i), Show(object.Values()[i]));
  }
  return "obj:" + object.ClassName() + "{" + Pairs(members, ",") + "}";
}

inline std::string Show(const Value& value) {
  // Nulls are dealt with first because the object and array branches below dereference their
  // pointers.
  if (IsNull(value)) return "null";
  char buffer[64];
  if (const auto* v = std::get_if<bool>(&value)) return *v ? "bool:true" : "bool:false";
  if (const auto* v = std::get_if<uint8_t>(&value)) return "byte:" + std::to_string(*v);
  if (const auto* v = std::get_if<int8_t>(&value)) return "sbyte:" + std::to_string(*v);
  if (const auto* v = std::get_if<int16_t>(&value)) return "short:" + std::to_string(*v);
  if (const auto* v = std::get_if<uint16_t>(&value)) return "ushort:" + std::to_string(*v);
  if (const auto* v = std::get_if<int32_t>(&value)) return "int:" + std::to_string(*v);
  if (const auto* v = std::get_if<uint32_t>(&value)) return "uint:" + std::to_string(*v);
  if (const auto* v = std::get_if<int64_t>(&value)) return "long:" + std::to_string(*v);
  if (const auto* v = std::get_if<uint64_t>(&value)) return "ulong:" + std::to_string(*v);
  if (const auto* v = std::get_if<float>(&value)) {
    uint32_t bits;
    // Prints the bits and not a decimal number, so nothing depends on how two programs round:
    // 80.0f gives float:42a00000. It also keeps 0.0 apart from -0.0.
    std::memcpy(&bits, v, 4);
    std::snprintf(buffer, sizeof buffer, "float:%08" PRIx32, bits);
    return buffer;
  }
  if (const auto* v = std::get_if<double>(&value)) {
    uint64_t bits;
    std::memcpy(&bits, v, 8);
    std::snprintf(buffer, sizeof buffer, "double:%016" PRIx64, bits);
    return buffer;
  }
  // The code point is printed as a number, so 0xE9 gives char:233.
  if (const auto* v = std::get_if<Char>(&value)) return "char:" + std::to_string(static_cast<uint32_t>(v->CodePoint));
  if (const auto* v = std::get_if<Decimal>(&value)) return "decimal:" + v->Text;
  if (const auto* v = std::get_if<DateTime>(&value)) return "datetime:" + std::to_string(v->Raw);
  if (const auto* v = std::get_if<TimeSpan>(&value)) return "timespan:" + std::to_string(v->Ticks);
  if (const auto* v = std::get_if<std::string>(&value)) return "string:" + Quote(*v);
  if (const auto* v = std::get_if<ObjectPtr>(&value)) return ShowObject(**v);
  // Array is what remains after the checks above; another alternative would make std::get throw.
  const Array& array = *std::get<ArrayPtr>(value);
  // The element type is part of the text, so an object[] holding integers doesn't compare equal to
  // an int[].
  std::string out = "array<" + TypeLabel(array.ElementType) + ">[";
  for (size_t i = 0; i < array.Items.size(); ++i) out += (i > 0 ? "," : "") + Show(array.Items[i]);
  return out + "]";
}

// "#root <class>" and the table's entries, one line each, sorted: what the Mono oracle prints.
inline std::string TableText(const Value& root) {
  // The root must be an object with a Data member that holds the Hashtable. A wrong type throws,
  // but a missing Data is not checked for.
  const Object& storage = *std::get<ObjectPtr>(root);
  const Object& table = *std::get<ObjectPtr>(*storage.Find("Data"));
  std::string out = "#root " + storage.ClassName() + "\n";
  auto entries = HashtableEntries(table);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [key, shown] : entries) out += key + "=" + shown + "\n";
  return out;
}

// --- building the save table's graph ---

// Mono's bucket counts for a Hashtable of `count` entries (load factor 0.72).
inline int32_t HashtableSize(size_t count) {
  static const int32_t Sizes[] = {3, 7, 17, 37, 89, 197, 431, 919, 1931, 4049, 8419, 17519};
  for (int32_t size : Sizes) {
    // The cast rounds the limit down. Size 17 takes 12 entries, from 12.24, and a 13th moves on to
    // 37.
    if (count <= static_cast<size_t>(size * 0.72)) return size;
  }
  // Above 12,613 entries the table has no further size, so the result stays at the last one.
  return 17519;
}

inline ObjectPtr MakeHashtable(const std::vector<std::pair<std::string, Value>>& entries, int32_t version,
                               int32_t hashSize) {
  ArrayPtr keys = MakeArray(TypeInfo::OfObject());
  ArrayPtr values = MakeArray(TypeInfo::OfObject());
  for (const auto& [key, value] : entries) {
    keys->Items.emplace_back(key);
    // Keys and values are appended in the same step, which keeps their positions matched.
    values->Items.push_back(value);
  }
  ObjectPtr table = MakeObject("System.Collections.Hashtable");
  // The order of these calls is the order of the members in the stream, so it can't be changed
  // without breaking the byte comparisons. Comparer and HashCodeProvider are null but still carry
  // their interface as declared type.
  table->Add("LoadFactor", TypeInfo::OfPrimitive(PrimitiveType::Single), 0.72f)
      .Add("Version", TypeInfo::OfPrimitive(PrimitiveType::Int32), version)
      .Add("Comparer", TypeInfo::OfSystemClass("System.Collections.IComparer"), {})
      .Add("HashCodeProvider", TypeInfo::OfSystemClass("System.Collections.IHashCodeProvider"), {})
      .Add("HashSize", TypeInfo::OfPrimitive(PrimitiveType::Int32), hashSize)
      .Add("Keys", TypeInfo::OfObjectArray(), keys)
      .Add("Values", TypeInfo::OfObjectArray(), values);
  return table;
}

// Version and size are given by the caller because they depend on the table's history and can't be
// worked out from its entries: the profile sample has 7 entries at version 9.
inline ObjectPtr MakeStorage(const std::vector<std::pair<std::string, Value>>& entries, int32_t version,
                             int32_t hashSize) {
  ObjectPtr root = MakeObject(ProfileStorage, GameLibrary);
  root->Add("Data", TypeInfo::OfSystemClass("System.Collections.Hashtable"), MakeHashtable(entries, version, hashSize));
  return root;
}

// A table whose entries were only ever added, as a program fills one.
inline ObjectPtr MakeStorage(const std::vector<std::pair<std::string, Value>>& entries) {
  // One version step per added entry: three entries give version 3 and size 7, since size 3 takes
  // only two.
  return MakeStorage(entries, static_cast<int32_t>(entries.size()), HashtableSize(entries.size()));
}

inline std::string CorlibType(const std::string& name) { return "[" + name + ", " + Corlib + "]"; }

// The capacity must be at least the number of items. With less, the array would be cut short while
// _size still gave the full count.
inline ObjectPtr MakeIntList(const std::vector<int32_t>& items, size_t capacity, int32_t version) {
  ArrayPtr backing = MakeArray(TypeInfo::OfPrimitive(PrimitiveType::Int32));
  // Spare slots are filled with 0, as an array of integers can't hold nulls. They do go into the
  // stream, so the capacity changes the bytes.
  for (size_t i = 0; i < capacity; ++i) backing->Items.emplace_back(i < items.size() ? items[i] : 0);
  ObjectPtr list = MakeObject("System.Collections.Generic.List`1[" + CorlibType("System.Int32") + "]");
  list->Add("_items", TypeInfo::OfPrimitiveArray(PrimitiveType::Int32), backing)
      .Add("_size", TypeInfo::OfPrimitive(PrimitiveType::Int32), static_cast<int32_t>(items.size()))
      .Add("_version", TypeInfo::OfPrimitive(PrimitiveType::Int32), version);
  return list;
}

}  // namespace NrbfTest
