/*
 * Builds object graphs in the layout .NET serialises and turns such graphs back into plain C++
 * values. The makers compose a class name with its generic arguments, fill in the members and pick
 * capacities or bucket counts by .NET's growth rules. The readers first check the class name, then
 * the members, and give nothing when the shape differs. No state is kept between calls, so maker
 * and reader agree only through the member names and class names both use; change them together.
 */
#include "services/SaveManager/SaveGraph.h"

#include <fmt/format.h>

#include <memory>

#include "services/SaveManager/SaveClasses.h"

namespace Game::Managers::SaveManager {

namespace {

using Codec::Nrbf::ArrayPtr;
using Codec::Nrbf::BinaryType;
using Codec::Nrbf::Object;
using Codec::Nrbf::ObjectPtr;
using Codec::Nrbf::PrimitiveType;
using Codec::Nrbf::TypeInfo;
using Codec::Nrbf::Value;

// The number after the backtick is .NET's count of generic arguments and is part of the name.
constexpr std::string_view ListDefinition = "System.Collections.Generic.List`1";
constexpr std::string_view DictionaryDefinition = "System.Collections.Generic.Dictionary`2";

// .NET's bucket counts, in the order its tables grow through them.
constexpr int32_t Sizes[] = {3, 7, 17, 37, 89, 197, 431, 919, 1931, 4049, 8419, 17519};

// Trial division up to the square root; 64-bit arithmetic keeps d * d from overflowing for the
// doubled sizes SizeAfter passes in.
bool IsPrime(int64_t n) {
  if (n < 2) return false;
  for (int64_t d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

// Past the sizes above no save table goes; readers ignore the count anyway.
int32_t SizeAfter(int32_t size) {
  // Doubles, then climbs to the next prime: 7 gives 14, and 14, 15 and 16 are passed over for 17.
  // Doubling in 64 bits avoids overflowing a large int32_t.
  int64_t next = 2 * static_cast<int64_t>(size);
  while (!IsPrime(next)) ++next;
  // Clamped because the prime found may not fit the stored Int32.
  return next > INT32_MAX ? INT32_MAX : static_cast<int32_t>(next);
}

// Finds the first size that `fits` accepts, trying the known sizes before computing further ones.
// `fits` must stay true once a size is large enough, since sizes are tried only upwards.
template <typename Fits>
int32_t FirstSize(Fits fits) {
  int32_t size = Sizes[0];
  for (int32_t known : Sizes) {
    size = known;
    if (fits(size)) return size;
  }
  while (!fits(size) && size < INT32_MAX) size = SizeAfter(size);
  // At INT32_MAX the search ends even if `fits` still refuses, so the loop cannot run for ever.
  return size;
}

// Gives a borrowed pointer, valid only while the value keeps its object; both another kind of
// value and an empty object pointer give null.
const Object* ObjectOf(const Value& value) {
  const auto* object = std::get_if<ObjectPtr>(&value);
  return object && *object ? object->get() : nullptr;
}

// The list's elements [0, _size), or nothing when the object is no list or its size lies.
std::optional<std::vector<Value>> ListItems(const Object& list) {
  // A list without "_size" counts as empty, whatever its array holds.
  int32_t size = 0;
  if (const Value* stored = list.Find("_size")) {
    const auto* number = std::get_if<int32_t>(stored);
    if (!number) return std::nullopt;
    size = *number;
  }
  const Value* items = list.Find("_items");
  if (!items || Codec::Nrbf::IsNull(*items)) {
    // No array is acceptable only for an empty list; a positive size would promise elements that
    // are not there.
    if (size != 0) return std::nullopt;
    return std::vector<Value>();
  }
  const auto* array = std::get_if<ArrayPtr>(items);
  // The sign is tested before the cast, as a negative size would turn into a huge size_t. A size
  // below the array's length is normal, because the rest is spare capacity.
  if (!array || size < 0 || static_cast<size_t>(size) > (*array)->Items.size()) return std::nullopt;
  return std::vector<Value>((*array)->Items.begin(), (*array)->Items.begin() + size);
}

}  // namespace

std::string SaveGraph::CorlibArgument(std::string_view typeName) {
  // The brackets belong to one argument; the makers add an outer pair around the whole argument
  // list, which gives "List`1[[System.Int32, ...]]".
  return fmt::format("[{}, {}]", typeName, SaveClasses::Corlib);
}

std::string SaveGraph::GameArgument(std::string_view typeName) {
  return fmt::format("[{}, {}]", typeName, SaveClasses::Library);
}

SaveRecord SaveGraph::MakeRecord(std::string_view className) {
  return Codec::Nrbf::MakeObject(std::string(className), std::string(SaveClasses::Library));
}

bool SaveGraph::IsRecord(const SaveValue& value, std::string_view className) {
  // Only the class name is compared, not the library, and an empty reference is no record of any
  // class.
  const Object* object = ObjectOf(value);
  return object && object->ClassName() == className;
}

SaveValue SaveGraph::MakeEnum(std::string_view className, int32_t value, bool inlineValue) {
  return Codec::Nrbf::MakeEnum(std::string(className), std::string(SaveClasses::Library), value, inlineValue);
}

std::optional<int32_t> SaveGraph::ReadEnum(const SaveValue& value, std::string_view className) {
  const Object* object = ObjectOf(value);
  if (!object || object->ClassName() != className) return std::nullopt;
  const Value* number = object->Find("value__");
  if (!number) return std::nullopt;
  // An enumeration stored over another underlying type, such as a byte, is refused and not
  // converted.
  if (const auto* typed = std::get_if<int32_t>(number)) return *typed;
  return std::nullopt;
}

SaveRecordArray SaveGraph::MakeRecordArray(std::string_view elementClass, std::vector<SaveValue> items) {
  return Codec::Nrbf::MakeArray(TypeInfo::OfClass(std::string(elementClass), std::string(SaveClasses::Library)),
                                std::move(items));
}

bool SaveGraph::IsRecordArray(const SaveValue& value, std::string_view elementClass) {
  // Looks at the declared element type and not at the elements, so an empty array still passes.
  const auto* array = std::get_if<ArrayPtr>(&value);
  return array && *array && (*array)->ElementType.Kind == BinaryType::Class &&
         (*array)->ElementType.ClassName == elementClass;
}

SaveRecord SaveGraph::MakeIntList(std::span<const int32_t> items, int32_t version) {
  ArrayPtr backing = Codec::Nrbf::MakeArray(TypeInfo::OfPrimitive(PrimitiveType::Int32));
  // Five items give a capacity of 8: the array gets the five numbers and then three zeros, while
  // "_size" stays 5 so that readers stop before the padding.
  size_t capacity = ListCapacity(items.size());
  backing->Items.reserve(capacity);
  for (int32_t item : items) backing->Items.emplace_back(item);
  while (backing->Items.size() < capacity) backing->Items.emplace_back(int32_t{0});
  // No library is passed here, unlike in MakeRecord, because the list class is .NET's own.
  ObjectPtr list = Codec::Nrbf::MakeObject(std::string(ListDefinition) + "[" + CorlibArgument("System.Int32") + "]");
  list->Add("_items", TypeInfo::OfPrimitiveArray(PrimitiveType::Int32), backing)
      .Add("_size", TypeInfo::OfPrimitive(PrimitiveType::Int32), static_cast<int32_t>(items.size()))
      .Add("_version", TypeInfo::OfPrimitive(PrimitiveType::Int32), version);
  return list;
}

std::optional<std::vector<int32_t>> SaveGraph::ReadIntList(const SaveValue& value) {
  const Object* list = ObjectOf(value);
  if (!list || Codec::Nrbf::GenericDefinitionName(list->ClassName()) != ListDefinition) return std::nullopt;
  // The argument is checked as well as the elements, since an empty list of another type has no
  // element that could give it away.
  std::vector<std::string> arguments = Codec::Nrbf::GenericArgumentNames(list->ClassName());
  if (arguments.size() != 1 || arguments[0] != "System.Int32") return std::nullopt;
  std::optional<std::vector<Value>> items = ListItems(*list);
  if (!items) return std::nullopt;
  std::vector<int32_t> numbers;
  numbers.reserve(items->size());
  for (const Value& item : *items) {
    const auto* number = std::get_if<int32_t>(&item);
    // One element of another kind rejects the whole list, so a caller never gets a shortened one.
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

SaveRecord SaveGraph::MakeRecordList(std::string_view elementClass, std::vector<SaveValue> items, int32_t version) {
  const std::string library(SaveClasses::Library);
  // Taken before `items` is moved into the array and before the padding, either of which would
  // make the count wrong.
  const int32_t size = static_cast<int32_t>(items.size());
  ArrayPtr backing = Codec::Nrbf::MakeArray(TypeInfo::OfClass(std::string(elementClass), library), std::move(items));
  // The spare slots become empty references, as in a .NET array of objects: three records give
  // four slots, the last one empty.
  backing->Items.resize(ListCapacity(backing->Items.size()));
  ObjectPtr list = Codec::Nrbf::MakeObject(std::string(ListDefinition) + "[" + GameArgument(elementClass) + "]");
  list->Add("_items", TypeInfo::OfClass(std::string(elementClass) + "[]", library), backing)
      .Add("_size", TypeInfo::OfPrimitive(PrimitiveType::Int32), size)
      .Add("_version", TypeInfo::OfPrimitive(PrimitiveType::Int32), version);
  return list;
}

std::optional<std::vector<SaveValue>> SaveGraph::ReadList(const SaveValue& value) {
  const Object* list = ObjectOf(value);
  if (!list || Codec::Nrbf::GenericDefinitionName(list->ClassName()) != ListDefinition) return std::nullopt;
  // Elements are copied out, but records among them are held by pointer and stay shared with the
  // list.
  return ListItems(*list);
}

// The pairs are written in the order given and their keys are not compared, so the caller must
// pass distinct keys. `keyArgument` and `keyType` describe the same type and have to agree.
SaveRecord SaveGraph::MakeDictionary(const std::string& keyArgument, const std::string& valueArgument,
                                     const TypeInfo& keyType, const TypeInfo& valueType, std::vector<Pair> pairs,
                                     int32_t version) {
  const std::string arguments = "[" + keyArgument + "," + valueArgument + "]";
  // .NET compares enumeration keys with its enum comparer, everything else with the generic one.
  const char* comparerName = keyType.Kind == BinaryType::Class ? "System.Collections.Generic.EnumEqualityComparer`1"
                                                                 : "System.Collections.Generic.GenericEqualityComparer`1";
  // The comparer has no members; its class name alone tells .NET which one to use, and that takes
  // the key argument but not the value argument.
  ObjectPtr comparer = Codec::Nrbf::MakeObject(std::string(comparerName) + "[" + keyArgument + "]");
  ObjectPtr map = Codec::Nrbf::MakeObject(std::string(DictionaryDefinition) + arguments);
  map->Add("Version", TypeInfo::OfPrimitive(PrimitiveType::Int32), version)
      .Add("Comparer", TypeInfo::OfSystemClass(comparer->ClassName()), comparer)
      .Add("HashSize", TypeInfo::OfPrimitive(PrimitiveType::Int32), DictionarySize(pairs.size()));
  // A map that never held an entry has no buckets and no pair array.
  if (!pairs.empty()) {
    const std::string pairType = "System.Collections.Generic.KeyValuePair`2" + arguments;
    ArrayPtr items = Codec::Nrbf::MakeArray(TypeInfo::OfSystemClass(pairType));
    items->Items.reserve(pairs.size());
    // Every pair has the same members: one layout for all of them.
    const Codec::Nrbf::LayoutPtr pairLayout = std::make_shared<const Codec::Nrbf::ClassLayout>(
        Codec::Nrbf::ClassLayout{pairType, {}, {"key", "value"}, {keyType, valueType}});
    for (auto& [key, value] : pairs) {
      auto pair = std::make_shared<Object>(pairLayout);
      // The indexes follow the member order in `pairLayout`, "key" and then "value"; reordering
      // the names there means reordering these too.
      pair->Values()[0] = std::move(key);
      pair->Values()[1] = std::move(value);
      // A KeyValuePair is a value type in .NET, so it is written inside the array and not as a
      // reference to a separate object.
      pair->Inline = true;
      items->Items.emplace_back(std::move(pair));
    }
    map->Add("KeyValuePairs", TypeInfo::OfSystemClass(pairType + "[]"), items);
  }
  return map;
}

std::optional<std::vector<SaveGraph::Pair>> SaveGraph::ReadDictionary(const SaveValue& value) {
  const Object* map = ObjectOf(value);
  if (!map || Codec::Nrbf::GenericDefinitionName(map->ClassName()) != DictionaryDefinition) return std::nullopt;
  std::vector<Pair> pairs;
  const Value* stored = map->Find("KeyValuePairs");
  // An absent or empty pair array is a valid empty map, which is how MakeDictionary writes one; it
  // is not a failure.
  if (!stored || Codec::Nrbf::IsNull(*stored)) return pairs;
  const auto* array = std::get_if<ArrayPtr>(stored);
  if (!array) return std::nullopt;
  // A HashSize of 0 beside pairs would make .NET drop them; we keep them.
  for (const Value& item : (*array)->Items) {
    const Object* pair = ObjectOf(item);
    if (!pair) return std::nullopt;
    const Value* key = pair->Find("key");
    const Value* content = pair->Find("value");
    // A pair lacking either member fails the whole read, so no half-read map comes back.
    if (!key || !content) return std::nullopt;
    pairs.emplace_back(*key, *content);
  }
  return pairs;
}

int32_t SaveGraph::HashtableSize(size_t count) {
  // .NET fills a Hashtable to 72 percent at most. Three entries do not fit size 3, as 3 * 72 / 100
  // is 2, but fit size 7, which allows 5.
  return FirstSize([count](int32_t size) { return count <= static_cast<size_t>(size) * 72 / 100; });
}

int32_t SaveGraph::DictionarySize(size_t count) {
  // Without this an empty map would get size 3, although it has no buckets.
  if (count == 0) return 0;
  // A Dictionary may fill every bucket, so four entries need 7 where three still fit in 3.
  return FirstSize([count](int32_t size) { return count <= static_cast<size_t>(size); });
}

size_t SaveGraph::ListCapacity(size_t count) {
  if (count == 0) return 0;
  // A .NET list starts at four slots on its first Add and then doubles, so 4 items give 4 and 9
  // give 16.
  size_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return capacity;
}

}  // namespace Game::Managers::SaveManager
