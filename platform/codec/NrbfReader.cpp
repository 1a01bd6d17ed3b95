#include "platform/codec/NrbfReader.h"

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/codec/NrbfRecordType.h"
#include "platform/codec/NrbfText.h"

namespace Codec::Nrbf {

static_assert(std::endian::native == std::endian::little, "the stream is little-endian; add byte swapping");

namespace {

// Names, member types and library of a full class record, reused by later ClassWithId records.
struct ClassLayout {
  std::string ClassName;
  std::string LibraryName;
  std::vector<std::string> Names;
  std::vector<TypeInfo> Types;
};

// A reference seen while reading, resolved once the whole stream is known.
struct Fixup {
  Value* Slot;
  int32_t Id;
  const TypeInfo* Declared;
  size_t Offset;
};

size_t FixedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal: return 1;  // variable; at least one byte
  }
  return 1;
}

class StreamReader {
 public:
  StreamReader(std::span<const uint8_t> bytes, const ReadLimits& limits)
      : _bytes(bytes), _limits(limits), _valuesLeft(limits.MaxValues), _textLeft(limits.MaxTextBytes) {}

  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;

  // Objects the result does not hold may still reference each other in cycles: empty them so
  // nothing is kept alive (on failure, that is every object read).
  ~StreamReader() {
    for (const ObjectPtr& object : _createdObjects) {
      if (!_kept.contains(object.get())) object->Members.clear();
    }
    for (const ArrayPtr& array : _createdArrays) {
      if (!_kept.contains(array.get())) array->Items.clear();
    }
  }

  Value ReadStream() {
    if (_bytes.size() > _limits.MaxInputBytes) {
      Fail("stream of " + std::to_string(_bytes.size()) + " bytes is over the limit");
    }
    int32_t rootId = ReadHeader();
    for (bool done = false; !done;) {
      RecordType type = NextRecord();
      switch (type) {
        case RecordType::MessageEnd: done = true; break;
        case RecordType::BinaryLibrary: ReadLibrary(); break;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: ReadClass(type, 1); break;
        case RecordType::BinaryObjectString: ReadStringRecord(); break;
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: ReadArray(type); break;
        default: Fail("record type " + std::to_string(static_cast<int>(type)) + " cannot stand at the top level");
      }
    }
    ResolveReferences();
    auto root = _objects.find(rootId);
    if (root == _objects.end()) FailGraph("the root object " + std::to_string(rootId) + " is not in the stream");
    // A graph's root is a class instance or an array; a bare string is no table.
    if (std::holds_alternative<std::string>(root->second)) FailGraph("the root object is a string");
    Walk(root->second, 0);
    return root->second;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { FailAt(what, _pos); }
  [[noreturn]] static void FailAt(const std::string& what, size_t offset) {
    throw FormatError("NRBF: " + what + " (at byte " + std::to_string(offset) + ")");
  }
  // Faults of the graph as a whole have no one place in the stream.
  [[noreturn]] static void FailGraph(const std::string& what) { throw FormatError("NRBF: " + what); }

  // --- bytes ---

  size_t Remaining() const { return _bytes.size() - _pos; }

  void Need(size_t count) const {
    if (count > Remaining()) {
      Fail("stream ends early: " + std::to_string(count) + " more bytes needed, " + std::to_string(Remaining()) +
           " left");
    }
  }

  template <typename T>
  T Raw() {
    Need(sizeof(T));
    T value;
    std::memcpy(&value, _bytes.data() + _pos, sizeof(T));
    _pos += sizeof(T);
    return value;
  }

  uint8_t U8() { return Raw<uint8_t>(); }
  int32_t I32() { return Raw<int32_t>(); }

  void ChargeText(size_t bytes) {
    if (bytes > _textLeft) Fail("more text than the limit of " + std::to_string(_limits.MaxTextBytes) + " bytes");
    _textLeft -= bytes;
  }

  std::string Copy(const std::string& text) {
    ChargeText(text.size());
    return text;
  }

  TypeInfo Copy(const TypeInfo& type) {
    ChargeText(type.ClassName.size() + type.LibraryName.size());
    return type;
  }

  void CountValues(size_t count) {
    if (count > _valuesLeft) {
      Fail("more members and elements than the limit of " + std::to_string(_limits.MaxValues));
    }
    _valuesLeft -= count;
  }

  // A length-prefixed UTF-8 string.
  std::string Text(const char* what) {
    uint64_t length = 0;
    for (int i = 0;; ++i) {
      if (i == 5) Fail(std::string("length prefix of a ") + what + " is longer than 5 bytes");
      uint8_t byte = U8();
      length |= static_cast<uint64_t>(byte & 0x7F) << (7 * i);
      if ((byte & 0x80) == 0) break;
    }
    if (length > static_cast<uint64_t>(INT32_MAX)) Fail(std::string(what) + " length is over 2^31-1");
    Need(static_cast<size_t>(length));
    std::string text(reinterpret_cast<const char*>(_bytes.data() + _pos), static_cast<size_t>(length));
    if (!IsValidUtf8(text)) Fail(std::string(what) + " is not valid UTF-8");
    ChargeText(text.size());
    _pos += text.size();
    return text;
  }

  PrimitiveType ReadPrimitiveType() {
    uint8_t code = U8();
    if (!IsPrimitiveType(code)) Fail("invalid primitive type " + std::to_string(code));
    return static_cast<PrimitiveType>(code);
  }

  Value ReadPrimitive(PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Boolean: return U8() != 0;
      case PrimitiveType::Byte: return Raw<uint8_t>();
      case PrimitiveType::SByte: return Raw<int8_t>();
      case PrimitiveType::Int16: return Raw<int16_t>();
      case PrimitiveType::UInt16: return Raw<uint16_t>();
      case PrimitiveType::Int32: return Raw<int32_t>();
      case PrimitiveType::UInt32: return Raw<uint32_t>();
      case PrimitiveType::Int64: return Raw<int64_t>();
      case PrimitiveType::UInt64: return Raw<uint64_t>();
      case PrimitiveType::Single: return Raw<float>();
      case PrimitiveType::Double: return Raw<double>();
      case PrimitiveType::TimeSpan: return TimeSpan{Raw<int64_t>()};
      case PrimitiveType::DateTime: return DateTime{Raw<uint64_t>()};
      case PrimitiveType::Char: {
        Need(1);
        size_t length = Utf8SequenceLength(_bytes[_pos]);
        if (length == 0) Fail("char is not valid UTF-8");
        Need(length);
        std::optional<char32_t> codePoint =
            DecodeUtf8Char({reinterpret_cast<const char*>(_bytes.data() + _pos), length});
        if (!codePoint) Fail("char is not valid UTF-8");
        _pos += length;
        return Char{*codePoint};
      }
      case PrimitiveType::Decimal: {
        std::string text = Text("decimal");
        if (!IsDecimalText(text)) Fail("decimal text '" + text + "' is not a number");
        return Decimal{std::move(text)};
      }
    }
    Fail("invalid primitive type");
  }

  // --- records ---

  RecordType NextRecord() {
    if (++_records > _limits.MaxRecords) Fail("more records than the limit of " + std::to_string(_limits.MaxRecords));
    uint8_t code = U8();
    if (code == 2 || code == 3) {
      Fail("class records without member types (type " + std::to_string(code) + ") are not supported");
    }
    if (code == 21 || code == 22) Fail("remoting method records (type " + std::to_string(code) + ") are not supported");
    if (code > static_cast<uint8_t>(RecordType::ArraySingleString)) Fail("unknown record type " + std::to_string(code));
    if (code == 0) Fail("a second stream header");
    return static_cast<RecordType>(code);
  }

  int32_t ReadHeader() {
    if (_bytes.size() < 17) Fail("stream shorter than its header");
    if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) Fail("stream does not start with a header");
    int32_t rootId = I32();
    I32();  // header id: unused by object graphs
    int32_t major = I32();
    int32_t minor = I32();
    if (major != 1 || minor != 0) {
      Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }
    if (rootId <= 0) Fail("root id " + std::to_string(rootId) + " names no object");
    return rootId;
  }

  void ReadLibrary() {
    int32_t id = I32();
    std::string name = Text("library name");
    if (name.empty()) Fail("library " + std::to_string(id) + " has an empty name");
    if (!_libraries.emplace(id, std::move(name)).second) Fail("library id " + std::to_string(id) + " is used twice");
  }

  const std::string& LibraryName(int32_t id) {
    auto found = _libraries.find(id);
    if (found == _libraries.end()) Fail("library " + std::to_string(id) + " is named before it is defined");
    return found->second;
  }

  void RegisterId(int32_t id) {
    if (id == 0) Fail("object id 0");
    if (!_ids.insert(id).second) Fail("object id " + std::to_string(id) + " is used twice");
  }

  // Binary types first, then the additional infos of those that have one.
  std::vector<TypeInfo> ReadTypeInfos(size_t count) {
    Need(count);
    std::vector<TypeInfo> types(count);
    for (TypeInfo& type : types) {
      uint8_t kind = U8();
      if (kind > static_cast<uint8_t>(BinaryType::PrimitiveArray)) Fail("invalid binary type " + std::to_string(kind));
      type.Kind = static_cast<BinaryType>(kind);
    }
    for (TypeInfo& type : types) {
      switch (type.Kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: type.Primitive = ReadPrimitiveType(); break;
        case BinaryType::SystemClass: type.ClassName = Text("class name"); break;
        case BinaryType::Class:
          type.ClassName = Text("class name");
          type.LibraryName = Copy(LibraryName(I32()));
          break;
        default: break;
      }
    }
    return types;
  }

  ObjectPtr ReadClass(RecordType type, int depth) {
    if (depth > _limits.MaxDepth) Fail("records nest deeper than " + std::to_string(_limits.MaxDepth));
    int32_t id = I32();
    std::shared_ptr<const ClassLayout> layout;
    if (type == RecordType::ClassWithId) {
      int32_t metadataId = I32();
      auto found = _layouts.find(metadataId);
      if (found == _layouts.end()) {
        Fail("class metadata " + std::to_string(metadataId) + " is used before a full class record defines it");
      }
      layout = found->second;
      RegisterId(id);
    } else {
      auto full = std::make_shared<ClassLayout>();
      full->ClassName = Text("class name");
      int32_t count = I32();
      if (count < 0) Fail("negative member count");
      if (static_cast<size_t>(count) > _limits.MaxMembersPerClass) {
        Fail("member count " + std::to_string(count) + " is over the limit");
      }
      // Each member takes at least a name length byte and a type byte.
      if (static_cast<size_t>(count) * 2 > Remaining()) Fail("member count is larger than the rest of the stream");
      full->Names.reserve(static_cast<size_t>(count));
      for (int32_t i = 0; i < count; ++i) full->Names.push_back(Text("member name"));
      full->Types = ReadTypeInfos(static_cast<size_t>(count));
      if (type == RecordType::ClassWithMembersAndTypes) full->LibraryName = Copy(LibraryName(I32()));
      RegisterId(id);
      _layouts.emplace(id, full);
      layout = std::move(full);
    }

    size_t count = layout->Names.size();
    CountValues(count);
    auto object = std::make_shared<Object>();
    _createdObjects.push_back(object);
    object->ClassName = Copy(layout->ClassName);
    object->LibraryName = Copy(layout->LibraryName);
    // Reserved up front: fixups keep pointers to the member values.
    object->Members.reserve(count);
    _objects.emplace(id, object);
    for (size_t i = 0; i < count; ++i) {
      object->Members.push_back(Member{Copy(layout->Names[i]), Copy(layout->Types[i]), {}});
      Member& member = object->Members.back();
      if (member.Type.Kind == BinaryType::Primitive) {
        member.Content = ReadPrimitive(member.Type.Primitive);
      } else {
        ReadValueRecord(member.Type, member.Content, depth, false, 1);
      }
    }
    return object;
  }

  std::string ReadStringRecord() {
    int32_t id = I32();
    std::string text = Text("string");
    RegisterId(id);
    _objects.emplace(id, Copy(text));
    return text;
  }

  // Checks a value read in place against the slot's declared type (references are checked when resolved).
  void CheckInPlace(const TypeInfo& declared, const Value& value, size_t offset) const {
    if (IsNull(value)) return;
    switch (declared.Kind) {
      case BinaryType::String:
        if (!std::holds_alternative<std::string>(value)) FailAt("a string slot holds another kind of value", offset);
        return;
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
      case BinaryType::PrimitiveArray: FailAt("an array slot holds a value that is not an array reference", offset);
      default: return;
    }
  }

  // One value where a record is expected: a member slot, or an element of a non-primitive array.
  // Returns how many elements it stands for (null runs stand for several, or none).
  size_t ReadValueRecord(const TypeInfo& declared, Value& slot, int depth, bool inArray, size_t elementsLeft) {
    while (true) {
      size_t start = _pos;
      RecordType type = NextRecord();
      switch (type) {
        case RecordType::BinaryLibrary: ReadLibrary(); continue;
        case RecordType::ObjectNull: slot = std::monostate{}; return 1;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          int64_t count = type == RecordType::ObjectNullMultiple256 ? U8() : I32();
          if (count < 0) Fail("negative null run");
          if (!inArray) {
            if (count != 1) Fail("a null run stands in a member slot");
            slot = std::monostate{};
            return 1;
          }
          if (static_cast<uint64_t>(count) > elementsLeft) Fail("a null run goes past the end of its array");
          return static_cast<size_t>(count);
        }
        case RecordType::MemberReference: {
          int32_t id = I32();
          if (id <= 0) Fail("reference to object id " + std::to_string(id));
          _fixups.push_back(Fixup{&slot, id, &declared, start});
          return 1;
        }
        case RecordType::BinaryObjectString: slot = ReadStringRecord(); break;
        case RecordType::MemberPrimitiveTyped: slot = ReadPrimitive(ReadPrimitiveType()); break;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
          ObjectPtr object = ReadClass(type, depth + 1);
          object->Inline = true;
          slot = std::move(object);
          break;
        }
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: Fail("an array record stands in place of a value");
        default: Fail("record type " + std::to_string(static_cast<int>(type)) + " cannot stand in place of a value");
      }
      CheckInPlace(declared, slot, start);
      return 1;
    }
  }

  void ReadElements(Array& array, size_t length, int depth) {
    // Reserved up front (the length is within the value budget): fixups keep pointers to the elements.
    array.Items.reserve(length);
    if (array.ElementType.Kind == BinaryType::Primitive) {
      for (size_t i = 0; i < length; ++i) array.Items.push_back(ReadPrimitive(array.ElementType.Primitive));
      return;
    }
    for (size_t done = 0; done < length;) {
      array.Items.emplace_back();
      size_t stands = ReadValueRecord(array.ElementType, array.Items.back(), depth, true, length - done);
      if (stands == 0) {
        array.Items.pop_back();
        continue;
      }
      array.Items.resize(array.Items.size() + stands - 1);
      done += stands;
    }
  }

  size_t ReadLength() {
    int32_t length = I32();
    if (length < 0) Fail("negative array length");
    return static_cast<size_t>(length);
  }

  void ReadArray(RecordType type) {
    int32_t id = I32();
    TypeInfo element;
    size_t length = 0;
    switch (type) {
      case RecordType::ArraySingleObject: length = ReadLength(); break;
      case RecordType::ArraySingleString:
        element = TypeInfo::OfString();
        length = ReadLength();
        break;
      case RecordType::ArraySinglePrimitive:
        length = ReadLength();
        element = TypeInfo::OfPrimitive(ReadPrimitiveType());
        break;
      default: {
        uint8_t shape = U8();
        if (shape != 0)
          Fail("only one-dimensional arrays with lower bound 0 are supported (array type " + std::to_string(shape) +
               ")");
        if (I32() != 1) Fail("only arrays of rank 1 are supported");
        length = ReadLength();
        element = ReadTypeInfos(1).front();
        break;
      }
    }
    // Raw primitives must fit in what is left; other elements may be packed as null runs, so the
    // value budget bounds them.
    if (element.Kind == BinaryType::Primitive && length > Remaining() / FixedSize(element.Primitive)) {
      Fail("array of " + std::to_string(length) + " primitives is larger than the rest of the stream");
    }
    CountValues(length);
    RegisterId(id);
    auto array = std::make_shared<Array>();
    _createdArrays.push_back(array);
    array->ElementType = std::move(element);
    _objects.emplace(id, array);
    ReadElements(*array, length, 1);
  }

  // --- references and the graph ---

  void ResolveReferences() {
    for (const Fixup& fixup : _fixups) {
      auto found = _objects.find(fixup.Id);
      if (found == _objects.end()) {
        FailAt("reference to object " + std::to_string(fixup.Id) + ", which the stream does not hold", fixup.Offset);
      }
      const Value& target = found->second;
      const auto* array = std::get_if<ArrayPtr>(&target);
      bool fits = true;
      switch (fixup.Declared->Kind) {
        case BinaryType::String: fits = std::holds_alternative<std::string>(target); break;
        case BinaryType::ObjectArray: fits = array && (*array)->ElementType.Kind != BinaryType::Primitive; break;
        case BinaryType::StringArray: fits = array && (*array)->ElementType.Kind == BinaryType::String; break;
        case BinaryType::PrimitiveArray:
          fits = array && (*array)->ElementType.Kind == BinaryType::Primitive &&
                 (*array)->ElementType.Primitive == fixup.Declared->Primitive;
          break;
        default: break;
      }
      if (!fits)
        FailAt("reference to object " + std::to_string(fixup.Id) + " of another type than declared", fixup.Offset);
      if (const auto* text = std::get_if<std::string>(&target)) ChargeText(text->size());
      *fixup.Slot = target;
    }
  }

  // Every object and array below the root, at most MaxDepth deep and without cycles; what it reaches is kept.
  void Walk(const Value& value, int depth) {
    const void* node = nullptr;
    if (const auto* object = std::get_if<ObjectPtr>(&value)) node = object->get();
    if (const auto* array = std::get_if<ArrayPtr>(&value)) node = array->get();
    if (node == nullptr) return;
    if (depth > _limits.MaxDepth) {
      FailGraph("objects nest deeper than " + std::to_string(_limits.MaxDepth) + " below the root");
    }
    if (_kept.contains(node)) return;
    if (!_walking.insert(node).second) FailGraph("the object graph has a cycle");
    if (const auto* object = std::get_if<ObjectPtr>(&value)) {
      for (const Member& member : (*object)->Members) Walk(member.Content, depth + 1);
    } else {
      for (const Value& item : std::get<ArrayPtr>(value)->Items) Walk(item, depth + 1);
    }
    _walking.erase(node);
    _kept.insert(node);
  }

  std::span<const uint8_t> _bytes;
  const ReadLimits& _limits;
  size_t _pos = 0;
  size_t _records = 0;
  size_t _valuesLeft;
  size_t _textLeft;
  std::unordered_map<int32_t, std::string> _libraries;
  std::unordered_map<int32_t, std::shared_ptr<const ClassLayout>> _layouts;
  std::unordered_set<int32_t> _ids;
  std::unordered_map<int32_t, Value> _objects;
  std::vector<Fixup> _fixups;
  std::vector<ObjectPtr> _createdObjects;
  std::vector<ArrayPtr> _createdArrays;
  std::unordered_set<const void*> _walking;
  std::unordered_set<const void*> _kept;
};

}  // namespace

Value Read(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  StreamReader reader(bytes, limits);
  return reader.ReadStream();
}

}  // namespace Codec::Nrbf
