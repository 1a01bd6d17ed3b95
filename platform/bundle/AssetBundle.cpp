#include "platform/bundle/AssetBundle.h"

#include <zip.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "platform/bundle/BundleRequest.h"
#include "platform/bundle/detail/EntryPath.h"
#include "platform/bundle/detail/JsonDepth.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/PackagedData.h"

namespace Bundle {

struct AssetBundle::Archive {
  std::vector<uint8_t> Bytes;  // a bundle opened from memory keeps its bytes here
  zip_t* Zip = nullptr;
  ~Archive() {
    if (Zip) zip_discard(Zip);
  }
};

namespace {

static_assert(BundleLimits{}.MaxJsonDepth == Engine::SceneData::MaxDepth, "scenes nest alike from every source");

void SetError(std::string* out, std::string text) {
  if (out) *out = std::move(text);
}

std::string ZipErrorText(zip_error_t& error) {
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Reads one entry whole, trusting nothing: the data must end exactly at its declared size, and the
// final read lets libzip check the CRC.
bool ReadEntry(zip_t* zip, uint64_t index, uint64_t size, std::vector<uint8_t>& out, std::string& error) {
  zip_file_t* file = zip_fopen_index(zip, index, 0);
  if (!file) {
    error = std::string("cannot open the entry: ") + zip_strerror(zip);
    return false;
  }
  out.assign(static_cast<size_t>(size), 0);
  uint64_t done = 0;
  bool ok = true;
  while (done < size) {
    zip_int64_t n = zip_fread(file, out.data() + done, size - done);
    if (n <= 0) {
      ok = false;
      error = n < 0 ? std::string("damaged entry: ") + zip_file_strerror(file) : "entry shorter than declared";
      break;
    }
    done += static_cast<uint64_t>(n);
  }
  if (ok) {
    uint8_t extra = 0;
    zip_int64_t n = zip_fread(file, &extra, 1);
    if (n != 0) {
      ok = false;
      error = n < 0 ? std::string("damaged entry: ") + zip_file_strerror(file) : "entry longer than declared";
    }
  }
  if (zip_fclose(file) != 0 && ok) {
    ok = false;
    error = "damaged entry";
  }
  if (!ok) out.clear();
  return ok;
}

}  // namespace

AssetBundle::AssetBundle(std::unique_ptr<Archive> archive, const BundleLimits& limits)
    : _archive(std::move(archive)), _limits(limits) {}

AssetBundle::~AssetBundle() = default;

std::unique_ptr<AssetBundle> AssetBundle::OpenFile(const std::string& path, std::string* error,
                                                   const BundleLimits& limits) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    SetError(error, "no bundle file at " + path);
    return nullptr;
  }
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > limits.MaxFileBytes) {
    SetError(error, path + ": the file is larger than a bundle may be");
    return nullptr;
  }
  int code = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!zip) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, code);
    SetError(error, path + ": not a bundle (" + ZipErrorText(ze) + ")");
    return nullptr;
  }
  auto archive = std::make_unique<Archive>();
  archive->Zip = zip;
  std::string why;
  auto bundle = Open(std::move(archive), &why, limits);
  if (!bundle) SetError(error, path + ": " + why);
  return bundle;
}

std::unique_ptr<AssetBundle> AssetBundle::OpenBytes(std::vector<uint8_t> bytes, std::string* error,
                                                    const BundleLimits& limits) {
  if (bytes.size() > limits.MaxFileBytes) {
    SetError(error, "the data is larger than a bundle may be");
    return nullptr;
  }
  if (bytes.empty()) {
    SetError(error, "not a bundle (no data)");
    return nullptr;
  }
  auto archive = std::make_unique<Archive>();
  archive->Bytes = std::move(bytes);
  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* source = zip_source_buffer_create(archive->Bytes.data(), archive->Bytes.size(), 0, &ze);
  if (!source) {
    SetError(error, "not a bundle (" + ZipErrorText(ze) + ")");
    return nullptr;
  }
  zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
  if (!zip) {
    zip_source_free(source);
    SetError(error, "not a bundle (" + ZipErrorText(ze) + ")");
    return nullptr;
  }
  zip_error_fini(&ze);
  archive->Zip = zip;
  return Open(std::move(archive), error, limits);
}

std::unique_ptr<AssetBundle> AssetBundle::OpenPackaged(const Engine::IPackagedData& data, std::string_view path,
                                                       std::string* error, const BundleLimits& limits) {
  auto bytes = data.ReadBytes(path);
  if (!bytes) {
    SetError(error, "no bundle in the packaged data at " + std::string(path));
    return nullptr;
  }
  std::string why;
  auto bundle = OpenBytes(std::move(*bytes), &why, limits);
  if (!bundle) SetError(error, std::string(path) + ": " + why);
  return bundle;
}

std::shared_ptr<BundleRequest> AssetBundle::OpenFileAsync(std::string path, Engine::AsyncQueue& queue,
                                                          BundleLimits limits) {
  auto request = std::make_shared<BundleRequest>();
  queue.Add([request, path = std::move(path), limits]() {
    std::string error;
    auto bundle = OpenFile(path, &error, limits);
    request->Finish(std::move(bundle), std::move(error));
    return true;
  });
  return request;
}

std::shared_ptr<BundleRequest> AssetBundle::OpenBytesAsync(std::vector<uint8_t> bytes, Engine::AsyncQueue& queue,
                                                           BundleLimits limits) {
  auto request = std::make_shared<BundleRequest>();
  auto shared = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
  queue.Add([request, shared, limits]() {
    std::string error;
    auto bundle = OpenBytes(std::move(*shared), &error, limits);
    request->Finish(std::move(bundle), std::move(error));
    return true;
  });
  return request;
}

std::unique_ptr<AssetBundle> AssetBundle::Open(std::unique_ptr<Archive> archive, std::string* error,
                                               const BundleLimits& limits) {
  std::unique_ptr<AssetBundle> bundle(new AssetBundle(std::move(archive), limits));
  std::string why;
  if (!bundle->ReadManifest(why)) {
    SetError(error, why);
    return nullptr;
  }
  return bundle;
}

bool AssetBundle::ReadManifest(std::string& error) {
  zip_t* zip = _archive->Zip;
  zip_int64_t count = zip_get_num_entries(zip, 0);
  if (count < 0 || static_cast<uint64_t>(count) > _limits.MaxEntries + 1) {
    error = "too many entries";
    return false;
  }
  // Every name in the archive is judged, also those the manifest does not list.
  struct Stored {
    uint64_t Index;
    uint64_t Size;
  };
  std::unordered_map<std::string, Stored> stored;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
        !(st.valid & ZIP_STAT_SIZE)) {
      error = "an entry cannot be read";
      return false;
    }
    std::string_view name = st.name;
    if (!detail::IsSafeEntryPath(name, _limits.MaxPathLength)) {
      error = "unsafe entry path \"" + std::string(name) + "\"";
      return false;
    }
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
      error = "encrypted entry \"" + std::string(name) + "\"";
      return false;
    }
    if (name.back() == '/') continue;  // a folder
    if (st.size > _limits.MaxEntryBytes) {
      error = "entry \"" + std::string(name) + "\" is larger than the limit";
      return false;
    }
    if (!stored.emplace(detail::LowerPath(name), Stored{static_cast<uint64_t>(i), st.size}).second) {
      error = "entry \"" + std::string(name) + "\" occurs twice";
      return false;
    }
  }

  auto manifestEntry = stored.find(std::string(ManifestName));
  if (manifestEntry == stored.end()) {
    error = "no manifest";
    return false;
  }
  if (manifestEntry->second.Size > _limits.MaxManifestBytes) {
    error = "the manifest is larger than the limit";
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!ReadEntry(zip, manifestEntry->second.Index, manifestEntry->second.Size, bytes, error)) {
    error = "manifest: " + error;
    return false;
  }
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  text = Engine::StripBom(text);
  if (!detail::JsonDepthWithin(text, _limits.MaxJsonDepth)) {
    error = "manifest: nested too deeply";
    return false;
  }
  nlohmann::json manifest = nlohmann::json::parse(text, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object()) {
    error = "manifest: not a JSON object";
    return false;
  }
  auto format = manifest.find("format");
  if (format == manifest.end() || !format->is_number_integer() || format->get<int64_t>() != Format) {
    error = "manifest: unknown format";
    return false;
  }
  auto name = manifest.find("name");
  auto version = manifest.find("version");
  if (name == manifest.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
      version == manifest.end() || !version->is_string()) {
    error = "manifest: no name or version";
    return false;
  }
  _name = name->get<std::string>();
  _version = version->get<std::string>();

  auto entries = manifest.find("entries");
  if (entries == manifest.end() || !entries->is_object() || entries->size() > _limits.MaxEntries) {
    error = "manifest: no entry table";
    return false;
  }
  for (auto& [path, typeName] : entries->items()) {
    if (!detail::IsSafeEntryPath(path, _limits.MaxPathLength) || path.back() == '/' ||
        detail::LowerPath(path) == ManifestName) {
      error = "manifest: unsafe entry path \"" + path + "\"";
      return false;
    }
    std::optional<EntryType> type;
    if (typeName.is_string()) type = ParseEntryType(typeName.get_ref<const std::string&>());
    if (!type) {
      error = "manifest: entry \"" + path + "\" has an unknown type";
      return false;
    }
    std::string lower = detail::LowerPath(path);
    auto it = stored.find(lower);
    if (it == stored.end()) {
      error = "manifest: entry \"" + path + "\" is missing from the archive";
      return false;
    }
    if (_byPath.count(lower)) {
      error = "manifest: entry \"" + path + "\" occurs twice";
      return false;
    }
    _byPath.emplace(lower, _entries.size());
    _entries.push_back(Entry{path, *type, it->second.Index, it->second.Size});
  }

  auto scenes = manifest.find("scenes");
  if (scenes != manifest.end()) {
    if (!scenes->is_array()) {
      error = "manifest: the scene list is not an array";
      return false;
    }
    for (auto& scene : *scenes) {
      const Entry* entry = scene.is_string() ? Find(scene.get_ref<const std::string&>()) : nullptr;
      if (!entry || entry->Type != EntryType::Scene) {
        error = "manifest: the scene list names no scene entry";
        return false;
      }
      _scenes.push_back(entry->Path);
    }
  }
  return true;
}

bool AssetBundle::IsLoaded() const { return _archive != nullptr; }

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
  return IsLoaded() ? _scenes : std::vector<std::string>{};
}

std::vector<std::string> AssetBundle::GetAllAssetPaths() const {
  std::vector<std::string> out;
  if (!IsLoaded()) return out;
  for (auto& e : _entries) out.push_back(e.Path);
  return out;
}

const AssetBundle::Entry* AssetBundle::Find(std::string_view path) const {
  auto it = _byPath.find(detail::LowerPath(path));
  return it == _byPath.end() ? nullptr : &_entries[it->second];
}

bool AssetBundle::Contains(std::string_view path) const { return IsLoaded() && Find(path) != nullptr; }

std::optional<EntryType> AssetBundle::TypeOf(std::string_view path) const {
  const Entry* entry = IsLoaded() ? Find(path) : nullptr;
  if (!entry) return std::nullopt;
  return entry->Type;
}

std::optional<std::vector<uint8_t>> AssetBundle::ReadBytes(std::string_view path, std::string* error) const {
  if (!IsLoaded()) {
    SetError(error, "bundle \"" + _name + "\" is unloaded");
    return std::nullopt;
  }
  const Entry* entry = Find(path);
  if (!entry) {
    SetError(error, "bundle \"" + _name + "\" holds no \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadEntry(_archive->Zip, entry->Index, entry->Size, bytes, why)) {
    SetError(error, "bundle \"" + _name + "\", \"" + entry->Path + "\": " + why);
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> AssetBundle::ReadText(std::string_view path, std::string* error) const {
  auto bytes = ReadBytes(path, error);
  if (!bytes) return std::nullopt;
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  return std::string(Engine::StripBom(text));
}

std::optional<std::string> AssetBundle::ReadJsonText(std::string_view path, EntryType type, std::string* error) const {
  auto actual = TypeOf(path);
  if (actual && *actual != type) {
    SetError(error, "\"" + std::string(path) + "\" in bundle \"" + _name + "\" is no " +
                        std::string(EntryTypeName(type)));
    return std::nullopt;
  }
  auto text = ReadText(path, error);
  if (!text) return std::nullopt;
  if (!detail::JsonDepthWithin(*text, _limits.MaxJsonDepth)) {
    SetError(error, "\"" + std::string(path) + "\" in bundle \"" + _name + "\" is nested too deeply");
    return std::nullopt;
  }
  return text;
}

std::optional<nlohmann::json> AssetBundle::LoadRecord(std::string_view path, std::string* error) const {
  auto text = ReadJsonText(path, EntryType::Record, error);
  if (!text) return std::nullopt;
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    SetError(error, "\"" + std::string(path) + "\" in bundle \"" + _name + "\" is no JSON");
    return std::nullopt;
  }
  return json;
}

std::optional<Engine::SceneData> AssetBundle::LoadScene(std::string_view path, std::string* error) const {
  auto text = ReadJsonText(path, EntryType::Scene, error);
  if (!text) return std::nullopt;
  const Entry* entry = Find(path);
  try {
    auto data = Engine::ParseSceneText(*text, _name + ":" + entry->Path, _limits.MaxJsonDepth);
    if (data.Name.empty()) data.Name = std::string(detail::PathStem(entry->Path));
    return data;
  } catch (const std::exception& e) {
    SetError(error, e.what());
    return std::nullopt;
  }
}

std::optional<SpriteAtlasData> AssetBundle::LoadAtlas(std::string_view path, std::string* error) const {
  auto text = ReadJsonText(path, EntryType::Atlas, error);
  if (!text) return std::nullopt;
  const Entry* entry = Find(path);
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  try {
    if (json.is_discarded()) throw std::invalid_argument(entry->Path + ": no JSON");
    auto atlas = SpriteAtlasData::FromJson(json, entry->Path, _limits.MaxSprites);
    for (auto& page : atlas.Pages())
      if (TypeOf(page.Path) != EntryType::Texture)
        throw std::invalid_argument(entry->Path + ": page \"" + page.Path + "\" is no texture of the bundle");
    return atlas;
  } catch (const std::exception& e) {
    SetError(error, "bundle \"" + _name + "\", " + e.what());
    return std::nullopt;
  }
}

std::vector<SpriteAtlasData> AssetBundle::LoadAllAtlases(std::string* error) const {
  std::vector<SpriteAtlasData> out;
  if (!IsLoaded()) return out;
  for (auto& entry : _entries) {
    if (entry.Type != EntryType::Atlas) continue;
    std::string why;
    if (auto atlas = LoadAtlas(entry.Path, &why)) out.push_back(std::move(*atlas));
    else if (error && error->empty()) *error = why;
  }
  return out;
}

void AssetBundle::Unload() { _archive.reset(); }

}  // namespace Bundle
