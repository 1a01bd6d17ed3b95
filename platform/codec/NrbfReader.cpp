#include "platform/codec/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/codec/NrbfRecordType.h"
#include "platform/codec/NrbfText.h"

namespace Codec::Nrbf {

static_assert(std::endian::native == std::endian::little, "the stream is little-endian; add byte swapping");

namespace {

constexpr uint32_t None = UINT32_MAX;

// Stream ids to indices: a plain array for the small ids writers hand out (negative ones too, which .NET
// gives values written in place), a hash map for any others, so a hostile id costs no large table.
class IdTable {
 public:
  uint32_t Get(int32_t id) const {
    const auto [dense, magnitude] = Side(id);
    if (magnitude < dense.size()) return dense[magnitude];
    if (magnitude < DenseLimit) return None;
    auto found = _sparse.find(id);
    return found == _sparse.end() ? None : found->second;
  }

  // False if the id already has an index.
  bool Set(int32_t id, uint32_t index) {
    auto [dense, magnitude] = Side(id);
    if (magnitude < DenseLimit) {
      if (magnitude >= dense.size()) {
        dense.resize(std::min<size_t>(DenseLimit, std::max<size_t>(64, magnitude * 2)), None);
      }
      if (dense[magnitude] != None) return false;
      dense[magnitude] = index;
      return true;
    }
    return _sparse.emplace(id, index).second;
  }

 private:
  static constexpr uint32_t DenseLimit = 1u << 16;

  std::pair<const std::vector<uint32_t>&, uint32_t> Side(int32_t id) const {
    if (id >= 0) return {_positive, static_cast<uint32_t>(id)};
    return {_negative, 0u - static_cast<uint32_t>(id)};
  }
  std::pair<std::vector<uint32_t>&, uint32_t> Side(int32_t id) {
    if (id >= 0) return {_positive, static_cast<uint32_t>(id)};
    return {_negative, 0u - static_cast<uint32_t>(id)};
  }

  std::vector<uint32_t> _positive;
  std::vector<uint32_t> _negative;
  std::unordered_map<int32_t, uint32_t> _sparse;
};

// An object, array or string of the stream, by its id.
struct Record {
  // The object or array (a strong reference, so nothing goes away while the reader runs); null for a string.
  Value Node;
  // For a string: where it was read, in a slot or among the top-level strings.
  const std::string* Text = nullptr;
};

// A reference seen while reading, resolved once the whole stream is known.
struct Fixup {
  Value* Slot;
  int32_t Id;
  const TypeInfo* Declared;
  size_t Offset;
  // The record whose slot it is.
  uint32_t Owner;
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
  // nothing is kept alive (on failure, that is every object read). The records still hold each one,
  // so the order of emptying does not matter.
  ~StreamReader() {
    for (size_t i = 0; i < _records.size(); ++i) {
      if (i < _state.size() && _state[i] == Done) continue;
      if (const auto* object = std::get_if<ObjectPtr>(&_records[i].Node)) {
        for (Value& value : (*object)->Values()) value = std::monostate{};
      } else if (const auto* array = std::get_if<ArrayPtr>(&_records[i].Node)) {
        (*array)->Items.clear();
      }
    }
  }

  Value ReadStream() {
    if (_bytes.size() > _limits.MaxInputBytes) {
      Fail("stream of " + std::to_string(_bytes.size()) + " bytes is over the limit");
    }
    int32_t rootId = ReadHeader();
    // A guess from the size saves regrowing: a save table's records take some 40 bytes each.
    _records.reserve(std::min<size_t>(_bytes.size() / 32, 1u << 12));
    _fixups.reserve(std::min<size_t>(_bytes.size() / 64, 1u << 12));
    for (bool done = false; !done;) {
      RecordType type = NextRecord();
      switch (type) {
        case RecordType::MessageEnd: done = true; break;
        case RecordType::BinaryLibrary: ReadLibrary(); break;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: ReadClass(type, 1); break;
        case RecordType::BinaryObjectString: ReadTopLevelString(); break;
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: ReadArray(type); break;
        default: Fail("record type " + std::to_string(static_cast<int>(type)) + " cannot stand at the top level");
      }
    }
    ResolveReferences();
    const uint32_t root = _ids.Get(rootId);
    if (root == None) FailGraph("the root object " + std::to_string(rootId) + " is not in the stream");
    // A graph's root is a class instance or an array; a bare string is no table.
    if (_records[root].Text != nullptr) FailGraph("the root object is a string");
    Walk(root);
    return _records[root].Node;
  }

 private:
  enum : uint8_t { Unseen = 0, Open = 1, Done = 2 };

  [[noreturn]] void Fail(const std::string& what) const { FailAt(what, _pos); }
  [[noreturn]] static void FailAt(const std::string& what, size_t offset) {
    throw FormatError("NRBF: " + what + " (at byte " + std::to_string(offset) + ")");
  }
  // Faults of the graph as a whole have no one place in the stream.
  [[noreturn]] static void FailGraph(const std::string& what) { throw FormatError("NRBF: " + what); }

  // --- bytes ---

  size_t Remaining() const { return _bytes.size() - _pos; }

  void Need(size_t count) const {
    if (count > Remaining()) [[unlikely]] FailShort(count);
  }
  // Out of line, so that Need stays small enough to inline into every read.
  [[noreturn, gnu::noinline, gnu::cold]] void FailShort(size_t count) const {
    Fail("stream ends early: " + std::to_string(count) + " more bytes needed, " + std::to_string(Remaining()) +
         " left");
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
    std::string_view text(reinterpret_cast<const char*>(_bytes.data() + _pos), static_cast<size_t>(length));
    if (!IsValidUtf8(text)) Fail(std::string(what) + " is not valid UTF-8");
    ChargeText(text.size());
    _pos += text.size();
    return std::string(text);
  }

  PrimitiveType ReadPrimitiveType() {
    uint8_t code = U8();
    if (!IsPrimitiveType(code)) Fail("invalid primitive type " + std::to_string(code));
    return static_cast<PrimitiveType>(code);
  }

  // A primitive of that type into `slot`.
  void ReadPrimitive(PrimitiveType type, Value& slot) {
    switch (type) {
      case PrimitiveType::Boolean: slot.emplace<bool>(U8() != 0); return;
      case PrimitiveType::Byte: slot.emplace<uint8_t>(Raw<uint8_t>()); return;
      case PrimitiveType::SByte: slot.emplace<int8_t>(Raw<int8_t>()); return;
      case PrimitiveType::Int16: slot.emplace<int16_t>(Raw<int16_t>()); return;
      case PrimitiveType::UInt16: slot.emplace<uint16_t>(Raw<uint16_t>()); return;
      case PrimitiveType::Int32: slot.emplace<int32_t>(Raw<int32_t>()); return;
      case PrimitiveType::UInt32: slot.emplace<uint32_t>(Raw<uint32_t>()); return;
      case PrimitiveType::Int64: slot.emplace<int64_t>(Raw<int64_t>()); return;
      case PrimitiveType::UInt64: slot.emplace<uint64_t>(Raw<uint64_t>()); return;
      case PrimitiveType::Single: slot.emplace<float>(Raw<float>()); return;
      case PrimitiveType::Double: slot.emplace<double>(Raw<double>()); return;
      case PrimitiveType::TimeSpan: slot.emplace<TimeSpan>(TimeSpan{Raw<int64_t>()}); return;
      case PrimitiveType::DateTime: slot.emplace<DateTime>(DateTime{Raw<uint64_t>()}); return;
      case PrimitiveType::Char: {
        Need(1);
        size_t length = Utf8SequenceLength(_bytes[_pos]);
        if (length == 0) Fail("char is not valid UTF-8");
        Need(length);
        std::optional<char32_t> codePoint =
            DecodeUtf8Char({reinterpret_cast<const char*>(_bytes.data() + _pos), length});
        if (!codePoint) Fail("char is not valid UTF-8");
        _pos += length;
        slot.emplace<Char>(Char{*codePoint});
        return;
      }
      case PrimitiveType::Decimal: {
        std::string text = Text("decimal");
        if (!IsDecimalText(text)) Fail("decimal text '" + text + "' is not a number");
        slot.emplace<Decimal>(Decimal{std::move(text)});
        return;
      }
    }
    Fail("invalid primitive type");
  }

  // --- records ---

  RecordType NextRecord() {
    if (++_recordCount > _limits.MaxRecords) {
      Fail("more records than the limit of " + std::to_string(_limits.MaxRecords));
    }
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
    if (!_libraryIds.Set(id, static_cast<uint32_t>(_libraryNames.size()))) {
      Fail("library id " + std::to_string(id) + " is used twice");
    }
    _libraryNames.push_back(std::move(name));
  }

  // The library's name as a copy placed in the tree.
  std::string LibraryName(int32_t id) {
    const uint32_t index = _libraryIds.Get(id);
    if (index == None) Fail("library " + std::to_string(id) + " is named before it is defined");
    const std::string& name = _libraryNames[index];
    ChargeText(name.size());
    return name;
  }

  // A new record under `id`; fails for an id already taken.
  uint32_t AddRecord(int32_t id, Value node, const std::string* text) {
    if (id == 0) Fail("object id 0");
    const auto index = static_cast<uint32_t>(_records.size());
    if (!_ids.Set(id, index)) Fail("object id " + std::to_string(id) + " is used twice");
    _records.push_back(Record{std::move(node), text});
    return index;
  }

  // Binary types first, then the additional infos of those that have one.
  void ReadTypeInfos(std::vector<TypeInfo>& types, size_t count) {
    Need(count);
    types.resize(count);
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
          type.LibraryName = LibraryName(I32());
          break;
        default: break;
      }
    }
  }

  // One layout per full class record, shared by its object and every ClassWithId that names it.
  LayoutPtr ReadLayout(RecordType type) {
    auto layout = std::make_shared<ClassLayout>();
    layout->ClassName = Text("class name");
    int32_t count = I32();
    if (count < 0) Fail("negative member count");
    if (static_cast<size_t>(count) > _limits.MaxMembersPerClass) {
      Fail("member count " + std::to_string(count) + " is over the limit");
    }
    // Each member takes at least a name length byte and a type byte.
    if (static_cast<size_t>(count) * 2 > Remaining()) Fail("member count is larger than the rest of the stream");
    layout->MemberNames.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) layout->MemberNames.push_back(Text("member name"));
    ReadTypeInfos(layout->MemberTypes, static_cast<size_t>(count));
    if (type == RecordType::ClassWithMembersAndTypes) layout->LibraryName = LibraryName(I32());
    return layout;
  }

  // A class record, at the top level or (with its `owner`) in place of a value; returns its record.
  uint32_t ReadClass(RecordType type, int depth, uint32_t owner = None) {
    if (depth > _limits.MaxDepth) Fail("records nest deeper than " + std::to_string(_limits.MaxDepth));
    int32_t id = I32();
    LayoutPtr fresh;
    // Not copied until the object takes it: each copy costs an atomic count.
    const LayoutPtr* layout = &fresh;
    if (type == RecordType::ClassWithId) {
      int32_t metadataId = I32();
      const uint32_t known = _layoutIds.Get(metadataId);
      if (known == None) {
        Fail("class metadata " + std::to_string(metadataId) + " is used before a full class record defines it");
      }
      layout = &_layouts[known];
    } else {
      fresh = ReadLayout(type);
    }

    const ClassLayout& members = **layout;
    const size_t count = members.MemberNames.size();
    CountValues(count);
    // The values are never resized after this: fixups keep pointers to them.
    auto created = std::make_shared<Object>(*layout);
    Object& object = *created;
    object.Inline = owner != None;
    const uint32_t self = AddRecord(id, std::move(created), nullptr);
    if (type != RecordType::ClassWithId) {
      _layoutIds.Set(id, static_cast<uint32_t>(_layouts.size()));  // the id is new: AddRecord checked it
      _layouts.push_back(std::move(fresh));
    }
    if (owner != None) _edges.emplace_back(owner, self);
    const std::span<Value> values = object.Values();
    for (size_t i = 0; i < count; ++i) {
      const TypeInfo& declared = object.MemberType(i);
      if (declared.Kind == BinaryType::Primitive) {
        ReadPrimitive(declared.Primitive, values[i]);
      } else {
        ReadValueRecord(declared, values[i], depth, false, 1, self);
      }
    }
    return self;
  }

  void ReadTopLevelString() {
    int32_t id = I32();
    _topLevelStrings.push_back(Text("string"));
    AddRecord(id, {}, &_topLevelStrings.back());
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

  // One value where a record is expected: a member slot, or an element of a non-primitive array, of the
  // record `owner`. Returns how many elements it stands for (null runs stand for several, or none).
  size_t ReadValueRecord(const TypeInfo& declared, Value& slot, int depth, bool inArray, size_t elementsLeft,
                         uint32_t owner) {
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
          _fixups.push_back(Fixup{&slot, id, &declared, start, owner});
          return 1;
        }
        case RecordType::BinaryObjectString: {
          int32_t id = I32();
          slot = Text("string");
          AddRecord(id, {}, &std::get<std::string>(slot));
          break;
        }
        case RecordType::MemberPrimitiveTyped: ReadPrimitive(ReadPrimitiveType(), slot); break;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
          slot = _records[ReadClass(type, depth + 1, owner)].Node;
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

  void ReadElements(Array& array, size_t length, int depth, uint32_t self) {
    // Reserved up front (the length is within the value budget): fixups keep pointers to the elements.
    array.Items.reserve(length);
    if (array.ElementType.Kind == BinaryType::Primitive) {
      array.Items.resize(length);
      for (Value& item : array.Items) ReadPrimitive(array.ElementType.Primitive, item);
      return;
    }
    for (size_t done = 0; done < length;) {
      array.Items.emplace_back();
      size_t stands = ReadValueRecord(array.ElementType, array.Items.back(), depth, true, length - done, self);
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
        std::vector<TypeInfo> types;
        ReadTypeInfos(types, 1);
        element = std::move(types.front());
        break;
      }
    }
    // Raw primitives must fit in what is left; other elements may be packed as null runs, so the
    // value budget bounds them.
    if (element.Kind == BinaryType::Primitive && length > Remaining() / FixedSize(element.Primitive)) {
      Fail("array of " + std::to_string(length) + " primitives is larger than the rest of the stream");
    }
    CountValues(length);
    auto created = std::make_shared<Array>();
    Array& array = *created;
    array.ElementType = std::move(element);
    const uint32_t self = AddRecord(id, std::move(created), nullptr);
    ReadElements(array, length, 1, self);
  }

  // --- references and the graph ---

  void ResolveReferences() {
    for (const Fixup& fixup : _fixups) {
      const uint32_t index = _ids.Get(fixup.Id);
      if (index == None) {
        FailAt("reference to object " + std::to_string(fixup.Id) + ", which the stream does not hold", fixup.Offset);
      }
      const Record& target = _records[index];
      const auto* array = std::get_if<ArrayPtr>(&target.Node);
      bool fits = true;
      switch (fixup.Declared->Kind) {
        case BinaryType::String: fits = target.Text != nullptr; break;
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
      if (target.Text != nullptr) {
        ChargeText(target.Text->size());
        *fixup.Slot = *target.Text;
      } else {
        *fixup.Slot = target.Node;
        _edges.emplace_back(fixup.Owner, index);
      }
    }
  }

  // Every object and array below the root, at most MaxDepth deep by its longest path and without
  // cycles; what it reaches is kept.
  void Walk(uint32_t root) {
    // The edges of each record, grouped by their owner.
    _edgeStart.assign(_records.size() + 1, 0);
    for (const auto& [from, to] : _edges) ++_edgeStart[from + 1];
    for (size_t i = 1; i < _edgeStart.size(); ++i) _edgeStart[i] += _edgeStart[i - 1];
    _edgeTargets.resize(_edges.size());
    std::vector<uint32_t> fill(_edgeStart.begin(), _edgeStart.end() - 1);
    for (const auto& [from, to] : _edges) _edgeTargets[fill[from]++] = to;
    _state.assign(_records.size(), Unseen);
    _height.assign(_records.size(), 0);
    Visit(root, 0);
  }

  // The longest path below `node`, reached `depth` steps below the root.
  int Visit(uint32_t node, int depth) {
    if (depth > _limits.MaxDepth) {
      FailGraph("objects nest deeper than " + std::to_string(_limits.MaxDepth) + " below the root");
    }
    if (_state[node] == Done) {
      if (depth + _height[node] > _limits.MaxDepth) {
        FailGraph("objects nest deeper than " + std::to_string(_limits.MaxDepth) + " below the root");
      }
      return _height[node];
    }
    if (_state[node] == Open) FailGraph("the object graph has a cycle");
    _state[node] = Open;
    int height = 0;
    for (uint32_t i = _edgeStart[node]; i < _edgeStart[node + 1]; ++i) {
      height = std::max(height, Visit(_edgeTargets[i], depth + 1) + 1);
    }
    _state[node] = Done;
    _height[node] = height;
    return height;
  }

  std::span<const uint8_t> _bytes;
  const ReadLimits& _limits;
  size_t _pos = 0;
  size_t _recordCount = 0;
  size_t _valuesLeft;
  size_t _textLeft;
  IdTable _libraryIds;
  std::vector<std::string> _libraryNames;
  IdTable _layoutIds;
  std::vector<LayoutPtr> _layouts;
  IdTable _ids;
  std::vector<Record> _records;
  // Strings read at the top level, not in a slot; a deque keeps their addresses.
  std::deque<std::string> _topLevelStrings;
  std::vector<Fixup> _fixups;
  // Owner -> held object or array: inline records and resolved references.
  std::vector<std::pair<uint32_t, uint32_t>> _edges;
  std::vector<uint32_t> _edgeStart;
  std::vector<uint32_t> _edgeTargets;
  std::vector<uint8_t> _state;
  std::vector<int> _height;
};

}  // namespace

Value Read(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  StreamReader reader(bytes, limits);
  return reader.ReadStream();
}

}  // namespace Codec::Nrbf
