/*
 * Converts a storage to the serialised .NET form of its table and back, as bytes or as Base64
 * text. Writing builds a graph of a root object whose "Data" is a Hashtable with parallel "Keys"
 * and "Values" arrays, then encodes it. Reading decodes the bytes, checks that same shape from the
 * root down and moves the entries into a ReadTable. A wrong shape throws FormatError, so a caller
 * gets a whole table or none.
 */
#include "services/SaveManager/SaveTableFormat.h"

#include <utility>

#include "platform/codec/Base64.h"
#include "platform/codec/FormatError.h"
#include "platform/codec/NrbfWriter.h"
#include "services/SaveManager/SaveClasses.h"
#include "services/SaveManager/SaveGraph.h"

namespace Game::Managers::SaveManager {

namespace {

using Codec::Nrbf::ArrayPtr;
using Codec::Nrbf::Object;
using Codec::Nrbf::ObjectPtr;
using Codec::Nrbf::PrimitiveType;
using Codec::Nrbf::TypeInfo;
using Codec::Nrbf::Value;

// Marked noreturn because the helpers below dereference right after their check and rely on this
// never coming back.
[[noreturn]] void NotATable(const std::string& why) { throw Codec::FormatError("not a save table: " + why); }

// A missing member, one of another kind and an empty reference are all refused alike.
Object& ObjectMember(const Object& owner, std::string_view name) {
  const Value* member = owner.Find(name);
  const auto* object = member ? std::get_if<ObjectPtr>(member) : nullptr;
  if (!object || !*object) NotATable("no object \"" + std::string(name) + "\" in " + owner.ClassName());
  return **object;
}

// Returns a reference to the table's own pointer and not a copy; a copy would raise the use count
// that FromBytes tests before it moves elements out.
const ArrayPtr& ArrayMember(const Object& owner, std::string_view name) {
  const Value* member = owner.Find(name);
  const auto* array = member ? std::get_if<ArrayPtr>(member) : nullptr;
  if (!array || !*array) NotATable("no array \"" + std::string(name) + "\" in the table");
  return *array;
}

}  // namespace

ObjectPtr SaveTableFormat::ToGraph(const FileSaveStorage& storage) {
  ArrayPtr keys = Codec::Nrbf::MakeArray(TypeInfo::OfObject());
  ArrayPtr values = Codec::Nrbf::MakeArray(TypeInfo::OfObject());
  keys->Items.reserve(storage.Data().size());
  values->Items.reserve(storage.Data().size());
  // One pass fills both arrays, so the key at index i belongs to the value at index i; FromBytes
  // pairs them the same way.
  for (const auto& [key, value] : storage.Data()) {
    keys->Items.emplace_back(key);
    values->Items.push_back(value);
  }
  ObjectPtr table = Codec::Nrbf::MakeObject(std::string(SaveClasses::Hashtable));
  // The same 72 percent that SaveGraph::HashtableSize uses to choose "HashSize"; the two must
  // change together.
  table->Add("LoadFactor", TypeInfo::OfPrimitive(PrimitiveType::Single), 0.72f)
      .Add("Version", TypeInfo::OfPrimitive(PrimitiveType::Int32), storage.Version())
      .Add("Comparer", TypeInfo::OfSystemClass("System.Collections.IComparer"), {})
      .Add("HashCodeProvider", TypeInfo::OfSystemClass("System.Collections.IHashCodeProvider"), {})
      .Add("HashSize", TypeInfo::OfPrimitive(PrimitiveType::Int32), SaveGraph::HashtableSize(storage.Data().size()))
      .Add("Keys", TypeInfo::OfObjectArray(), keys)
      .Add("Values", TypeInfo::OfObjectArray(), values);
  // The root takes its class from the storage, so a derived storage is written under its own name.
  ObjectPtr root = Codec::Nrbf::MakeObject(std::string(storage.StorageClassName()), std::string(SaveClasses::Library));
  root->Add("Data", TypeInfo::OfSystemClass(std::string(SaveClasses::Hashtable)), table);
  return root;
}

std::vector<uint8_t> SaveTableFormat::ToBuffer(const FileSaveStorage& storage) {
  return Codec::Nrbf::WritePadded(ToGraph(storage));
}

std::string SaveTableFormat::ToText(const FileSaveStorage& storage) {
  // Encoded straight from the buffer, zero bytes included, without a copy of it.
  Codec::Nrbf::GrowableBuffer buffer;
  // Writes the graph to the buffer first, as Base64 needs the finished bytes.
  Codec::Nrbf::Write(ToGraph(storage), buffer);
  return Codec::Base64::Encode(buffer.PaddedBytes());
}

SaveTableFormat::ReadTable SaveTableFormat::FromText(std::string_view text, const Codec::Nrbf::ReadLimits& limits) {
  // The limits govern reading the graph only; the Base64 text is decoded in full before they
  // apply.
  return FromBytes(Codec::Base64::Decode(text), limits);
}

SaveTableFormat::ReadTable SaveTableFormat::FromBytes(std::span<const uint8_t> bytes,
                                                      const Codec::Nrbf::ReadLimits& limits) {
  Value root = Codec::Nrbf::Read(bytes, limits);
  const auto* storage = std::get_if<ObjectPtr>(&root);
  // The graph may also start with an array, which has no "Data" to look for.
  if (!storage || !*storage) NotATable("the root is an array");
  const std::string& rootClass = (*storage)->ClassName();
  // Both storage classes are accepted, so a table written by the base storage loads as well.
  if (rootClass != SaveClasses::PlayerPrefsSaveStorage && rootClass != SaveClasses::FileSaveStorage)
    NotATable("the root is a " + rootClass);
  Object& table = ObjectMember(**storage, "Data");
  if (table.ClassName() != SaveClasses::Hashtable) NotATable("\"Data\" is a " + table.ClassName());
  const ArrayPtr& keyArray = ArrayMember(table, "Keys");
  const ArrayPtr& valueArray = ArrayMember(table, "Values");
  std::vector<Value>& keys = keyArray->Items;
  std::vector<Value>& values = valueArray->Items;
  // Checked before the loop, which indexes `values` by the position in `keys`.
  if (keys.size() != values.size())
    NotATable(std::to_string(keys.size()) + " keys but " + std::to_string(values.size()) + " values");

  // The tree is ours alone and dropped after this, so keys and values move into the table, unless the
  // tree holds their array elsewhere too (a stream may give one array as keys and values, or as a value).
  const bool moveKeys = keyArray.use_count() == 1;
  // Decided apart from the keys: if only the values array is held elsewhere, its elements are
  // copied while the keys still move.
  const bool moveValues = valueArray.use_count() == 1;
  ReadTable read;
  for (size_t i = 0; i < keys.size(); ++i) {
    auto* key = std::get_if<std::string>(&keys[i]);
    if (!key) NotATable("key " + std::to_string(i) + " is not text");
    Value value = moveValues ? std::move(values[i]) : values[i];
    // try_emplace moves nothing from a key that is already there.
    const bool added = moveKeys ? read.Data.try_emplace(std::move(*key), std::move(value)).second
                                : read.Data.try_emplace(*key, std::move(value)).second;
    if (!added) NotATable("the key \"" + *key + "\" is repeated");
  }
  // A missing version, or one that is not an Int32, leaves the ReadTable's initial value and does
  // not reject the table.
  if (const Value* version = table.Find("Version")) {
    if (const auto* number = std::get_if<int32_t>(version)) read.Version = *number;
  }
  return read;
}

}  // namespace Game::Managers::SaveManager
