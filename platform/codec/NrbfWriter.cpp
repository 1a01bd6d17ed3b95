#include "platform/codec/NrbfWriter.h"

#include <bit>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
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

size_t HashPointer(const void* pointer) {
  uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer)) * 0x9E3779B97F4A7C15u;
  return static_cast<size_t>(h ^ (h >> 32));
}

size_t HashText(std::string_view text) { return std::hash<std::string_view>{}(text); }

size_t Mix(size_t seed, size_t value) { return seed ^ (value + 0x9E3779B97F4A7C15u + (seed << 6) + (seed >> 2)); }

// Length and the first and last eight bytes: enough to tell our class and member names apart cheaply;
// equal fingerprints are compared in full.
size_t Fingerprint(std::string_view text) {
  uint64_t head = 0;
  uint64_t tail = 0;
  if (text.size() >= 8) {
    std::memcpy(&head, text.data(), 8);
    std::memcpy(&tail, text.data() + text.size() - 8, 8);
  } else {
    for (char c : text) head = (head << 8) | static_cast<uint8_t>(c);
  }
  return Mix(Mix(text.size(), static_cast<size_t>(head)), static_cast<size_t>(tail));
}

// From part of what ClassLayout's equality compares: the class and its member count, which nearly
// always tell layouts apart. Layouts of equal hash are compared in full.
size_t HashLayout(const ClassLayout& layout) {
  return Mix(Mix(Fingerprint(layout.ClassName), Fingerprint(layout.LibraryName)), layout.MemberNames.size());
}

// A string key that points into the tree being written (which outlives the writer); plain data, so
// that a table of them is cleared by zeroing.
struct TextKey {
  const char* Data;
  size_t Size;

  friend bool operator==(const TextKey& a, const TextKey& b) {
    return a.Size == b.Size && std::memcmp(a.Data, b.Data, a.Size) == 0;
  }
};

// Keys to stream ids, by open addressing: the writer looks up every string and every shared object,
// and node-based maps cost an allocation per entry.
template <typename Key>
class IdMap {
 public:
  // Slots taken at the first insert: a power of two.
  explicit IdMap(size_t firstSlots) : _firstSlots(firstSlots) {}

  int32_t* Find(const Key& key, size_t hash) {
    if (_slots.empty()) return nullptr;
    const size_t mask = _slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = _slots[i];
      if (!slot.Used) return nullptr;
      if (slot.Hash == hash && slot.Entry == key) return &slot.Id;
    }
  }

  // `key` must not be in the map yet.
  void Insert(const Key& key, size_t hash, int32_t id) {
    if ((_count + 1) * 2 > _slots.size()) Grow();
    Place(Slot{key, hash, id, true});
    ++_count;
  }

 private:
  struct Slot {
    Key Entry;
    size_t Hash;
    int32_t Id;
    bool Used;
  };
  static_assert(std::is_trivially_copyable_v<Slot>);

  void Place(const Slot& entry) {
    const size_t mask = _slots.size() - 1;
    size_t i = entry.Hash & mask;
    while (_slots[i].Used) i = (i + 1) & mask;
    _slots[i] = entry;
  }

  void Grow() {
    std::vector<Slot> old = std::move(_slots);
    // Value-initialised: all zero, every slot unused.
    _slots = std::vector<Slot>(old.empty() ? _firstSlots : old.size() * 2);
    for (const Slot& slot : old) {
      if (slot.Used) Place(slot);
    }
  }

  std::vector<Slot> _slots;
  size_t _count = 0;
  size_t _firstSlots;
};

// --- bytes ---

template <typename T>
void Raw(GrowableBuffer& out, T value) {
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.Write(bytes);
}

void Text(GrowableBuffer& out, std::string_view text, const char* what) {
  if (!IsValidUtf8(text)) throw std::invalid_argument(std::string("NRBF ") + what + " is not valid UTF-8");
  if (text.size() > static_cast<size_t>(INT32_MAX)) throw std::invalid_argument("NRBF text too long");
  uint8_t prefix[5];
  size_t used = 0;
  auto length = static_cast<uint32_t>(text.size());
  do {
    uint8_t byte = length & 0x7F;
    length >>= 7;
    prefix[used++] = length != 0 ? static_cast<uint8_t>(byte | 0x80) : byte;
  } while (length != 0);
  out.Write({prefix, used});
  // Long strings go out in small pieces, as .NET writes them, so the buffer grows as it does there.
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  for (size_t pos = 0; pos < text.size(); pos += SmallWrite) {
    out.Write({bytes + pos, std::min(SmallWrite, text.size() - pos)});
  }
}

void Primitive(GrowableBuffer& out, const Value& value, PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: out.WriteByte(std::get<bool>(value) ? 1 : 0); break;
    case PrimitiveType::Byte: Raw(out, std::get<uint8_t>(value)); break;
    case PrimitiveType::SByte: Raw(out, std::get<int8_t>(value)); break;
    case PrimitiveType::Int16: Raw(out, std::get<int16_t>(value)); break;
    case PrimitiveType::UInt16: Raw(out, std::get<uint16_t>(value)); break;
    case PrimitiveType::Int32: Raw(out, std::get<int32_t>(value)); break;
    case PrimitiveType::UInt32: Raw(out, std::get<uint32_t>(value)); break;
    case PrimitiveType::Int64: Raw(out, std::get<int64_t>(value)); break;
    case PrimitiveType::UInt64: Raw(out, std::get<uint64_t>(value)); break;
    case PrimitiveType::Single: Raw(out, std::get<float>(value)); break;
    case PrimitiveType::Double: Raw(out, std::get<double>(value)); break;
    case PrimitiveType::TimeSpan: Raw(out, std::get<TimeSpan>(value).Ticks); break;
    case PrimitiveType::DateTime: Raw(out, std::get<DateTime>(value).Raw); break;
    case PrimitiveType::Char: {
      std::string bytes = EncodeUtf8Char(std::get<Char>(value).CodePoint);
      if (bytes.empty()) throw std::invalid_argument("NRBF char is not a character");
      out.Write({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
      break;
    }
    case PrimitiveType::Decimal: {
      const std::string& text = std::get<Decimal>(value).Text;
      if (!IsDecimalText(text)) throw std::invalid_argument("NRBF decimal text '" + text + "' is not a number");
      Text(out, text, "decimal");
      break;
    }
  }
}

// Why a value may not stand in a slot of the declared type, or null if it may.
const char* Mismatch(const TypeInfo& declared, const Value& value) {
  switch (declared.Kind) {
    case BinaryType::Primitive:
      if (PrimitiveTypeOf(value) != declared.Primitive) return "holds another primitive type or no primitive";
      return nullptr;
    case BinaryType::String:
      if (!IsNull(value) && !std::holds_alternative<std::string>(value)) return "holds no string";
      return nullptr;
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
    case BinaryType::PrimitiveArray: {
      if (IsNull(value)) return nullptr;
      const auto* array = std::get_if<ArrayPtr>(&value);
      if (array == nullptr) return "holds no array";
      const TypeInfo& element = (*array)->ElementType;
      if (declared.Kind == BinaryType::StringArray && element.Kind != BinaryType::String) return "holds another array";
      if (declared.Kind == BinaryType::ObjectArray && element.Kind == BinaryType::Primitive)
        return "holds a primitive array";
      if (declared.Kind == BinaryType::PrimitiveArray &&
          (element.Kind != BinaryType::Primitive || element.Primitive != declared.Primitive)) {
        return "holds another array";
      }
      return nullptr;
    }
    default: return nullptr;  // Object, SystemClass and Class slots take any value
  }
}

[[noreturn]] void FailMismatch(const TypeInfo& declared, const std::string& where, const char* why) {
  throw std::invalid_argument("NRBF " + where + " is declared " + Describe(declared.Kind) + " but " + why);
}

class StreamWriter {
 public:
  explicit StreamWriter(GrowableBuffer& buffer) : _out(buffer) {}

  void WriteGraph(const Value& root) {
    const void* rootNode = NodeOf(root);
    if (rootNode == nullptr) throw std::invalid_argument("NRBF root must be a non-null object or array");
    WriteHeader();
    const int32_t rootId = NextId();
    _ids.Insert(rootNode, HashPointer(rootNode), rootId);
    Enqueue(root, rootId);
    for (size_t next = 0; next < _queue.size(); ++next) {
      const Pending pending = _queue[next];
      if (pending.AsObject != nullptr) {
        WriteClassRecord(*pending.AsObject, pending.Id, 0);
      } else {
        WriteArrayRecord(*pending.AsArray, pending.Id);
      }
    }
    U8(static_cast<uint8_t>(RecordType::MessageEnd));
  }

 private:
  // An object or array waiting for its own record, in the order first referenced.
  struct Pending {
    const Object* AsObject;
    const Array* AsArray;
    int32_t Id;
  };

  // A class record written in full: later objects of an equal layout refer to it.
  struct Metadata {
    const ClassLayout* Layout;
    int32_t Id;
    // Another written layout of the same hash, or -1.
    int32_t Next;
  };

  static const void* NodeOf(const Value& value) {
    if (const auto* object = std::get_if<ObjectPtr>(&value)) return object->get();
    if (const auto* array = std::get_if<ArrayPtr>(&value)) return array->get();
    return nullptr;
  }

  void Enqueue(const Value& value, int32_t id) {
    if (const auto* object = std::get_if<ObjectPtr>(&value)) {
      _queue.push_back(Pending{object->get(), nullptr, id});
    } else {
      _queue.push_back(Pending{nullptr, std::get<ArrayPtr>(value).get(), id});
    }
  }

  int32_t NextId() {
    if (_nextId == INT32_MAX) throw std::invalid_argument("NRBF graph has too many objects");
    return _nextId++;
  }

  void U8(uint8_t value) { _out.WriteByte(value); }
  void I32(int32_t value) { Raw(_out, value); }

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
    for (const auto& [known, id] : _libraries) {
      if (known == name) return id;
    }
    int32_t id = NextId();
    _libraries.emplace_back(name, id);
    U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
    I32(id);
    Text(_out, name, "library name");
    return id;
  }

  void NeedLibraryOf(const TypeInfo& type) {
    if (type.Kind == BinaryType::Class) LibraryId(type.LibraryName);
  }

  void AdditionalInfo(const TypeInfo& type) {
    switch (type.Kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(type.Primitive)); break;
      case BinaryType::SystemClass: Text(_out, type.ClassName, "class name"); break;
      case BinaryType::Class:
        Text(_out, type.ClassName, "class name");
        I32(LibraryId(type.LibraryName));  // written before the record, so only found here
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
      Primitive(_out, value, *type);
      return;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
      const size_t hash = HashText(*text);
      const TextKey key{text->data(), text->size()};
      if (const int32_t* known = _strings.Find(key, hash)) {
        U8(static_cast<uint8_t>(RecordType::MemberReference));
        I32(*known);
        return;
      }
      int32_t id = NextId();
      _strings.Insert(key, hash, id);
      U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
      I32(id);
      Text(_out, *text, "string");
      return;
    }
    if (const auto* object = std::get_if<ObjectPtr>(&value); object != nullptr && (*object)->Inline) {
      WriteClassRecord(**object, -NextId(), depth + 1);
      return;
    }
    // Every other object, and every array, is its own record behind a reference.
    const void* node = NodeOf(value);
    const size_t hash = HashPointer(node);
    int32_t id = 0;
    if (const int32_t* known = _ids.Find(node, hash)) {
      id = *known;
    } else {
      id = NextId();
      _ids.Insert(node, hash, id);
      Enqueue(value, id);
    }
    U8(static_cast<uint8_t>(RecordType::MemberReference));
    I32(id);
  }

  // --- records ---

  // The full record written for an equal layout, or null. `hash` is set when the layout had to be
  // compared by content, for RememberLayout.
  const Metadata* WrittenLayout(const ClassLayout& layout, size_t& hash) {
    const size_t pointerHash = HashPointer(&layout);
    if (const int32_t* known = _layoutIds.Find(&layout, pointerHash)) return &_metadata[static_cast<size_t>(*known)];
    // Objects built member by member each have their own layout: compare those by content.
    hash = HashLayout(layout);
    if (const int32_t* head = _layoutsByContent.Find(hash, hash)) {
      for (int32_t i = *head; i >= 0; i = _metadata[static_cast<size_t>(i)].Next) {
        if (*_metadata[static_cast<size_t>(i)].Layout == layout) {
          _layoutIds.Insert(&layout, pointerHash, i);
          return &_metadata[static_cast<size_t>(i)];
        }
      }
    }
    return nullptr;
  }

  void RememberLayout(const ClassLayout& layout, size_t hash, int32_t id) {
    int32_t* head = _layoutsByContent.Find(hash, hash);
    const auto index = static_cast<int32_t>(_metadata.size());
    _metadata.push_back(Metadata{&layout, id, head ? *head : -1});
    if (head) {
      *head = index;
    } else {
      _layoutsByContent.Insert(hash, hash, index);
    }
    _layoutIds.Insert(&layout, HashPointer(&layout), index);
  }

  void WriteClassRecord(const Object& object, int32_t id, int depth) {
    if (depth > MaxInlineDepth) throw std::invalid_argument("NRBF inline objects nest too deep (a cycle?)");
    const ClassLayout& layout = *object.Layout();
    const std::span<const Value> values = object.Values();
    for (size_t i = 0; i < values.size(); ++i) {
      if (const char* why = Mismatch(layout.MemberTypes[i], values[i])) {
        FailMismatch(layout.MemberTypes[i], "member '" + layout.MemberNames[i] + "' of " + layout.ClassName, why);
      }
    }

    size_t hash = 0;
    if (const Metadata* written = WrittenLayout(layout, hash)) {
      // Its libraries were written with the full record.
      U8(static_cast<uint8_t>(RecordType::ClassWithId));
      I32(id);
      I32(written->Id);
    } else {
      const bool isSystem = layout.LibraryName.empty();
      // Libraries first: a record may name only libraries written before it.
      int32_t libraryId = isSystem ? 0 : LibraryId(layout.LibraryName);
      for (const TypeInfo& type : layout.MemberTypes) NeedLibraryOf(type);
      RememberLayout(layout, hash, id);
      U8(static_cast<uint8_t>(isSystem ? RecordType::SystemClassWithMembersAndTypes
                                       : RecordType::ClassWithMembersAndTypes));
      I32(id);
      Text(_out, layout.ClassName, "class name");
      I32(static_cast<int32_t>(values.size()));
      for (const std::string& name : layout.MemberNames) Text(_out, name, "member name");
      for (const TypeInfo& type : layout.MemberTypes) U8(static_cast<uint8_t>(type.Kind));
      for (const TypeInfo& type : layout.MemberTypes) AdditionalInfo(type);
      if (!isSystem) I32(libraryId);
    }
    for (size_t i = 0; i < values.size(); ++i) {
      const TypeInfo& type = layout.MemberTypes[i];
      if (type.Kind == BinaryType::Primitive) {
        Primitive(_out, values[i], type.Primitive);
      } else {
        WriteRecordValue(values[i], depth);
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
      for (const Value& item : array.Items) Primitive(_out, item, type);
      return;
    }
    // Fixed-size elements: gather the payload and write it as .NET does (byte[] whole, others in chunks).
    GrowableBuffer payload;
    for (const Value& item : array.Items) Primitive(payload, item, type);
    const std::span<const uint8_t> bytes = payload.Bytes();
    size_t chunk = type == PrimitiveType::Byte ? bytes.size() : PrimitiveArrayChunk;
    for (size_t pos = 0; pos < bytes.size(); pos += chunk) {
      _out.Write(bytes.subspan(pos, std::min(chunk, bytes.size() - pos)));
    }
  }

  void WriteArrayRecord(const Array& array, int32_t id) {
    const TypeInfo& element = array.ElementType;
    if (array.Items.size() > static_cast<size_t>(INT32_MAX)) throw std::invalid_argument("NRBF array too long");
    for (size_t i = 0; i < array.Items.size(); ++i) {
      if (const char* why = Mismatch(element, array.Items[i])) {
        FailMismatch(element, "element " + std::to_string(i) + " of an array", why);
      }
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
  // Sized for a save table: some hundred shared objects, strings and layouts, a few tens of classes.
  IdMap<const void*> _ids{256};
  IdMap<TextKey> _strings{256};
  std::vector<std::pair<std::string_view, int32_t>> _libraries;
  IdMap<const ClassLayout*> _layoutIds{256};
  IdMap<size_t> _layoutsByContent{64};  // the newest of _metadata with that content hash
  std::vector<Metadata> _metadata;
  std::vector<Pending> _queue;
};

}  // namespace

void Write(const Value& root, GrowableBuffer& buffer) { StreamWriter(buffer).WriteGraph(root); }

std::vector<uint8_t> Write(const Value& root) {
  GrowableBuffer buffer;
  Write(root, buffer);
  std::span<const uint8_t> bytes = buffer.Bytes();
  return {bytes.begin(), bytes.end()};
}

std::vector<uint8_t> WritePadded(const Value& root) {
  GrowableBuffer buffer;
  Write(root, buffer);
  return buffer.Padded();
}

}  // namespace Codec::Nrbf
