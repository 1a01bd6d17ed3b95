/*
 * Gives the tests their byte buffers, temporary files and archives. SampleWriter yields a valid
 * bundle through the real writer, while RawZip uses libzip directly and checks nothing about names
 * or contents, so it can pack what the writer would refuse. Manifest supplies the JSON such an
 * archive needs, and DeclareSize then edits the finished bytes in place. Setup failures in
 * TempDir, RawZip and DeclareSize are thrown as runtime_error, so a test does not go on with an
 * archive it did not ask for.
 */
#pragma once
#include <zip.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/bundle/BundleWriter.h"

namespace BundleTest {

// A fresh folder under the system temp folder, removed at the end of the test.
struct TempDir {
  std::filesystem::path Path;
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bundle-test-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so Path may be taken from it only
    // after the call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    Path = pattern;
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  // Only builds the path and creates nothing, so it can also name a file that is meant to be
  // missing.
  std::string File(const std::string& name) const { return (Path / name).string(); }
};

// A literal passed here stops at its first zero byte, and the terminator is not copied: "abc"
// gives three bytes.
inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty vector, not as an error.
inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A raw zip with exactly the given entries (name, data), for archives our writer refuses to make.
inline std::vector<uint8_t> RawZip(const std::vector<std::pair<std::string, std::string>>& entries,
                                   const char* encryptPassword = nullptr) {
  TempDir dir;
  std::string path = dir.File("raw.zip");
  int code = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!zip) throw std::runtime_error("zip_open failed");
  std::vector<std::string> keep;
  // zip_source_buffer keeps a pointer and libzip reads the data only in zip_close, so the copies
  // must stay in place until then. Without the reserve, growth could move the strings, and short
  // ones carry their characters inside themselves.
  keep.reserve(entries.size());
  for (auto& [name, data] : entries) {
    keep.push_back(data);
    zip_source_t* src = zip_source_buffer(zip, keep.back().data(), keep.back().size(), 0);
    zip_int64_t index = zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (index < 0) throw std::runtime_error("zip_file_add failed for " + name);
    if (encryptPassword &&
        zip_file_set_encryption(zip, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, encryptPassword) != 0)
      throw std::runtime_error("encryption not available");
  }
  // The archive is compressed and written here, so the file can be read back only after this call;
  // TempDir deletes it on return.
  if (zip_close(zip) != 0) throw std::runtime_error("zip_close failed");
  return ReadFile(path);
}

// Makes the archive declare `size` as the uncompressed size of its entry `name`, in the local and
// the central header alike, as a forged archive would; the data stays as it was.
inline void DeclareSize(std::vector<uint8_t>& zip, const std::string& name, uint32_t size) {
  // Zip fields are little-endian: the bytes 1C 00 give 28.
  auto u16 = [&](size_t at) { return size_t{zip[at]} | size_t{zip[at + 1]} << 8; };
  auto named = [&](size_t at, size_t length) {
    return length == name.size() && at + length <= zip.size() &&
           std::equal(name.begin(), name.end(), zip.begin() + long(at));
  };
  auto put = [&](size_t at) {
    for (int i = 0; i < 4; ++i) zip[at + size_t(i)] = static_cast<uint8_t>(size >> (8 * i));
  };
  int patched = 0;
  // Scans each offset for a signature instead of following the directory. A central header has 46
  // fixed bytes and a local one 30, so this bound keeps every fixed field in range; the name
  // follows them and is checked by named.
  for (size_t at = 0; at + 46 <= zip.size(); ++at) {
    if (zip[at] != 'P' || zip[at + 1] != 'K') continue;
    if (zip[at + 2] == 3 && zip[at + 3] == 4 && named(at + 30, u16(at + 26))) {
      put(at + 22);
      ++patched;
    } else if (zip[at + 2] == 1 && zip[at + 3] == 2 && named(at + 46, u16(at + 28))) {
      put(at + 24);
      ++patched;
    }
  }
  // One local and one central header must match. Any other count means the name is absent or
  // matched elsewhere, and the test would run on the wrong bytes.
  if (patched != 2) throw std::runtime_error("no headers of " + name + " to patch");
}

// Both arguments are pasted in as raw JSON, so a caller can pass a wrong type, such as a string
// for the scene list.
inline std::string Manifest(const std::string& entries, const std::string& scenes = "[]") {
  return R"({"format": 1, "name": "raw", "version": "1", "entries": )" + entries + R"(, "scenes": )" + scenes + "}";
}

// A small level bundle: two scenes, a settings record, an atlas with one page, a clip.
inline Bundle::BundleWriter SampleWriter() {
  Bundle::BundleWriter writer("levelpack1", "0.1.0");
  writer.AddScene("Assets/Levels/0/level_0.json",
                  R"({"format": 1, "objects": [{"name": "Main Camera"}, {"name": "House", "position": [1, 2, 0]}]})");
  writer.AddScene("Assets/Levels/1/level_1.json", R"({"format": 1, "name": "level_1", "objects": [{"name": "Tree"}]})");
  writer.AddRecord("Assets/Levels/0/Resources/LevelSettings/Level0Settings.asset",
                   {{"Level", 0}, {"FullTime", 300}, {"GoldTime", 200}});
  // Both sprites fit the 64 by 64 page; Wood starts at 32 and is 32 wide, so it ends exactly on
  // the edge.
  std::vector<Bundle::SpriteRecord> sprites{
      {"Food", 0, {0, 0, 32, 32}, {0.5f, 0.5f}, {}},
      {"Wood", 0, {32, 0, 32, 16}, {0, 0}, {1, 2, 3, 4}},
  };
  Bundle::SpriteAtlasData atlas("ResourcesUI", "Assets/Atlases/ResourcesUI/ResourcesUI.spriteatlas",
                                {{"Assets/Atlases/ResourcesUI/ResourcesUI.page0.png", 64, 64}}, sprites);
  writer.AddAtlas(atlas, {Bytes("\x89PNG fake page")});
  writer.Add("Assets/Audio/Content/Goal/Updated.wav", Bundle::EntryType::AudioClip, Bytes("RIFF fake wave"));
  return writer;
}

}  // namespace BundleTest
