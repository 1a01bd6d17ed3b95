#include "platform/codec/NrbfValue.h"

#include <utility>

namespace Codec::Nrbf {

TypeInfo TypeInfo::OfPrimitive(PrimitiveType type) {
  TypeInfo info;
  info.Kind = BinaryType::Primitive;
  info.Primitive = type;
  return info;
}

TypeInfo TypeInfo::OfString() {
  TypeInfo info;
  info.Kind = BinaryType::String;
  return info;
}

TypeInfo TypeInfo::OfObject() { return TypeInfo{}; }

TypeInfo TypeInfo::OfSystemClass(std::string className) {
  TypeInfo info;
  info.Kind = BinaryType::SystemClass;
  info.ClassName = std::move(className);
  return info;
}

TypeInfo TypeInfo::OfClass(std::string className, std::string libraryName) {
  TypeInfo info;
  info.Kind = BinaryType::Class;
  info.ClassName = std::move(className);
  info.LibraryName = std::move(libraryName);
  return info;
}

TypeInfo TypeInfo::OfObjectArray() {
  TypeInfo info;
  info.Kind = BinaryType::ObjectArray;
  return info;
}

TypeInfo TypeInfo::OfStringArray() {
  TypeInfo info;
  info.Kind = BinaryType::StringArray;
  return info;
}

TypeInfo TypeInfo::OfPrimitiveArray(PrimitiveType type) {
  TypeInfo info;
  info.Kind = BinaryType::PrimitiveArray;
  info.Primitive = type;
  return info;
}

bool operator==(const TypeInfo& a, const TypeInfo& b) {
  if (a.Kind != b.Kind) return false;
  switch (a.Kind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: return a.Primitive == b.Primitive;
    case BinaryType::SystemClass: return a.ClassName == b.ClassName;
    case BinaryType::Class: return a.ClassName == b.ClassName && a.LibraryName == b.LibraryName;
    default: return true;
  }
}

const Value* Object::Find(std::string_view name) const {
  for (const Member& member : Members) {
    if (member.Name == name) return &member.Content;
  }
  return nullptr;
}

Value* Object::Find(std::string_view name) {
  for (Member& member : Members) {
    if (member.Name == name) return &member.Content;
  }
  return nullptr;
}

Object& Object::Add(std::string name, TypeInfo type, Value content) {
  Members.push_back(Member{std::move(name), std::move(type), std::move(content)});
  return *this;
}

ObjectPtr MakeObject(std::string className, std::string libraryName) {
  auto object = std::make_shared<Object>();
  object->ClassName = std::move(className);
  object->LibraryName = std::move(libraryName);
  return object;
}

ArrayPtr MakeArray(TypeInfo elementType, std::vector<Value> items) {
  auto array = std::make_shared<Array>();
  array->ElementType = std::move(elementType);
  array->Items = std::move(items);
  return array;
}

ObjectPtr MakeEnum(std::string className, std::string libraryName, int32_t value, bool inlineValue) {
  ObjectPtr object = MakeObject(std::move(className), std::move(libraryName));
  object->Add("value__", TypeInfo::OfPrimitive(PrimitiveType::Int32), value);
  object->Inline = inlineValue;
  return object;
}

std::optional<PrimitiveType> PrimitiveTypeOf(const Value& value) {
  struct Visitor {
    std::optional<PrimitiveType> operator()(const std::monostate&) const { return std::nullopt; }
    std::optional<PrimitiveType> operator()(bool) const { return PrimitiveType::Boolean; }
    std::optional<PrimitiveType> operator()(uint8_t) const { return PrimitiveType::Byte; }
    std::optional<PrimitiveType> operator()(int8_t) const { return PrimitiveType::SByte; }
    std::optional<PrimitiveType> operator()(int16_t) const { return PrimitiveType::Int16; }
    std::optional<PrimitiveType> operator()(uint16_t) const { return PrimitiveType::UInt16; }
    std::optional<PrimitiveType> operator()(int32_t) const { return PrimitiveType::Int32; }
    std::optional<PrimitiveType> operator()(uint32_t) const { return PrimitiveType::UInt32; }
    std::optional<PrimitiveType> operator()(int64_t) const { return PrimitiveType::Int64; }
    std::optional<PrimitiveType> operator()(uint64_t) const { return PrimitiveType::UInt64; }
    std::optional<PrimitiveType> operator()(float) const { return PrimitiveType::Single; }
    std::optional<PrimitiveType> operator()(double) const { return PrimitiveType::Double; }
    std::optional<PrimitiveType> operator()(const Char&) const { return PrimitiveType::Char; }
    std::optional<PrimitiveType> operator()(const Decimal&) const { return PrimitiveType::Decimal; }
    std::optional<PrimitiveType> operator()(const DateTime&) const { return PrimitiveType::DateTime; }
    std::optional<PrimitiveType> operator()(const TimeSpan&) const { return PrimitiveType::TimeSpan; }
    std::optional<PrimitiveType> operator()(const std::string&) const { return std::nullopt; }
    std::optional<PrimitiveType> operator()(const ObjectPtr&) const { return std::nullopt; }
    std::optional<PrimitiveType> operator()(const ArrayPtr&) const { return std::nullopt; }
  };
  return std::visit(Visitor{}, value);
}

bool IsNull(const Value& value) {
  if (std::holds_alternative<std::monostate>(value)) return true;
  if (const auto* object = std::get_if<ObjectPtr>(&value)) return *object == nullptr;
  if (const auto* array = std::get_if<ArrayPtr>(&value)) return *array == nullptr;
  return false;
}

bool IsPrimitiveType(uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

std::string_view GenericDefinitionName(std::string_view className) { return className.substr(0, className.find('[')); }

std::vector<std::string> GenericArgumentNames(std::string_view className) {
  size_t pos = className.find('[');
  if (pos == std::string_view::npos || pos + 1 >= className.size() || className[pos + 1] != '[') return {};
  std::vector<std::string> names;
  ++pos;  // at the '[' opening the first argument
  while (true) {
    if (pos >= className.size() || className[pos] != '[') return {};
    ++pos;
    // The argument's type name runs to the first comma outside brackets; its assembly to the closing ']'.
    size_t start = pos;
    size_t nameEnd = std::string_view::npos;
    int depth = 0;
    while (pos < className.size()) {
      char c = className[pos];
      if (c == '[')
        ++depth;
      else if (c == ']') {
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0 && nameEnd == std::string_view::npos) {
        nameEnd = pos;
      }
      ++pos;
    }
    if (pos >= className.size()) return {};
    if (nameEnd == std::string_view::npos) nameEnd = pos;
    names.emplace_back(className.substr(start, nameEnd - start));
    ++pos;  // past the argument's ']'
    if (pos < className.size() && className[pos] == ',') {
      ++pos;
      continue;
    }
    if (pos < className.size() && className[pos] == ']') return names;
    return {};
  }
}

}  // namespace Codec::Nrbf
