#include "platform/codec/NrbfWriter.h"

#include <bit>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/codec/NrbfRecordType.h"
#include "platform/codec/NrbfText.h"

namespace Codec::Nrbf {

static_assert(std::endian::native == std::endian::little, "the stream is little-endian; add byte swapping");

namespace {

// Mono writes the payload of a primitive array (other than byte[]) in writes of this size; the stored
// buffer's padding depends on it.
constexpr size_t PrimitiveArrayChunk = 4096;
// Small writes grow the buffer as single bytes would; anything up to this size is small.
constexpr size_t SmallWrite = 256;
// Inline objects are written in place, so only a cycle among them could nest this deep.
constexpr int MaxInlineDepth = 1000;

std::string Describe(BinaryType kind) {
  switch (kind) {
    case BinaryType::Primitive: return "Primitive";
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass: return "SystemClass";
    case BinaryType::Class: return "Class";
    case BinaryType::ObjectArray: return "ObjectArray";
    case BinaryType::StringArray: return "StringArray";
    case BinaryType::PrimitiveArray: return "PrimitiveArray";
  }
  return "?";
}

class StreamWriter {
 public:
  explicit StreamWriter(GrowableBuffer& buffer) : _out(buffer) {}

  void WriteGraph(const Value& root) {
    const void* rootNode = NodeOf(root);
    if (rootNode == nullptr) throw std::invalid_argument("NRBF root must be a non-null object or array");
    WriteHeader();
    _ids[rootNode] = NextId();
    _queue.push_back(root);
    while (!_queue.empty()) {
      Value next = std::move(_queue.front());
      _queue.pop_front();
      if (const auto* object = std::get_if<ObjectPtr>(&next)) {
        WriteClassRecord(**object, _ids.at(object->get()), 0);
      } else {
        const ArrayPtr& array = std::get<ArrayPtr>(next);
        WriteArrayRecord(*array, _ids.at(array.get()));
      }
    }
    U8(static_cast<uint8_t>(RecordType::MessageEnd));
  }

 private:
  static const void* NodeOf(const Value& value) {
    if (const auto* object = std::get_if<ObjectPtr>(&value)) return object->get();
    if (const auto* array = std::get_if<ArrayPtr>(&value)) return array->get();
    return nullptr;
  }

  int32_t NextId() {
    if (_nextId == INT32_MAX) throw std::invalid_argument("NRBF graph has too many objects");
    return _nextId++;
  }

  // --- bytes ---

  void U8(uint8_t value) { _out.WriteByte(value); }

  template <typename T>
  void Raw(T value) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    _out.Write(bytes);
  }

  void I32(int32_t value) { Raw(value); }

  void Text(std::string_view text, std::string_view what) {
    if (!IsValidUtf8(text)) throw std::invalid_argument("NRBF " + std::string(what) + " is not valid UTF-8");
    if (text.size() > static_cast<size_t>(INT32_MAX)) throw std::invalid_argument("NRBF text too long");
    uint8_t prefix[5];
    size_t used = 0;
    auto length = static_cast<uint32_t>(text.size());
    do {
      uint8_t byte = length & 0x7F;
      length >>= 7;
      prefix[used++] = length != 0 ? static_cast<uint8_t>(byte | 0x80) : byte;
    } while (length != 0);
    _out.Write({prefix, used});
    // Long strings go out in small pieces, as .NET writes them, so the buffer grows as it does there.
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t pos = 0; pos < text.size(); pos += SmallWrite) {
      _out.Write({bytes + pos, std::min(SmallWrite, text.size() - pos)});
    }
  }

  void Primitive(const Value& value, PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Boolean: U8(std::get<bool>(value) ? 1 : 0); break;
      case PrimitiveType::Byte: Raw(std::get<uint8_t>(value)); break;
      case PrimitiveType::SByte: Raw(std::get<int8_t>(value)); break;
      case PrimitiveType::Int16: Raw(std::get<int16_t>(value)); break;
      case PrimitiveType::UInt16: Raw(std::get<uint16_t>(value)); break;
      case PrimitiveType::Int32: Raw(std::get<int32_t>(value)); break;
      case PrimitiveType::UInt32: Raw(std::get<uint32_t>(value)); break;
      case PrimitiveType::Int64: Raw(std::get<int64_t>(value)); break;
      case PrimitiveType::UInt64: Raw(std::get<uint64_t>(value)); break;
      case PrimitiveType::Single: Raw(std::get<float>(value)); break;
      case PrimitiveType::Double: Raw(std::get<double>(value)); break;
      case PrimitiveType::TimeSpan: Raw(std::get<TimeSpan>(value).Ticks); break;
      case PrimitiveType::DateTime: Raw(std::get<DateTime>(value).Raw); break;
      case PrimitiveType::Char: {
        std::string bytes = EncodeUtf8Char(std::get<Char>(value).CodePoint);
        if (bytes.empty()) throw std::invalid_argument("NRBF char is not a character");
        _out.Write({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        break;
      }
      case PrimitiveType::Decimal: {
        const std::string& text = std::get<Decimal>(value).Text;
        if (!IsDecimalText(text)) throw std::invalid_argument("NRBF decimal text '" + text + "' is not a number");
        Text(text, "decimal");
        break;
      }
    }
  }

  void WriteHeader() {
    U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    I32(1);   // root id
    I32(-1);  // header id
    I32(1);   // major version
    I32(0);   // minor version
  }

  // --- libraries and type infos ---

  int32_t LibraryId(const std::string& name) {
    if (name.empty()) throw std::invalid_argument("NRBF class needs a library name");
    auto found = _libraries.find(name);
    if (found != _libraries.end()) return found->second;
    int32_t id = NextId();
    _libraries.emplace(name, id);
    U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
    I32(id);
    Text(name, "library name");
    return id;
  }

  void NeedLibraryOf(const TypeInfo& type) {
    if (type.Kind == BinaryType::Class) LibraryId(type.LibraryName);
  }

  void AdditionalInfo(const TypeInfo& type) {
    switch (type.Kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(type.Primitive)); break;
      case BinaryType::SystemClass: Text(type.ClassName, "class name"); break;
      case BinaryType::Class:
        Text(type.ClassName, "class name");
        I32(_libraries.at(type.LibraryName));
        break;
      default: break;
    }
  }

  // --- values ---

  // A value where the stream expects a record (anything but a Primitive slot).
  void WriteRecordValue(const Value& value, int depth) {
    if (IsNull(value)) {
      U8(static_cast<uint8_t>(RecordType::ObjectNull));
      return;
    }
    if (std::optional<PrimitiveType> type = PrimitiveTypeOf(value)) {
      U8(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
      U8(static_cast<uint8_t>(*type));
      Primitive(value, *type);
      return;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
      auto found = _strings.find(*text);
      if (found != _strings.end()) {
        U8(static_cast<uint8_t>(RecordType::MemberReference));
        I32(found->second);
        return;
      }
      int32_t id = NextId();
      _strings.emplace(*text, id);
      U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
      I32(id);
      Text(*text, "string");
      return;
    }
    if (const auto* object = std::get_if<ObjectPtr>(&value); object != nullptr && (*object)->Inline) {
      WriteClassRecord(**object, -NextId(), depth + 1);
      return;
    }
    // Every other object, and every array, is its own record behind a reference.
    const void* node = NodeOf(value);
    auto [found, added] = _ids.try_emplace(node, 0);
    if (added) {
      found->second = NextId();
      _queue.push_back(value);
    }
    U8(static_cast<uint8_t>(RecordType::MemberReference));
    I32(found->second);
  }

  static void Check(const TypeInfo& declared, const Value& value, const std::string& where) {
    auto fail = [&](const std::string& why) {
      throw std::invalid_argument("NRBF " + where + " is declared " + Describe(declared.Kind) + " but " + why);
    };
    switch (declared.Kind) {
      case BinaryType::Primitive:
        if (PrimitiveTypeOf(value) != declared.Primitive) fail("holds another primitive type or no primitive");
        return;
      case BinaryType::String:
        if (!IsNull(value) && !std::holds_alternative<std::string>(value)) fail("holds no string");
        return;
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
      case BinaryType::PrimitiveArray: {
        if (IsNull(value)) return;
        const auto* array = std::get_if<ArrayPtr>(&value);
        if (array == nullptr) fail("holds no array");
        const TypeInfo& element = (*array)->ElementType;
        if (declared.Kind == BinaryType::StringArray && element.Kind != BinaryType::String) fail("holds another array");
        if (declared.Kind == BinaryType::ObjectArray && element.Kind == BinaryType::Primitive)
          fail("holds a primitive array");
        if (declared.Kind == BinaryType::PrimitiveArray &&
            (element.Kind != BinaryType::Primitive || element.Primitive != declared.Primitive)) {
          fail("holds another array");
        }
        return;
      }
      default: return;  // Object, SystemClass and Class slots take any value
    }
  }

  // --- records ---

  std::string MetadataKey(const Object& object) {
    std::string key;
    auto add = [&key](std::string_view part) {
      key += std::to_string(part.size());
      key += ':';
      key += part;
    };
    add(object.ClassName);
    add(object.LibraryName);
    for (const Member& member : object.Members) {
      add(member.Name);
      // Only what the kind uses, as TypeInfo's equality does.
      const TypeInfo& type = member.Type;
      key += static_cast<char>(type.Kind);
      if (type.Kind == BinaryType::Primitive || type.Kind == BinaryType::PrimitiveArray) {
        key += static_cast<char>(type.Primitive);
      }
      if (type.Kind == BinaryType::SystemClass || type.Kind == BinaryType::Class) add(type.ClassName);
      if (type.Kind == BinaryType::Class) add(type.LibraryName);
    }
    return key;
  }

  void WriteClassRecord(const Object& object, int32_t id, int depth) {
    if (depth > MaxInlineDepth) throw std::invalid_argument("NRBF inline objects nest too deep (a cycle?)");
    const bool isSystem = object.LibraryName.empty();
    for (const Member& member : object.Members) {
      Check(member.Type, member.Content, "member '" + member.Name + "' of " + object.ClassName);
    }
    // Libraries first: a record may name only libraries written before it.
    int32_t libraryId = isSystem ? 0 : LibraryId(object.LibraryName);
    for (const Member& member : object.Members) NeedLibraryOf(member.Type);

    std::string key = MetadataKey(object);
    auto known = _metadata.find(key);
    if (known != _metadata.end()) {
      U8(static_cast<uint8_t>(RecordType::ClassWithId));
      I32(id);
      I32(known->second);
    } else {
      _metadata.emplace(std::move(key), id);
      U8(static_cast<uint8_t>(isSystem ? RecordType::SystemClassWithMembersAndTypes
                                       : RecordType::ClassWithMembersAndTypes));
      I32(id);
      Text(object.ClassName, "class name");
      I32(static_cast<int32_t>(object.Members.size()));
      for (const Member& member : object.Members) Text(member.Name, "member name");
      for (const Member& member : object.Members) U8(static_cast<uint8_t>(member.Type.Kind));
      for (const Member& member : object.Members) AdditionalInfo(member.Type);
      if (!isSystem) I32(libraryId);
    }
    for (const Member& member : object.Members) {
      if (member.Type.Kind == BinaryType::Primitive) {
        Primitive(member.Content, member.Type.Primitive);
      } else {
        WriteRecordValue(member.Content, depth);
      }
    }
  }

  void WriteNullRun(size_t count) {
    if (count == 1) {
      U8(static_cast<uint8_t>(RecordType::ObjectNull));
    } else if (count < 256) {
      U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
      U8(static_cast<uint8_t>(count));
    } else {
      U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
      I32(static_cast<int32_t>(count));
    }
  }

  void WriteElements(const Array& array) {
    size_t nulls = 0;
    for (const Value& item : array.Items) {
      if (IsNull(item)) {
        ++nulls;
        continue;
      }
      if (nulls > 0) WriteNullRun(nulls);
      nulls = 0;
      WriteRecordValue(item, 0);
    }
    if (nulls > 0) WriteNullRun(nulls);
  }

  void WritePrimitivePayload(const Array& array) {
    PrimitiveType type = array.ElementType.Primitive;
    if (type == PrimitiveType::Char || type == PrimitiveType::Decimal) {
      for (const Value& item : array.Items) Primitive(item, type);
      return;
    }
    // Fixed-size elements: gather the payload and write it as .NET does (byte[] whole, others in chunks).
    GrowableBuffer payload;
    {
      StreamWriter gather(payload);
      for (const Value& item : array.Items) gather.Primitive(item, type);
    }
    const std::vector<uint8_t>& bytes = payload.Bytes();
    size_t chunk = type == PrimitiveType::Byte ? bytes.size() : PrimitiveArrayChunk;
    for (size_t pos = 0; pos < bytes.size(); pos += chunk) {
      _out.Write({bytes.data() + pos, std::min(chunk, bytes.size() - pos)});
    }
  }

  void WriteArrayRecord(const Array& array, int32_t id) {
    const TypeInfo& element = array.ElementType;
    if (array.Items.size() > static_cast<size_t>(INT32_MAX)) throw std::invalid_argument("NRBF array too long");
    for (size_t i = 0; i < array.Items.size(); ++i) {
      Check(element, array.Items[i], "element " + std::to_string(i) + " of an array");
    }
    auto length = static_cast<int32_t>(array.Items.size());
    switch (element.Kind) {
      case BinaryType::Object:
      case BinaryType::String:
        U8(static_cast<uint8_t>(element.Kind == BinaryType::Object ? RecordType::ArraySingleObject
                                                                   : RecordType::ArraySingleString));
        I32(id);
        I32(length);
        WriteElements(array);
        return;
      case BinaryType::Primitive:
        U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
        I32(id);
        I32(length);
        U8(static_cast<uint8_t>(element.Primitive));
        WritePrimitivePayload(array);
        return;
      default:
        NeedLibraryOf(element);
        U8(static_cast<uint8_t>(RecordType::BinaryArray));
        I32(id);
        U8(0);  // single: one dimension, lower bound 0
        I32(1);
        I32(length);
        U8(static_cast<uint8_t>(element.Kind));
        AdditionalInfo(element);
        WriteElements(array);
        return;
    }
  }

  GrowableBuffer& _out;
  int32_t _nextId = 1;
  std::unordered_map<const void*, int32_t> _ids;
  std::unordered_map<std::string, int32_t> _strings;
  std::unordered_map<std::string, int32_t> _libraries;
  std::unordered_map<std::string, int32_t> _metadata;
  std::deque<Value> _queue;
};

}  // namespace

void Write(const Value& root, GrowableBuffer& buffer) { StreamWriter(buffer).WriteGraph(root); }

std::vector<uint8_t> Write(const Value& root) {
  GrowableBuffer buffer;
  Write(root, buffer);
  return buffer.Bytes();
}

std::vector<uint8_t> WritePadded(const Value& root) {
  GrowableBuffer buffer;
  Write(root, buffer);
  return buffer.Padded();
}

}  // namespace Codec::Nrbf
