/*
 * Feeds forged, damaged and over-limit archives to AssetBundle and checks that each is turned away
 * with a usable reason. Archives the normal writer refuses to build come from RawZip, some with
 * sizes then altered by DeclareSize; valid ones come from BundleWriter and are cut, flipped or
 * opened under tight limits. Faults in the zip structure, the manifest or the declared sizes must
 * show when the bundle is opened. Faults inside an entry's contents must leave the bundle open and
 * show only when that entry is read, so those tests first assert that opening worked.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/bundle/AssetBundle.h"
#include "tests/platform/bundle/BundleTestSupport.h"

using Bundle::AssetBundle;
using Bundle::BundleLimits;
using namespace BundleTest;

namespace {

// One row of the refusal table. ExpectedReason is a fragment searched for in the error text, not
// the whole message, so the wording around it can change without breaking the row.
struct HostileCase {
  const char* Label;
  std::vector<std::pair<std::string, std::string>> Entries;
  const char* ExpectedReason;
};

// The brackets balance, so the text is well-formed JSON and only its depth can be objected to:
// DeepJson(2) gives "[[]]".
std::string DeepJson(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

// Each archive here is refused whole, with a reason, whatever else it holds.
TEST(BundleHostile, ForeignOrDamagedArchivesAreRefused) {
  // Lists only Assets/a.txt. Rows that pair it with a second, hostile entry therefore show that an
  // entry is judged even when the manifest never mentions it.
  const std::string okManifest = Manifest(R"({"Assets/a.txt": "binary"})");
  const std::vector<HostileCase> cases = {
      {"a foreign zip", {{"readme.txt", "hello"}}, "no manifest"},
      {"an entry above the bundle", {{"manifest.json", okManifest}, {"Assets/a.txt", "a"}, {"../evil.sh", "x"}}, "unsafe"},
      {"an absolute entry", {{"manifest.json", okManifest}, {"Assets/a.txt", "a"}, {"/etc/cron.d/x", "x"}}, "unsafe"},
      {"an entry climbing through a folder", {{"manifest.json", okManifest}, {"Assets/a.txt", "a"}, {"Assets/../../x", "x"}}, "unsafe"},
      {"a backslash entry", {{"manifest.json", okManifest}, {"Assets/a.txt", "a"}, {"..\\x", "x"}}, "unsafe"},
      {"a drive entry", {{"manifest.json", okManifest}, {"Assets/a.txt", "a"}, {"C:/x", "x"}}, "unsafe"},
      {"a manifest naming a path above", {{"manifest.json", Manifest(R"({"../a.txt": "binary"})")}}, "unsafe"},
      {"a manifest naming a missing entry", {{"manifest.json", Manifest(R"({"Assets/b.txt": "binary"})")}}, "missing"},
      {"an unknown entry type", {{"manifest.json", Manifest(R"({"Assets/a.txt": "program"})")}, {"Assets/a.txt", "a"}}, "unknown type"},
      {"a type that is no text", {{"manifest.json", Manifest(R"({"Assets/a.txt": 4})")}, {"Assets/a.txt", "a"}}, "unknown type"},
      {"another format", {{"manifest.json", R"({"format": 2, "name": "x", "version": "1", "entries": {}})"}}, "format"},
      {"a manifest that is no JSON", {{"manifest.json", "{\"format\": 1,"}}, "not a JSON object"},
      {"a manifest that is an array", {{"manifest.json", "[]"}}, "not a JSON object"},
      {"a manifest without a name", {{"manifest.json", R"({"format": 1, "version": "1", "entries": {}})"}}, "no name"},
      {"a manifest nested too deeply", {{"manifest.json", DeepJson(100000)}}, "nested"},
      {"a scene list naming a binary", {{"manifest.json", Manifest(R"({"Assets/a.txt": "binary"})", R"(["Assets/a.txt"])")}, {"Assets/a.txt", "a"}}, "scene list"},
      {"a scene list that is no list", {{"manifest.json", Manifest("{}", R"("level_0")")}}, "scene list"},
      {"two entries differing in case", {{"manifest.json", okManifest}, {"Assets/a.txt", "a"}, {"ASSETS/A.TXT", "b"}}, "twice"},
  };
  // The error string is new for each row, so a reason left by an earlier row cannot satisfy a
  // later one. Checking the reason as well as the null result catches a row that is refused for
  // some other cause than the one it was written for.
  for (const auto& c : cases) {
    std::string error;
    auto bundle = AssetBundle::OpenBytes(RawZip(c.Entries), &error);
    EXPECT_EQ(bundle, nullptr) << c.Label;
    EXPECT_NE(error.find(c.ExpectedReason), std::string::npos) << c.Label << ": " << error;
  }
}

TEST(BundleHostile, BytesThatAreNoZipAreRefused) {
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::vector<uint8_t> noise(4096);
  for (auto& b : noise) b = static_cast<uint8_t>(rng());
  auto good = SampleWriter().ToBytes();
  // A zip keeps its central directory and end record at the tail, so the first half has local
  // entries but nothing that lists them.
  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> endOnly(good.end() - 22, good.end());  // an end record pointing at nothing
  // The inputs run from no bytes at all, through the two letters that zip signatures start with,
  // to an intact end record whose directory has been cut away.
  for (const auto& bytes : {std::vector<uint8_t>{}, Bytes("PK"), noise, truncated, endOnly}) {
    std::string error;
    EXPECT_EQ(AssetBundle::OpenBytes(bytes, &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

TEST(BundleHostile, EveryByteFlipOfABundleFailsCleanly) {
  // Any single damaged byte either leaves the bundle unopened or makes the damaged entry's read
  // fail; nothing crashes and no read returns wrong data silently.
  Bundle::BundleWriter writer("x", "1");
  writer.Add("Assets/a.txt", Bundle::EntryType::Binary, Bytes("payload payload payload"));
  auto good = writer.ToBytes();
  // The archive is opened once per byte it holds, so a larger payload makes this loop longer and
  // each round slower.
  for (size_t i = 0; i < good.size(); ++i) {
    auto damaged = good;
    // XOR with a nonzero value changes the byte whatever it was; 'P' (0x50), for instance, becomes
    // 0x0A.
    damaged[i] ^= 0x5A;
    auto bundle = AssetBundle::OpenBytes(damaged);
    if (!bundle) continue;
    auto bytes = bundle->ReadBytes("Assets/a.txt");
    // A failed read is an accepted outcome, and so is a read that still gives the exact payload,
    // since a flip may hit a byte the contents do not depend on. Only different bytes count as a
    // failure.
    if (bytes) {
      EXPECT_EQ(*bytes, Bytes("payload payload payload")) << "byte " << i;
    }
  }
}

// The same valid archive is opened again and again with one limit lowered each time and the others
// left at their defaults, so each refusal can be traced to a single limit.
TEST(BundleHostile, LimitsBoundSizesAndCounts) {
  auto good = SampleWriter().ToBytes();
  std::string error;
  BundleLimits smallFile;
  // One byte under the real size is the largest limit that must still refuse the archive.
  smallFile.MaxFileBytes = good.size() - 1;
  EXPECT_FALSE(AssetBundle::OpenBytes(good, &error, smallFile));
  EXPECT_NE(error.find("larger"), std::string::npos) << error;

  BundleLimits smallEntry;
  smallEntry.MaxEntryBytes = 8;
  EXPECT_FALSE(AssetBundle::OpenBytes(good, &error, smallEntry));
  EXPECT_NE(error.find("larger than the limit"), std::string::npos) << error;

  BundleLimits fewEntries;
  // SampleWriter makes five add calls, so its bundle is past three entries however the atlas is
  // stored.
  fewEntries.MaxEntries = 3;
  EXPECT_FALSE(AssetBundle::OpenBytes(good, &error, fewEntries));
  EXPECT_NE(error.find("too many"), std::string::npos) << error;

  BundleLimits smallManifest;
  smallManifest.MaxManifestBytes = 16;
  EXPECT_FALSE(AssetBundle::OpenBytes(good, &error, smallManifest));

  BundleLimits shortPaths;
  // Even the manifest's own name has 13 characters, and a scene path such as
  // Assets/Levels/0/level_0.json has 28.
  shortPaths.MaxPathLength = 10;
  EXPECT_FALSE(AssetBundle::OpenBytes(good, &error, shortPaths));

  TempDir dir;
  std::string path = dir.File("big");
  WriteFile(path, good);
  EXPECT_FALSE(AssetBundle::OpenFile(path, &error, smallFile));
  // The control for the whole test: the same bytes open under the default limits, so the refusals
  // above come from the limits and not from the archive.
  EXPECT_TRUE(AssetBundle::OpenFile(path, &error));
}

TEST(BundleHostile, EncryptedEntriesAreRefused) {
  std::vector<uint8_t> zip;
  try {
    zip = RawZip({{"manifest.json", Manifest(R"({"Assets/a.txt": "binary"})")}, {"Assets/a.txt", "secret"}}, "pw");
  } catch (const std::runtime_error&) {
    // RawZip throws when libzip cannot set the encryption. The skip leaves the test at once, so
    // the checks below run only on an archive that was really written.
    GTEST_SKIP() << "this libzip cannot write encrypted entries";
  }
  std::string error;
  EXPECT_FALSE(AssetBundle::OpenBytes(zip, &error));
  EXPECT_NE(error.find("encrypted"), std::string::npos) << error;
}

// Add takes these contents as they are and opening does not parse them, so one broken entry does
// not cost the player the rest of the bundle. Each load has to find its own fault and name it.
TEST(BundleHostile, BrokenJsonEntriesFailOnTheirOwnRead) {
  Bundle::BundleWriter writer("x", "1");
  writer.Add("Assets/bad.asset", Bundle::EntryType::Record, Bytes("{\"Level\": "));
  writer.Add("Assets/deep.asset", Bundle::EntryType::Record, Bytes(DeepJson(5000)));
  // The page names p.png, while the texture added below is Assets/p.png, so the page points at no
  // entry.
  writer.Add("Assets/bad.spriteatlas", Bundle::EntryType::Atlas,
             Bytes(R"({"tag": "T", "pages": [{"path": "p.png", "width": 8, "height": 8}], "sprites": []})"));
  // The sprite starts at 4 and is 8 wide, which ends at 12 on a page of 8.
  writer.Add("Assets/outside.spriteatlas", Bundle::EntryType::Atlas,
             Bytes(R"({"tag": "T", "pages": [{"path": "Assets/p.png", "width": 8, "height": 8}],
                       "sprites": [{"name": "s", "page": 0, "rect": [4, 4, 8, 8]}]})"));
  // Without this texture the atlas above would fail on its missing page and never reach the check
  // of its rectangle.
  writer.Add("Assets/p.png", Bundle::EntryType::Texture, Bytes("png"));
  writer.Add("Assets/scene.json", Bundle::EntryType::Scene, Bytes(R"({"format": 1, "objects": [{"name": 3}]})"));
  std::string error;
  auto bundle = AssetBundle::OpenBytes(writer.ToBytes(), &error);
  ASSERT_TRUE(bundle) << error;
  EXPECT_FALSE(bundle->LoadRecord("Assets/bad.asset", &error));
  EXPECT_NE(error.find("no JSON"), std::string::npos) << error;
  EXPECT_FALSE(bundle->LoadRecord("Assets/deep.asset", &error));
  EXPECT_NE(error.find("nested"), std::string::npos) << error;
  EXPECT_FALSE(bundle->LoadAtlas("Assets/bad.spriteatlas", &error));
  EXPECT_NE(error.find("no texture"), std::string::npos) << error;
  EXPECT_FALSE(bundle->LoadAtlas("Assets/outside.spriteatlas", &error));
  EXPECT_NE(error.find("outside its page"), std::string::npos) << error;
  EXPECT_FALSE(bundle->LoadScene("Assets/scene.json", &error));
  // The loads above have left text in the string; unless it is cleared, the last check would pass
  // even if LoadAllAtlases reported nothing.
  error.clear();
  // Both atlases in the bundle are broken, so the list must come back empty and the error must say
  // why.
  EXPECT_TRUE(bundle->LoadAllAtlases(&error).empty());
  EXPECT_FALSE(error.empty());
}

namespace {

// Bytes that deflate cannot shrink.
std::string Noise(size_t size) {
  std::mt19937 rng(11);
  std::string out(size, '\0');
  for (auto& c : out) c = static_cast<char>(rng());
  return out;
}

// Path and Type become a manifest with a single entry, and Data is what gets packed under that
// path. A nonzero DeclaredSize is written into the headers afterwards, so two bytes of data can
// claim 250 MiB.
struct OversizeCase {
  const char* Label;
  const char* Path;
  const char* Type;
  std::string Data;
  uint32_t DeclaredSize;  // 0: as the data is
  const char* ExpectedReason;
};

}  // namespace

// A small download must not stand for a great deal of memory: every listed entry is held to the
// bound of its type and, once past the ratio-free size, to a ratio of its compressed size, both
// judged from the sizes the archive declares, before a byte is inflated.
TEST(BundleHostile, EntriesThatWouldInflateTooFarAreRefusedBeforeInflating) {
  constexpr uint32_t MiB = 1u << 20;
  // The rows reach the bounds in different ways: a false claim in the headers, noise that is
  // really over 4 MiB (4194304 bytes), spaces that pack small but are over it too, and zeros whose
  // size is refused only for its ratio to the packed bytes.
  const std::vector<OversizeCase> cases = {
      {"a scene declaring 250 MiB", "Assets/Levels/0/level_0.json", "scene", "{}", 250 * MiB, "larger than the limit"},
      {"a scene past what a scene may hold", "Assets/Levels/0/level_0.json", "scene", Noise(5 * MiB), 0,
       "a scene may hold 4194304"},
      {"a settings record of 16 MiB of spaces", "Assets/Level0Settings.asset", "record", std::string(16 * MiB, ' '), 0,
       "a settings record may hold 4194304"},
      {"a sound a thousand times its packed size", "Assets/Audio/a.wav", "audio", std::string(4 * MiB, '\0'), 0,
       "inflates too far for its size"},
      {"a picture declaring 250 MiB", "Assets/a.png", "texture", "png", 250 * MiB, "larger than the limit"},
  };
  for (const auto& c : cases) {
    // For the last row the pieces join to {"Assets/a.png": "texture"}. The leading std::string is
    // needed because two plain character pointers cannot be added.
    auto zip = RawZip({{"manifest.json", Manifest(std::string(R"({")") + c.Path + R"(": ")" + c.Type + R"("})")},
                       {c.Path, c.Data}});
    if (c.DeclaredSize) DeclareSize(zip, c.Path, c.DeclaredSize);
    std::string error;
    EXPECT_EQ(AssetBundle::OpenBytes(zip, &error), nullptr) << c.Label;
    EXPECT_NE(error.find(std::string("\"") + c.Path + "\""), std::string::npos) << c.Label << ": " << error;
    EXPECT_NE(error.find(c.ExpectedReason), std::string::npos) << c.Label << ": " << error;
  }
  // The manifest is held to the same rules.
  std::string error;
  // JSON allows trailing spaces, so the manifest would parse; the padding makes it inflate to over
  // 4 MiB from very little packed data.
  auto zip = RawZip({{"manifest.json", Manifest("{}") + std::string(4 * MiB, ' ')}});
  EXPECT_EQ(AssetBundle::OpenBytes(zip, &error), nullptr);
  EXPECT_NE(error.find("\"manifest.json\" inflates too far"), std::string::npos) << error;
}

// The counterpart of the refusals above: data close to what they forbid, but allowed for its type
// or size, must open and come back byte for byte.
TEST(BundleHostile, EntriesWithinTheBoundsOfTheirTypeOpenAndReadWhole) {
  constexpr size_t MiB = size_t{1} << 20;
  const std::string silence(512 * 1024, '\0');  // packs far better than the ratio, but stays small
  const std::string picture = Noise(5 * MiB);   // larger than a scene may be, fine for a picture
  Bundle::BundleWriter writer("x", "1");
  writer.Add("Assets/Audio/silence.wav", Bundle::EntryType::AudioClip, Bytes(silence));
  writer.Add("Assets/big.png", Bundle::EntryType::Texture, Bytes(picture));
  // The same 5 MiB are accepted as a texture and refused as a scene. The writer is used again
  // below, so a refused Add must leave the entries already added intact.
  EXPECT_THROW(writer.Add("Assets/big.json", Bundle::EntryType::Scene, Bytes(picture)), std::invalid_argument)
      << "the builder refuses what the game would";
  std::string error;
  auto bundle = AssetBundle::OpenBytes(writer.ToBytes(), &error);
  ASSERT_TRUE(bundle) << error;
  EXPECT_EQ(bundle->ReadBytes("Assets/Audio/silence.wav", &error), Bytes(silence)) << error;
  EXPECT_EQ(bundle->ReadBytes("Assets/big.png", &error), Bytes(picture)) << error;
}

// Declared sizes are only claims: reading an entry that goes on past its declared size stops one
// byte after it, whatever the entry would inflate to.
TEST(BundleHostile, AnEntryThatInflatesPastItsDeclaredSizeFailsOnItsRead) {
  const std::string path = "Assets/Levels/0/level_0.json";
  auto zip = RawZip({{"manifest.json", Manifest(R"({")" + path + R"(": "scene"})", R"([")" + path + R"("])")},
                     {path, R"({"format": 1, "objects": [])" + std::string(3u << 20, ' ') + "]}"}});
  // The real entry is over 3 MiB. A claim of 100 bytes passes every check made at opening, so the
  // lie can come to light only while inflating.
  DeclareSize(zip, path, 100);
  std::string error;
  auto bundle = AssetBundle::OpenBytes(zip, &error);
  ASSERT_TRUE(bundle) << error;
  EXPECT_FALSE(bundle->LoadScene(path, &error));
  EXPECT_NE(error.find("\"" + path + "\": entry longer than declared"), std::string::npos) << error;
}
