/*
 * Pins down how INI text is read, looked up, changed and written back. Most tests load a short
 * text through one helper and then ask the resulting file for names, keys and raw values; others
 * build sections by hand or pass in their own comparer. The comparers at the top change how names
 * match, count the comparisons or force hash collisions, which makes the index behind the lookups
 * visible from outside. Indexing a file with an unknown section name creates that section, so
 * tests check names and counts with that in mind.
 */
#include "kernel/Configuration/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

using namespace Game::Configuration;

namespace {

// Uses the default comparer and the default bounds. Tests that need others make their own file.
IniFile Read(std::string_view text) {
  IniFile file;
  file.LoadText(text);
  return file;
}

// Names and keys that must match exactly.
class OrdinalComparer final : public IStringComparer {
 public:
  // Equality and hash must agree: names that are equal need the same hash, or an index would miss
  // them. Both functions here look at the exact bytes, so "Key" and "key" are two different names.
  bool Equals(std::string_view x, std::string_view y) const override { return x == y; }
  size_t GetHashCode(std::string_view text) const override { return std::hash<std::string_view>{}(text); }
};

// The default matching, counting the name comparisons it is asked for.
class CountingComparer final : public IStringComparer {
 public:
  // Only equality is counted. Hashing a name costs one pass over that name alone, while the number
  // of comparisons shows whether a lookup scans the others.
  bool Equals(std::string_view x, std::string_view y) const override {
    ++Compares;
    return IniFile::DefaultComparer.Equals(x, y);
  }
  // Has to be the hash that belongs to the equality above. A case-sensitive hash would put "KEY0"
  // and "Key0" in different places although Equals calls them the same.
  size_t GetHashCode(std::string_view text) const override { return IniFile::DefaultComparer.GetHashCode(text); }
  // Mutable because Equals is const in the interface but has to count.
  mutable size_t Compares = 0;
};

// Every name hashes alike: lookups must still tell names apart by the comparer.
class CollidingComparer final : public IStringComparer {
 public:
  bool Equals(std::string_view x, std::string_view y) const override { return IniFile::DefaultComparer.Equals(x, y); }
  // One hash for all names is still valid, since equal names do share it. It only makes the hash
  // useless for telling names apart.
  size_t GetHashCode(std::string_view) const override { return 7; }
};

// Key names start again at Key0 in each section: ManyKeys(2, 1) gives "[section0]", "Key0=0",
// "[section1]", "Key0=0". With 0 keys per section the text is headers only.
std::string ManyKeys(size_t sections, size_t keysPerSection) {
  std::string text;
  for (size_t s = 0; s < sections; ++s) {
    text += "[section" + std::to_string(s) + "]\n";
    for (size_t k = 0; k < keysPerSection; ++k) text += "Key" + std::to_string(k) + "=" + std::to_string(k) + "\n";
  }
  return text;
}

}  // namespace

// The count is taken before any indexing, as file["main"] would create the section if reading had
// missed it.
TEST(IniFile, LinesBeforeTheFirstSectionAreIgnored) {
  IniFile file = Read("orphan=1\n[main]\nkey=2\n");
  EXPECT_EQ(file.Count(), 1u);
  EXPECT_EQ(file["main"].Count(), 1u);
  EXPECT_EQ(file["main"]["key"].Value, "2");
  EXPECT_FALSE(file["main"].ContainsKey("orphan"));
}

// A name runs from "[" to the first "]", is trimmed, and whatever follows on the line is dropped:
// "[a]b]" opens "a". "[]" opens a section with the empty name. Without a "]" there is no header,
// and with no section open yet the key after it is lost as well.
TEST(IniFile, SectionHeaderTable) {
  struct Case { const char* text; std::vector<std::string> sections; };
  const std::vector<Case> cases{
      {"[  spaced name  ]\nk=v", {"spaced name"}},
      {"   [indented]\nk=v", {"indented"}},
      {"[unclosed\nk=v", {}},
      {"[]\nk=v", {""}},
      {"[main] trailing text\nk=v", {"main"}},
      {"[a]b]\nk=v", {"a"}},
      {"[\tx\t]", {"x"}},
  };
  // Compares the list of names, not single lookups, because indexing a missing section would
  // create it and hide the failure.
  for (const auto& c : cases) EXPECT_EQ(Read(c.text).Keys(), c.sections) << c.text;

  IniFile file = Read("[]\nk=v\n[main] ; note\nx=1");
  EXPECT_EQ(file[""]["k"].Value, "v");
  EXPECT_EQ(file["main"]["x"].Value, "1");

  // A broken header does not open a section: its keys land in the one before.
  IniFile broken = Read("[first]\n[second\nk=v");
  EXPECT_EQ(broken.Keys(), std::vector<std::string>{"first"});
  EXPECT_EQ(broken["first"]["k"].Value, "v");
}

// The later section replaces the content of the earlier one as a whole, so "a" is gone and only
// b=20 is left. Its place in the order and its first spelling, "Main", stay.
TEST(IniFile, RepeatedSectionDiscardsTheKeysOfTheEarlierOne) {
  IniFile file = Read("[Main]\na=1\nb=2\n[other]\nc=3\n[MAIN]\nb=20\n");
  EXPECT_EQ(file.Keys(), (std::vector<std::string>{"Main", "other"}));
  EXPECT_FALSE(file["main"].ContainsKey("a"));
  EXPECT_EQ(file["main"]["b"].Value, "20");
  EXPECT_EQ(file["main"].Count(), 1u);
}

// A ";" starts a comment only as the first character after leading white space. Further along it
// belongs to the value, and "#" is an ordinary character even at the start of a key.
TEST(IniFile, CommentsAreWholeLinesOnly) {
  IniFile file = Read("[s]\n;a=1\n   ; b=2\nc=3 ; not a comment\n#d=4\ne=x;y\n");
  const IniSection& s = file["s"];
  EXPECT_EQ(s.Keys(), (std::vector<std::string>{"c", "#d", "e"}));
  EXPECT_EQ(s["c"].Value, "3 ; not a comment");
  EXPECT_EQ(s["#d"].Value, "4");
  EXPECT_EQ(s["e"].Value, "x;y");
}

// A row with no value expects that the line stores nothing. For such rows the lookup yields the
// default value, which has no text either.
TEST(IniFile, KeyValueLineTable) {
  struct Case { const char* line; const char* key; std::optional<std::string> value; };
  const std::vector<Case> cases{
      {"=orphan", "", std::nullopt},            // starts with "=": skipped
      {"   =value", "", "value"},               // white space before "=": the empty key
      {"key = value", "key", " value"},         // key trimmed, value kept as it is
      {"key=", "key", ""},
      {"key=a=b", "key", "a=b"},                // split at the first "="
      {"key=  spaced  ", "key", "  spaced  "},
      {"no equals sign", "no equals sign", std::nullopt},
      {"\tkey\t=\"quoted\"", "key", "\"quoted\""},
  };
  for (const auto& c : cases) {
    IniFile file = Read(std::string("[s]\n") + c.line + "\n");
    // Looking up a key that is missing does not add it, so the count on the next line still shows
    // what reading stored.
    EXPECT_EQ(file["s"][c.key].Value, c.value) << c.line;
    // Tests whether there is a value, not whether it has text: "key=" stores an empty string and
    // counts as 1.
    EXPECT_EQ(file["s"].Count(), c.value ? 1u : 0u) << c.line;
  }
}

// Reading stores " value" with its space. The trimming happens in GetString, and passing true
// turns it off.
TEST(IniFile, SpacesAroundTheEqualsSign) {
  IniFile file = Read("[s]\nkey = value\n");
  EXPECT_EQ(file["s"]["key"].GetString(), "value");
  EXPECT_EQ(file["s"]["key"].GetString(true), " value");
}

TEST(IniFile, NamesAndKeysIgnoreCaseAndTheLastDuplicateWins) {
  IniFile file = Read("[Main]\nLanguage=en\nlanguage=de\n");
  EXPECT_EQ(file["main"]["LANGUAGE"].Value, "de");
  EXPECT_EQ(file["MAIN"].Count(), 1u);
  // The first spelling of a key stays.
  EXPECT_EQ(file["main"].Keys(), std::vector<std::string>{"Language"});
  EXPECT_TRUE(file.ContainsSection("mAiN"));
}

// A line may end in CR LF, a lone CR or a lone LF, and the last one needs no ending. Were the byte
// order mark not skipped, the first line would not begin with "[" and the section would be lost.
// Text and stream are separate ways in, so both are tried.
TEST(IniFile, LineEndingsByteOrderMarkAndBlankLines) {
  IniFile file = Read("\xEF\xBB\xBF[s]\r\na=1\rb=2\n\n   \r\nc=3");
  EXPECT_EQ(file["s"].Keys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(file["s"]["c"].Value, "3");

  std::istringstream stream("\xEF\xBB\xBF[from stream]\nk=v\n");
  IniFile streamed;
  streamed.Load(stream);
  EXPECT_EQ(streamed["from stream"]["k"].Value, "v");
}

// Loading into a file that has content merges by section, not by key: "a" stays, "c" is appended,
// and "b" is replaced whole, so its old key "y" does not survive.
TEST(IniFile, LoadingAddsToAndReplacesWhatIsThere) {
  IniFile file = Read("[a]\nx=1\n[b]\ny=2\n");
  file.LoadText("[b]\nz=3\n[c]\nw=4\n");
  EXPECT_EQ(file.Keys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(file["b"].ContainsKey("y"));
  EXPECT_EQ(file["b"]["z"].Value, "3");
}

TEST(IniFile, SaveWritesSectionsValuesAndAnEmptyLine) {
  IniFile file = Read("; comment\n[main]\n  key = value  \nempty=\n\n[Empty]\n[last]\nk=\"q\"");
  // A value without text is written as "none=", the same as an empty one. The difference between
  // the two is therefore lost on the way through text.
  file["main"].Set("none", IniValue());
  EXPECT_EQ(file.GetContents(), "[main]\nkey= value  \nempty=\nnone=\n\n[last]\nk=\"q\"\n\n");
  // Sections without keys are left out of the output until this flag is set. They stay in the file
  // object either way, so the same object yields both texts.
  file.SaveEmptySections = true;
  EXPECT_EQ(file.GetContents(), "[main]\nkey= value  \nempty=\nnone=\n\n[Empty]\n\n[last]\nk=\"q\"\n\n");

  std::ostringstream out;
  file.Save(out);
  EXPECT_EQ(out.str(), file.GetContents());
}

// The text is already in the form that saving produces, with no indentation, no comments and an
// empty line after the section. That is why the result can be compared byte for byte.
TEST(IniFile, ReadWriteKeepsEveryValueByteForByte) {
  const std::string text = "[s]\na=  lead and trail  \nb=x=y;z # w\nc=\"  in quotes  \"\nd=\xC3\xA9t\xC3\xA9\n\n";
  IniFile once = Read(text);
  EXPECT_EQ(once.GetContents(), text);
  EXPECT_EQ(Read(once.GetContents()).GetContents(), text);
}

TEST(IniFile, SavesToAndLoadsFromAFile) {
  // The process id keeps test runs that happen at the same time from sharing one file.
  const auto path = std::filesystem::temp_directory_path() / ("ini-test-" + std::to_string(getpid()) + ".ini");
  IniFile file;
  file["main"].Set("language", IniValue("de"));
  file.Save(path);
  IniFile back;
  back.Load(path);
  EXPECT_EQ(back["main"]["language"].Value, "de");
  // Removed before the last check, because loading from a path that no longer exists must throw.
  std::filesystem::remove(path);
  EXPECT_THROW(back.Load(path), std::runtime_error);
}

// A file creates a section on indexing, while a section answers a missing key with the shared
// default and stores nothing. TryGetSection is the way to ask for a section without creating it.
TEST(IniFile, ItemCreatesMissingSectionsButValuesAreNeverCreated) {
  IniFile file;
  EXPECT_EQ(file.TryGetSection("x"), nullptr);
  IniSection& created = file["x"];
  EXPECT_EQ(file.Count(), 1u);
  // Compares addresses: another spelling has to find the very same section, not an equal one.
  EXPECT_EQ(&file["X"], &created);
  EXPECT_EQ(created["missing"], IniValue::Default);
  EXPECT_EQ(created.Count(), 0u);
  EXPECT_EQ(file.TryGetSection("x"), &created);

  // References stay good while other sections come and go.
  for (int i = 0; i < 100; ++i) file[std::to_string(i)];
  created.Set("k", IniValue("v"));
  EXPECT_EQ(file["x"]["k"].Value, "v");
  EXPECT_TRUE(file.Remove("5"));
  EXPECT_FALSE(file.Remove("5"));
  EXPECT_EQ(file["x"]["k"].Value, "v");
}

// Add refuses what the comparer calls equal, whereas Set overwrites it. The refusal also covers
// two equal keys within one initial list, such as "a" and "A".
TEST(IniFile, AddRefusesNamesAndKeysAlreadyPresent) {
  IniFile file;
  file.Add("main");
  EXPECT_THROW(file.Add("MAIN"), std::invalid_argument);
  file.Add("values", {{"a", IniValue("1")}, {"b", IniValue(2)}});
  EXPECT_EQ(file["values"]["B"].Value, "2");
  EXPECT_THROW(file.Add("other", {{"a", IniValue("1")}, {"A", IniValue("2")}}), std::invalid_argument);

  IniSection section;
  section.Add("k", IniValue("v"));
  EXPECT_THROW(section.Add("K", IniValue("w")), std::invalid_argument);
  section.Set("K", IniValue("w"));
  EXPECT_EQ(section["k"].Value, "w");
}

// A section brings its own comparer, but within a file all sections must match keys the file's
// way. Set and Add therefore copy the entries into a section with the file's comparer: "key" is
// not found in "exact" but is found in the copy.
TEST(IniFile, SectionsFromAnotherComparerAreCopiedIntoTheFilesOwn) {
  OrdinalComparer ordinal;
  IniSection exact(ordinal);
  exact.Set("Key", IniValue("v"));
  EXPECT_FALSE(exact.ContainsKey("key"));

  IniFile file;
  file.Set("s", exact);
  EXPECT_EQ(&file["s"].Comparer(), &file.StringComparer());
  EXPECT_TRUE(file["s"].ContainsKey("key"));
  file.Add("t", exact);
  EXPECT_TRUE(file["t"].ContainsKey("KEY"));

  IniFile exactFile(ordinal);
  exactFile.LoadText("[Main]\nKey=1\n[main]\nkey=2\n");
  EXPECT_EQ(exactFile.Keys(), (std::vector<std::string>{"Main", "main"}));
  EXPECT_FALSE(exactFile["Main"].ContainsKey("key"));
}

// Order is the order of appearance, not the alphabet: "b" comes before "a".
TEST(IniFile, EnumeratesNamesAndSectionsInOrder) {
  IniFile file = Read("[b]\nx=1\n[a]\ny=2\n");
  std::vector<std::string> seen;
  for (auto [name, section] : file) seen.push_back(name + ":" + section.Keys().front());
  EXPECT_EQ(seen, (std::vector<std::string>{"b:x", "a:y"}));

  const IniSection& s = file["a"];
  IniValue value;
  EXPECT_TRUE(s.TryGetValue("Y", value));
  EXPECT_EQ(value.Value, "2");
  EXPECT_FALSE(s.TryGetValue("z", value));
  // A failed lookup overwrites the caller's variable with the default, so the "2" from the lookup
  // before does not linger.
  EXPECT_EQ(value, IniValue::Default);
  file.Clear();
  EXPECT_EQ(file.Count(), 0u);
}

TEST(IniFile, ReadingFindsEachNameWithoutComparingItToEveryNameBeforeIt) {
  // 4000 keys in one section and 4000 sections: a scan from the start would compare about
  // eight million pairs each; an index compares a name only with its own hash's names.
  for (const auto& [sections, keys] : {std::pair<size_t, size_t>{1, 4000}, std::pair<size_t, size_t>{4000, 1}}) {
    CountingComparer comparer;
    IniFile file(comparer);
    file.LoadText(ManyKeys(sections, keys));
    // Asserted and not merely expected, since the lookups below would create missing sections and
    // blur the picture.
    ASSERT_EQ(file.Count(), sections);
    EXPECT_EQ(file["SECTION0"]["key0"].Value, "0");
    EXPECT_EQ(file["section" + std::to_string(sections - 1)]["KEY" + std::to_string(keys - 1)].Value,
              std::to_string(keys - 1));
    // The limit is 4 * 4000 = 16000 comparisons for either shape, and it includes the lookups just
    // above. A scan would exceed it several hundred times over.
    EXPECT_LT(comparer.Compares, 4 * sections * keys) << sections << " sections of " << keys << " keys";
  }
}

TEST(IniFile, LookupsStayRightWhenNamesShareAHashAndAfterRemoval) {
  CollidingComparer comparer;
  IniFile file(comparer);
  file.LoadText("[a]\nx=1\ny=2\nz=3\n[b]\nx=4\n[c]\nx=5\n");
  IniSection& a = file["A"];
  EXPECT_EQ(a["X"].Value, "1");
  EXPECT_EQ(a["y"].Value, "2");
  // Removing the first key moves "y" and "z" one place down, and the index must follow. A stale
  // position would return the wrong neighbour's value, which the next checks would show.
  EXPECT_TRUE(a.Remove("x"));
  EXPECT_FALSE(a.ContainsKey("x"));
  EXPECT_EQ(a["Y"].Value, "2");
  EXPECT_EQ(a["z"].Value, "3");
  // A key set again after removal counts as new and goes to the end, so the order becomes y, z, x.
  a.Set("x", IniValue("6"));
  EXPECT_EQ(a.Keys(), (std::vector<std::string>{"y", "z", "x"}));
  EXPECT_EQ(a["X"].Value, "6");
  // The same shift one level up: "c" takes the place of "b". The reference "a" has to survive it,
  // as it is still used below.
  EXPECT_TRUE(file.Remove("b"));
  EXPECT_EQ(file["C"]["x"].Value, "5");
  EXPECT_EQ(file.Keys(), (std::vector<std::string>{"a", "c"}));
  a.Clear();
  EXPECT_FALSE(a.ContainsKey("y"));
  file.Clear();
  EXPECT_FALSE(file.ContainsSection("a"));
}

// Bounds apply to the text as a whole and are checked before the file changes. Each refused text
// meets a file that already holds "kept", and afterwards that must be its only section. The
// expected messages spell out 10000 and 100000, so changing the default bounds means changing them
// too.
TEST(IniFile, TextPastTheSectionOrKeyBoundIsRefusedWithoutStoringAnyOfIt) {
  struct Case {
    const char* Label;
    std::string Text;
    const char* Error;  // none: the text reads
  };
  const size_t sections = IniFile::DefaultMaxSections;
  const size_t keys = IniFile::DefaultMaxKeys;
  const std::vector<Case> cases = {
      {"sections at the bound", ManyKeys(sections, 0), nullptr},
      {"one section more", ManyKeys(sections + 1, 0), "INI text has more than 10000 sections"},
      {"keys at the bound", ManyKeys(1, keys), nullptr},
      {"one key more", ManyKeys(1, keys + 1), "INI text has more than 100000 keys"},
      {"one key more, spread over sections", ManyKeys(keys / 100 + 1, 100), "INI text has more than 100000 keys"},
      {"one key more, all the same key", "[s]\n" + [&] {
         // The condition is i <= keys, which gives 100001 lines. All set the same key, so only one
         // would be stored; the bound therefore counts key lines read, not distinct keys.
         std::string lines;
         for (size_t i = 0; i <= keys; ++i) lines += "k=v\r\n";
         return lines;
       }(), "INI text has more than 100000 keys"},
  };
  for (const Case& c : cases) {
    IniFile file;
    file.LoadText("[kept]\nk=v\n");
    if (!c.Error) {
      EXPECT_NO_THROW(file.LoadText(c.Text)) << c.Label;
      continue;
    }
    try {
      file.LoadText(c.Text);
      ADD_FAILURE() << c.Label << ": read";
    } catch (const IniLimitError& e) {
      EXPECT_STREQ(e.what(), c.Error) << c.Label;
    }
    EXPECT_EQ(file.Keys(), std::vector<std::string>{"kept"}) << c.Label;
  }
  // A file may raise its own bounds.
  IniFile file;
  // The bound belongs to the single file object. With 200000 allowed, the 100001 keys refused
  // above now load.
  file.MaxKeys = keys * 2;
  EXPECT_NO_THROW(file.LoadText(ManyKeys(1, keys + 1)));
  EXPECT_EQ(file["section0"].Count(), keys + 1);
}
