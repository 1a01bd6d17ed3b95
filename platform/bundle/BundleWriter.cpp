/*
 * Collects assets in memory and turns them into one zip bundle with a generated manifest. Add is
 * the gate for every entry; the scene, record and atlas variants convert their input to bytes and
 * pass it on. ToBytes then writes the manifest and the entries into a memory buffer, which
 * WriteFile puts on disk. Refused input throws as it is added, while WriteFile reports failures of
 * ToBytes as error text.
 */
#include "platform/bundle/BundleWriter.h"

#include <zip.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/detail/EntryPath.h"
#include "platform/core/SceneData.h"

namespace Bundle {

namespace {

// 2020-01-01 00:00:00 as a DOS date and time, written on every entry so builds are reproducible
// (a time_t would go through the local time zone).
constexpr zip_uint16_t FixedDosTime = 0;
// The year since 1980 starts at bit 9, the month at bit 5 and the day at bit 0: 40 * 512 + 1 * 32
// + 1 = 20513.
constexpr zip_uint16_t FixedDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;

class ZipWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// libzip does not copy `bytes` and reads them only in zip_close, so they must stay alive and
// unchanged until then.
void AddToZip(zip_t* zip, const std::string& name, const std::vector<uint8_t>& bytes, bool compress) {
  zip_source_t* source = zip_source_buffer(zip, bytes.empty() ? nullptr : bytes.data(), bytes.size(), 0);
  if (!source) throw ZipWriteError(std::string("cannot add ") + name + ": " + zip_strerror(zip));
  zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // Only a failed add leaves the source with us; afterwards the archive owns it.
    zip_source_free(source);
    throw ZipWriteError(std::string("cannot add ") + name + ": " + zip_strerror(zip));
  }
  auto i = static_cast<zip_uint64_t>(index);
  // The attributes mark a regular Unix file with mode 644, held in the upper 16 bits. Setting them
  // explicitly keeps them alike on each build platform.
  if (zip_set_file_compression(zip, i, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, compress ? 9 : 0) != 0 ||
      zip_file_set_dostime(zip, i, FixedDosTime, FixedDosDate, 0) != 0 ||
      zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0)
    throw ZipWriteError(std::string("cannot add ") + name + ": " + zip_strerror(zip));
}

}  // namespace

BundleWriter::BundleWriter(std::string name, std::string version)
    : _name(std::move(name)), _version(std::move(version)) {
  if (_name.empty()) throw std::invalid_argument("a bundle needs a name");
}

// Applies the path rules and default size bounds that opening a bundle applies, so a bad entry
// fails while building. Keys are in lower case because lookups ignore case.
void BundleWriter::Add(std::string path, EntryType type, std::vector<uint8_t> bytes) {
  constexpr BundleLimits limits{};
  std::string lower = detail::LowerPath(path);
  if (!detail::IsSafeEntryPath(path, limits.MaxPathLength) || path.back() == '/' ||
      lower == AssetBundle::ManifestName)
    throw std::invalid_argument("unsafe bundle entry path \"" + path + "\"");
  if (_entries.count(lower)) throw std::invalid_argument("bundle entry \"" + path + "\" added twice");
  if (bytes.size() > limits.MaxEntryBytesOf(type))
    throw std::invalid_argument("bundle entry \"" + path + "\" is too large");
  _entries.emplace(lower, Entry{std::move(path), type, std::move(bytes)});
}

void BundleWriter::AddScene(std::string path, std::string_view json) {
  // The result is dropped: parsing only makes a broken scene throw before anything is stored.
  Engine::ParseSceneText(json, _name + ":" + path);
  // Copied because the next line moves `path` away. The scene joins the list only after Add has
  // accepted it, so the list names no refused entry.
  std::string stored = path;
  Add(std::move(path), EntryType::Scene, std::vector<uint8_t>(json.begin(), json.end()));
  _scenes.push_back(std::move(stored));
}

void BundleWriter::AddRecord(std::string path, const nlohmann::json& record) {
  std::string text = record.dump(2);
  Add(std::move(path), EntryType::Record, std::vector<uint8_t>(text.begin(), text.end()));
}

void BundleWriter::AddAtlas(const SpriteAtlasData& atlas, std::vector<std::vector<uint8_t>> pagePngs) {
  if (pagePngs.size() != atlas.Pages().size())
    throw std::invalid_argument("atlas \"" + atlas.Tag() + "\": one PNG per page is needed");
  // Pages go in as textures under the paths the atlas names, which is what LoadAtlas insists on
  // when reading.
  for (size_t i = 0; i < pagePngs.size(); ++i) Add(atlas.Pages()[i].Path, EntryType::Texture, std::move(pagePngs[i]));
  std::string text = atlas.ToJson().dump();
  Add(atlas.Path(), EntryType::Atlas, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> BundleWriter::ToBytes() const {
  nlohmann::json entries = nlohmann::json::object();
  for (auto& [lower, e] : _entries) entries[e.Path] = EntryTypeName(e.Type);
  nlohmann::json manifest = {{"format", AssetBundle::Format},
                             {"name", _name},
                             {"version", _version},
                             {"entries", entries},
                             {"scenes", _scenes}};
  std::string manifestText = manifest.dump(2);
  std::vector<uint8_t> manifestBytes(manifestText.begin(), manifestText.end());

  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &ze);
  if (!out) throw ZipWriteError(std::string("cannot start a bundle: ") + zip_error_strerror(&ze));
  // Closing or discarding the archive gives up its reference to the source. This second one keeps
  // the buffer alive so the result can be read back.
  zip_source_keep(out);
  zip_t* zip = zip_open_from_source(out, ZIP_TRUNCATE, &ze);
  if (!zip) {
    zip_source_free(out);
    std::string text = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    throw ZipWriteError("cannot start a bundle: " + text);
  }
  zip_error_fini(&ze);
  try {
    AddToZip(zip, std::string(AssetBundle::ManifestName), manifestBytes, true);
    // Textures are stored as they are; the other types are deflated.
    for (auto& [lower, e] : _entries) AddToZip(zip, e.Path, e.Bytes, e.Type != EntryType::Texture);
  } catch (...) {
    zip_discard(zip);
    zip_source_free(out);
    throw;
  }
  // A failed close leaves the archive open, so it still has to be discarded.
  if (zip_close(zip) != 0) {
    std::string text = zip_strerror(zip);
    zip_discard(zip);
    zip_source_free(out);
    throw ZipWriteError("cannot write the bundle: " + text);
  }

  std::vector<uint8_t> bytes;
  if (zip_source_open(out) != 0) {
    zip_source_free(out);
    throw ZipWriteError("cannot read the written bundle");
  }
  zip_source_seek(out, 0, SEEK_END);
  zip_int64_t size = zip_source_tell(out);
  zip_source_seek(out, 0, SEEK_SET);
  if (size > 0) {
    bytes.resize(static_cast<size_t>(size));
    zip_int64_t read = zip_source_read(out, bytes.data(), bytes.size());
    // A short read empties the buffer and so ends in the same error as an empty result.
    if (read != size) bytes.clear();
  }
  zip_source_close(out);
  zip_source_free(out);
  if (bytes.empty()) throw ZipWriteError("cannot read the written bundle");
  return bytes;
}

bool BundleWriter::WriteFile(const std::string& path, std::string* error) const {
  std::vector<uint8_t> bytes;
  try {
    bytes = ToBytes();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  // Written beside the target and then renamed, so a failed write leaves an existing bundle at
  // `path` untouched. The inner block closes the stream before the rename.
  std::string temp = path + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.flush();
    // Tests opening, writing and flushing at once, since a failure of any of them stays set in the
    // stream.
    if (!file) {
      if (error) *error = "cannot write " + temp;
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    if (error) *error = "cannot move " + temp + " into place: " + ec.message();
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace Bundle
