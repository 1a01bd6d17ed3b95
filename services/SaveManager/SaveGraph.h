#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "services/SaveManager/SaveEnum.h"
#include "services/SaveManager/SaveValue.h"

namespace Game::Managers::SaveManager {

namespace detail {
template <typename T, typename V>
struct IsAlternativeOf : std::false_type {};
template <typename T, typename... Ts>
struct IsAlternativeOf<T, std::variant<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};

template <typename E, typename = void>
struct HasSaveEnum : std::false_type {};
template <typename E>
struct HasSaveEnum<E, std::void_t<decltype(SaveEnum<E>::ClassName)>> : std::true_type {};
}  // namespace detail

// Builds and reads the values of a table in the shapes .NET gives them, so that the managers that own
// records (levels, cabinet, achievements...) store them as other readers of the format expect: enums
// as "value__" objects, List<T> with "_items"/"_size"/"_version", Dictionary<K,V> with "Version",
// "Comparer", "HashSize" and inline "KeyValuePairs". Readers here are lenient about what does not
// matter (capacity, counters, comparers) and give nothing for a value of another shape.
class SaveGraph {
 public:
  using Pair = std::pair<SaveValue, SaveValue>;

  // One generic argument as a class name carries it: "[System.Int32, mscorlib, ...]".
  static std::string CorlibArgument(std::string_view typeName);
  static std::string GameArgument(std::string_view typeName);

  // A record of one of our classes with no fields yet; a reader gives missing fields their defaults.
  static SaveRecord MakeRecord(std::string_view className);
  static bool IsRecord(const SaveValue& value, std::string_view className);

  // An enumeration value. In a table or an object field it is its own object; as a field declared
  // with the enumeration's type, or a dictionary key, .NET writes it in place (`inlineValue`).
  static SaveValue MakeEnum(std::string_view className, int32_t value, bool inlineValue = false);
  // The number of an enumeration object of that class; nothing for anything else.
  static std::optional<int32_t> ReadEnum(const SaveValue& value, std::string_view className);

  static SaveRecordArray MakeRecordArray(std::string_view elementClass, std::vector<SaveValue> items = {});
  // An array declared as elements of that record class (null is not one).
  static bool IsRecordArray(const SaveValue& value, std::string_view elementClass);

  // List<int>, its capacity grown as List.Add grows it.
  static SaveRecord MakeIntList(std::span<const int32_t> items, int32_t version = 0);
  // The elements of a List<int>; nothing for anything else, or for a size that its items do not hold.
  static std::optional<std::vector<int32_t>> ReadIntList(const SaveValue& value);
  // List<T> of one of our record classes.
  static SaveRecord MakeRecordList(std::string_view elementClass, std::vector<SaveValue> items, int32_t version = 0);
  // The elements of any List<T>, as for ReadIntList.
  static std::optional<std::vector<SaveValue>> ReadList(const SaveValue& value);

  // Dictionary<K,V>: arguments as CorlibArgument/GameArgument give them, the member types of the
  // pairs ("key", "value"). Enumeration keys must be inline enum objects.
  static SaveRecord MakeDictionary(const std::string& keyArgument, const std::string& valueArgument,
                                   const Codec::Nrbf::TypeInfo& keyType, const Codec::Nrbf::TypeInfo& valueType,
                                   std::vector<Pair> pairs, int32_t version = 0);
  static std::optional<std::vector<Pair>> ReadDictionary(const SaveValue& value);

  // Bucket counts and capacities as .NET picks them for tables only ever added to.
  static int32_t HashtableSize(size_t count);
  static int32_t DictionarySize(size_t count);
  static size_t ListCapacity(size_t count);

  // The value as T, by the rules of a storage's Get: another kind gives `defaultValue`; the empty
  // reference gives an empty text, list, record or array, and `defaultValue` for the other kinds.
  // T is bool, int32_t, float, double, std::string, std::vector<int32_t> (List<int>), SaveRecord,
  // SaveRecordArray, an enumeration with a SaveEnum, or another primitive of the format.
  template <typename T>
  static T As(const SaveValue& value, T defaultValue);
  // The table value for `value`: as As reads it back.
  template <typename T>
  static SaveValue From(T value);
};

template <typename T>
T SaveGraph::As(const SaveValue& value, T defaultValue) {
  if constexpr (std::is_enum_v<T>) {
    static_assert(detail::HasSaveEnum<T>::value, "give the enumeration its stored class with SaveEnum");
    std::optional<int32_t> number = ReadEnum(value, SaveEnum<T>::ClassName);
    return number ? static_cast<T>(*number) : defaultValue;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return Codec::Nrbf::IsNull(value) ? std::string() : defaultValue;
  } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
    if (Codec::Nrbf::IsNull(value)) return {};
    std::optional<std::vector<int32_t>> items = ReadIntList(value);
    return items ? std::move(*items) : defaultValue;
  } else if constexpr (std::is_same_v<T, SaveRecord> || std::is_same_v<T, SaveRecordArray>) {
    if (const auto* pointer = std::get_if<T>(&value)) return *pointer;
    return Codec::Nrbf::IsNull(value) ? T() : defaultValue;
  } else {
    static_assert(detail::IsAlternativeOf<T, SaveValue>::value, "a table holds no value of this type");
    if (const auto* typed = std::get_if<T>(&value)) return *typed;
    return defaultValue;
  }
}

template <typename T>
SaveValue SaveGraph::From(T value) {
  if constexpr (std::is_same_v<T, SaveValue>) {
    return value;
  } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return SaveValue();
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(detail::HasSaveEnum<T>::value, "give the enumeration its stored class with SaveEnum");
    return MakeEnum(SaveEnum<T>::ClassName, static_cast<int32_t>(value));
  } else if constexpr (std::is_convertible_v<T, std::string_view>) {
    // a literal must become text, never a bool
    return SaveValue(std::in_place_type<std::string>, std::string_view(value));
  } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
    return MakeIntList(value);
  } else {
    static_assert(detail::IsAlternativeOf<T, SaveValue>::value, "a table holds no value of this type");
    return SaveValue(std::in_place_type<T>, std::move(value));
  }
}

}  // namespace Game::Managers::SaveManager
