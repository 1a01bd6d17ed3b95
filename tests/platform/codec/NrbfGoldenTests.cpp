// Tables written by Mono's BinaryFormatter (made by mono/NrbfOracle.cs, committed under data/) against
// our reader and writer. These run without Mono.
#include <gtest/gtest.h>

#include "platform/codec/NrbfReader.h"
#include "platform/codec/NrbfWriter.h"
#include "tests/platform/codec/NrbfTestSupport.h"

namespace {

using namespace NrbfTest;

// Each name stands for a pair of files, nrbf-<name>.bin with the bytes and nrbf-<name>.txt with
// the expected text. Adding a name here without both files makes ReadFile throw in the tests that
// use it.
const char* const GoldenNames[] = {"profile",   "common",     "mixed",       "ints-10",   "ints-1000", "ints-1025",
                                   "ints-3000", "bytes-5000", "doubles-700", "bools-600", "text-600"};

class NrbfGolden : public testing::TestWithParam<const char*> {};

TEST_P(NrbfGolden, ReadsEveryValueMonoWrote) {
  std::vector<uint8_t> stored = ReadFile(DataPath(std::string("nrbf-") + GetParam() + ".bin"));
  EXPECT_EQ(TableText(Read(stored)), ReadText(DataPath(std::string("nrbf-") + GetParam() + ".txt")));
}

// Mono's graph read by us and written again reads back to the same table, and from then on our
// write -> read -> write is byte-identical.
TEST_P(NrbfGolden, RewritesWhatMonoWroteAsTheSameTable) {
  // The rewritten bytes are not compared with the golden file here, only the text they read back
  // to. Byte equality is asked of our own second write.
  Value first = Read(ReadFile(DataPath(std::string("nrbf-") + GetParam() + ".bin")));
  std::vector<uint8_t> written = WritePadded(first);
  Value second = Read(written);
  EXPECT_EQ(TableText(second), ReadText(DataPath(std::string("nrbf-") + GetParam() + ".txt")));
  EXPECT_EQ(WritePadded(second), written);
}

INSTANTIATE_TEST_SUITE_P(NrbfTables, NrbfGolden, testing::ValuesIn(GoldenNames), [](const auto& info) {
  // gtest accepts only letters, digits and underscores in a parameter name, so "ints-10" is
  // registered as "ints_10".
  std::string name = info.param;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

// Entry order matters, because it becomes the order of the Keys and Values arrays and the result
// is compared byte for byte. The version is passed as 9 since the two-argument-free default would
// give 7, the number of entries; the size 17 is what HashtableSize(7) gives too.
ObjectPtr ProfileSample() {
  return MakeStorage({{"levels_open_chest", MakeIntList({3, 7}, 4, 2)},
                      {"boosters", {}},
                      {"localization", "en"},
                      {"music_volume", 80.0f},
                      {"music", true},
                      {"type_level", MakeEnum("Game.Managers.LevelSettingsManager.ELevelType", GameLibrary, 2)},
                      {"current_lvl", 12}},
                     9, 17);
}

// The text "Player.dat" occurs twice, as an entry and as FileName inside the record, so this graph
// exercises repeated strings.
ObjectPtr CommonSample() {
  ObjectPtr player = MakeObject("Game.Managers.SaveManager.SaveStorageReference", GameLibrary);
  player->Add("DisplayName", TypeInfo::OfString(), "Player").Add("FileName", TypeInfo::OfString(), "Player.dat");
  ArrayPtr references =
      MakeArray(TypeInfo::OfClass("Game.Managers.SaveManager.SaveStorageReference", GameLibrary), {player});
  return MakeStorage({{"active_storage_id", "Player.dat"}, {"reference_list", references}}, 2, 3);
}

// Same graph as Mono's, same bytes: layout, ids, metadata reuse, string references and the zero padding
// of the stored buffer all match.
TEST(NrbfGoldenWriter, WritesTheBytesMonoWritesForTheSameGraph) {
  EXPECT_EQ(WritePadded(ProfileSample()), ReadFile(DataPath("nrbf-profile.bin")));
  EXPECT_EQ(WritePadded(CommonSample()), ReadFile(DataPath("nrbf-common.bin")));
}

// T decides which alternative of Value is stored, so it must match the type argument: uint8_t for
// Byte, int32_t for Int32. Callers name T explicitly because it can't be deduced from a lambda.
template <typename T>
ArrayPtr Primitives(PrimitiveType type, size_t count, T (*item)(size_t)) {
  ArrayPtr array = MakeArray(TypeInfo::OfPrimitive(type));
  for (size_t i = 0; i < count; ++i) array->Items.emplace_back(item(i));
  return array;
}

// Large primitive arrays and long strings break the plain doubling of the stored buffer; the padding
// must still come out as Mono's.
TEST(NrbfGoldenWriter, PadsTheStoredBufferAsMonoDoesForLargeWrites) {
  struct Case {
    const char* Name;
    Value Content;
  };
  auto ints = [](size_t n) {
    return Primitives<int32_t>(PrimitiveType::Int32, n, [](size_t i) { return static_cast<int32_t>(i) * 7 - 3; });
  };
  std::string text;
  // Each round adds two bytes, either one two-byte UTF-8 character or "ab". The result is 600
  // bytes but 450 characters, so a length counted in characters would show up as a difference.
  for (int i = 0; i < 300; ++i) text += i % 2 == 0 ? "\xD1\x81" : "ab";
  // The byte items wrap at 256: index 20 gives 260, stored as 4.
  const Case cases[] = {
      {"ints-10", ints(10)},
      {"ints-1000", ints(1000)},
      {"ints-1025", ints(1025)},
      {"ints-3000", ints(3000)},
      {"bytes-5000",
       Primitives<uint8_t>(PrimitiveType::Byte, 5000, [](size_t i) { return static_cast<uint8_t>(i * 13); })},
      {"doubles-700", Primitives<double>(PrimitiveType::Double, 700, [](size_t i) { return i / 3.0; })},
      {"bools-600", Primitives<bool>(PrimitiveType::Boolean, 600, [](size_t i) { return i % 3 == 0; })},
      {"text-600", text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<uint8_t> golden = ReadFile(DataPath(std::string("nrbf-") + c.Name + ".bin"));
    // The key, version 1 and size 3 are the same for each case, so the content alone sets the
    // length of the stream.
    std::vector<uint8_t> ours = WritePadded(MakeStorage({{"a", c.Content}}, 1, 3));
    // A wrong amount of padding shows here as two plain numbers, before the long dump of a byte
    // mismatch.
    EXPECT_EQ(ours.size(), golden.size());
    EXPECT_EQ(ours, golden);
  }
}

TEST(NrbfGoldenReader, GivesAnObjectReachedTwiceAsOneSharedObject) {
  Value root = Read(ReadFile(DataPath("nrbf-mixed.bin")));
  const Object& table = *std::get<ObjectPtr>(*std::get<ObjectPtr>(root)->Find("Data"));
  const std::vector<Value>& keys = ItemsOf(table.Find("Keys"));
  const std::vector<Value>& values = ItemsOf(table.Find("Values"));
  // Returns a reference into the graph held by root, so root must outlive it. A missing key
  // throws, which fails the test with the key's name.
  auto valueOf = [&](const std::string& key) -> const Value& {
    for (size_t i = 0; i < keys.size(); ++i) {
      if (std::get<std::string>(keys[i]) == key) return values[i];
    }
    throw std::runtime_error("no key " + key);
  };
  const ObjectPtr& level = std::get<ObjectPtr>(valueOf("level_\xD1\x81ompleted"));
  // This compares the pointers, not the contents: two equal copies would fail.
  EXPECT_EQ(level, std::get<ObjectPtr>(valueOf("puzzle_\xD1\x81ompleted")));
  EXPECT_EQ(level->ClassName(), "Game.Managers.LevelCompletedManager.LevelCompletedManager+Settings");
  EXPECT_EQ(level->LibraryName(), GameLibrary);
  EXPECT_FALSE(level->Inline);

  // Type information survives: enumeration fields are inline class values, backing fields keep their names.
  const Object& achievements = *std::get<ObjectPtr>(valueOf("achievements"));
  ASSERT_NE(achievements.Find("<ProfileName>k__BackingField"), nullptr);
  const ObjectPtr& lastType = std::get<ObjectPtr>(*achievements.Find("LastType"));
  EXPECT_TRUE(lastType->Inline);
  // The index count - 1 relies on LastType being the last member of the class.
  EXPECT_EQ(achievements.MemberType(achievements.MemberCount() - 1),
            TypeInfo::OfClass("Game.Managers.LevelSettingsManager.ELevelType", GameLibrary));
  EXPECT_EQ(std::get<int32_t>(*lastType->Find("value__")), 1);
}

}  // namespace
