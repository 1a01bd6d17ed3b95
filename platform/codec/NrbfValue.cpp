/*
 * Builds the nodes of the value tree and takes generic type names apart. An object pairs a layout,
 * possibly shared, with its own values, which sit in _inline up to InlineValues members and all in
 * _spilled beyond that. Values() chooses between the two by _size alone, so the constructors and
 * Add must keep _size, the storage and the layout in step. Layouts are copied only when Add must
 * change one it may not touch.
 */
#include "platform/codec/NrbfValue.h"

#include <algorithm>
#include <stdexcept>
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

// A default TypeInfo already has the kind Object.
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

// Fields the kind does not use are ignored, so leftover names or primitive types in them cannot
// make two types differ.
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

// The layout starts without members and is owned, so Add can extend it in place.
Object::Object(std::string className, std::string libraryName)
    : _layout(std::make_shared<ClassLayout>(ClassLayout{std::move(className), std::move(libraryName), {}, {}})),
      _ownsLayout(true) {}

Object::Object(LayoutPtr layout) : _layout(std::move(layout)) {
  if (_layout == nullptr) throw std::invalid_argument("NRBF object needs a layout");
  if (_layout->MemberNames.size() != _layout->MemberTypes.size()) {
    throw std::invalid_argument("NRBF layout of " + _layout->ClassName + " has not one type per member name");
  }
  _size = _layout->MemberNames.size();
  // Resizing fills _spilled with nulls; _inline is null from its own initialisation.
  if (_size > InlineValues) _spilled.resize(_size);
}

// The delegated constructor checks the layout and sets _size before the values are counted against
// it.
Object::Object(LayoutPtr layout, std::vector<Value> values) : Object(std::move(layout)) {
  if (values.size() != _size) {
    throw std::invalid_argument("NRBF object of " + _layout->ClassName + " needs one value per member");
  }
  if (_size > InlineValues) {
    _spilled = std::move(values);
  } else {
    std::move(values.begin(), values.end(), _inline.begin());
  }
}

const Value* Object::Find(std::string_view name) const {
  const std::vector<std::string>& names = _layout->MemberNames;
  for (size_t i = 0; i < _size; ++i) {
    // The pointer leads into the object's own storage, so a later Add can invalidate it by moving
    // the values to _spilled or regrowing that vector.
    if (names[i] == name) return &Values()[i];
  }
  return nullptr;
}

Value* Object::Find(std::string_view name) {
  return const_cast<Value*>(static_cast<const Object&>(*this).Find(name));
}

Object& Object::Add(std::string name, TypeInfo type, Value content) {
  // Objects built member by member own their layout; one that others may see is copied first.
  if (!_ownsLayout || _layout.use_count() != 1) {
    _layout = std::make_shared<ClassLayout>(*_layout);
    _ownsLayout = true;
  }
  // Made here as a non-const ClassLayout and seen by no one else: changing it is safe.
  auto& layout = const_cast<ClassLayout&>(*_layout);
  layout.MemberNames.push_back(std::move(name));
  layout.MemberTypes.push_back(std::move(type));
  if (_size < InlineValues) {
    _inline[_size] = std::move(content);
  } else {
    // The seventh member moves the first six over, since the values must be contiguous for
    // Values(). The exchange leaves nulls behind, so _inline keeps no object or array alive.
    if (_size == InlineValues) {
      _spilled.reserve(2 * InlineValues);
      for (Value& value : _inline) _spilled.push_back(std::exchange(value, std::monostate{}));
    }
    _spilled.push_back(std::move(content));
  }
  // Raised last: until here _size is the new member's index and tells which storage is in use.
  ++_size;
  return *this;
}

ObjectPtr MakeObject(std::string className, std::string libraryName) {
  return std::make_shared<Object>(std::move(className), std::move(libraryName));
}

ObjectPtr MakeObject(LayoutPtr layout, std::vector<Value> values) {
  return std::make_shared<Object>(std::move(layout), std::move(values));
}

// Items are not checked against the element type here; the writer throws on a mismatch when it
// writes the array.
ArrayPtr MakeArray(TypeInfo elementType, std::vector<Value> items) {
  auto array = std::make_shared<Array>();
  array->ElementType = std::move(elementType);
  array->Items = std::move(items);
  return array;
}

ObjectPtr MakeEnum(std::string className, std::string libraryName, int32_t value, bool inlineValue) {
  ObjectPtr object = MakeObject(std::move(className), std::move(libraryName));
  // The int32_t argument selects the variant's Int32 alternative, which must match the declared
  // type for the writer to accept it.
  object->Add("value__", TypeInfo::OfPrimitive(PrimitiveType::Int32), value);
  object->Inline = inlineValue;
  return object;
}

bool IsPrimitiveType(uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

// Without a '[' the whole name is returned. The result views the caller's text and must not
// outlive it.
std::string_view GenericDefinitionName(std::string_view className) { return className.substr(0, className.find('[')); }

std::vector<std::string> GenericArgumentNames(std::string_view className) {
  size_t pos = className.find('[');
  // Arguments open with "[[", so an array name such as "System.Int32[]" has none.
  if (pos == std::string_view::npos || pos + 1 >= className.size() || className[pos + 1] != '[') return {};
  std::vector<std::string> names;
  ++pos;  // at the '[' opening the first argument
  while (true) {
    if (pos >= className.size() || className[pos] != '[') return {};
    ++pos;
    // The argument's type name runs to the first comma outside brackets; its assembly to the closing ']'.
    size_t start = pos;
    size_t nameEnd = std::string_view::npos;
    // Depth keeps nested arguments whole: in "[[A, x],[L[[B, y]], z]]" the comma after B is at
    // depth 2 and is skipped, giving "A" and "L[[B, y]]".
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
    // The text ended inside an argument: names already found are dropped too.
    if (pos >= className.size()) return {};
    // No assembly was given, so the name runs up to the closing bracket.
    if (nameEnd == std::string_view::npos) nameEnd = pos;
    names.emplace_back(className.substr(start, nameEnd - start));
    ++pos;  // past the argument's ']'
    // The next argument's '[' must follow the comma directly; a space there makes the result
    // empty.
    if (pos < className.size() && className[pos] == ',') {
      ++pos;
      continue;
    }
    // Text after this bracket, such as an array suffix, is not examined.
    if (pos < className.size() && className[pos] == ']') return names;
    return {};
  }
}

}  // namespace Codec::Nrbf
