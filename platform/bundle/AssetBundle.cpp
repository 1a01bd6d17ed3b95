/*
 * Opens a zip archive as a bundle and reads its assets on demand. The ways in, from a file, from
 * memory, from packaged data or through the async queue, all end in Open, which has ReadManifest
 * fill the entry table, the path index and the scene list. Later lookups go through Find and byte
 * reads through ReadBytes and ReadEntry, with the typed loaders parsing on top. The open archive
 * is the state they share: once Unload drops it, reads and listings come back empty.
 */
#include "platform/bundle/AssetBundle.h"

#include <zip.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "platform/bundle/BundleRequest.h"
#include "platform/bundle/detail/EntryPath.h"
#include "platform/bundle/detail/JsonDepth.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/PackagedData.h"

namespace Bundle {

// Owns the zip handle together with the memory it may read from. The destructor body runs before
// the members are destroyed, so the handle is closed while Bytes still exists; libzip only points
// into that buffer.
struct AssetBundle::Archive {
  std::vector<uint8_t> Bytes;  // a bundle opened from memory keeps its bytes here
  zip_t* Zip = nullptr;
  ~Archive() {
    if (Zip) zip_discard(Zip);
  }
};

namespace {

// Covers the default limits only; a caller that passes its own BundleLimits may choose another
// depth.
static_assert(BundleLimits{}.MaxJsonDepth == Engine::SceneData::MaxDepth, "scenes nest alike from every source");

void SetError(std::string* out, std::string text) {
  if (out) *out = std::move(text);
}

// The text can belong to the error object, so it is copied before zip_error_fini releases it. The
// error is spent after this call and must be initialised again before further use.
std::string ZipErrorText(zip_error_t& error) {
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Inflates one entry whole, trusting none of the sizes the archive declares: the data may not go past
// `maxBytes` (reading stops one byte after it, whatever the entry claims), it must end exactly at its
// declared `size`, and the final read lets libzip check the CRC.
bool ReadEntry(zip_t* zip, uint64_t index, uint64_t size, uint64_t maxBytes, std::vector<uint8_t>& out,
               std::string& error) {
  zip_file_t* file = zip_fopen_index(zip, index, 0);
  if (!file) {
    error = std::string("cannot open the entry: ") + zip_strerror(zip);
    return false;
  }
  constexpr uint64_t Chunk = 64 * 1024;
  // The smaller of the two bounds steers the loop; which of them was broken is sorted out only
  // when the error text is chosen.
  const uint64_t expected = std::min(size, maxBytes);
  out.clear();
  out.reserve(static_cast<size_t>(expected));
  bool ok = true;
  for (;;) {
    // Here `at` is at most `expected`, so the request below is at least one byte. With expected =
    // 100 the first round asks for 101 bytes and gets 100, the second asks for 1 and gets 0, which
    // ends the loop.
    const size_t at = out.size();
    // One byte past what may come shows an entry that goes on.
    const uint64_t want = std::min<uint64_t>(Chunk, expected + 1 - at);
    out.resize(at + static_cast<size_t>(want));
    zip_int64_t n = zip_fread(file, out.data() + at, want);
    // Cuts the buffer back to what arrived. A failed read returns a negative count, which is taken
    // as 0 here so that it cannot wrap into a huge size.
    out.resize(at + static_cast<size_t>(std::max<zip_int64_t>(n, 0)));
    if (n < 0) {
      ok = false;
      error = std::string("damaged entry: ") + zip_file_strerror(file);
      break;
    }
    if (n == 0) break;
    // Only the extra byte can lead here. If the declared size was at or above `maxBytes`, the
    // limit was passed; otherwise the entry merely disagrees with its own header.
    if (out.size() > expected) {
      ok = false;
      error = out.size() > maxBytes ? "inflates past " + std::to_string(maxBytes) + " bytes"
                                    : "entry longer than declared";
      break;
    }
  }
  if (ok && out.size() < size) {
    ok = false;
    error = "entry shorter than declared";
  }
  // The entry is closed on success and failure alike, but a failing close is reported only when
  // nothing went wrong before, so the first reason survives.
  if (zip_fclose(file) != 0 && ok) {
    ok = false;
    error = "damaged entry";
  }
  if (!ok) out.clear();
  return ok;
}

// The phrases are worded to stand before "may hold" in the message of Oversized.
const char* KindOf(EntryType type) {
  switch (type) {
    case EntryType::Scene: return "a scene";
    case EntryType::Record: return "a settings record";
    case EntryType::Atlas: return "an atlas";
    case EntryType::Texture: return "a picture";
    case EntryType::AudioClip: return "a sound";
    case EntryType::Binary: return "an entry";
  }
  throw std::logic_error("Code should not be reached");
}

// The most an entry may inflate to: the bound of its kind, and past the ratio-free size, the ratio
// times what it takes in the archive.
uint64_t InflateLimit(const BundleLimits& limits, uint64_t kindLimit, uint64_t compressedSize) {
  // A configured ratio of 0 counts as 1, which also keeps the division below from dividing by
  // zero.
  const uint64_t ratio = std::max<uint64_t>(limits.MaxCompressionRatio, 1);
  // The product saturates instead of wrapping: a wrapped one could come out small and refuse a
  // legitimate entry.
  const uint64_t byRatio = compressedSize > UINT64_MAX / ratio ? UINT64_MAX : compressedSize * ratio;
  // With the default limits a scene packed into 20,000 bytes may inflate to 2,000,000. One packed
  // into 5,000 bytes would get 500,000 by ratio, so the ratio-free 1,048,576 applies instead.
  // Neither may pass the 4 MiB of its kind.
  return std::min(kindLimit, std::max(limits.RatioFreeBytes, byRatio));
}

// Checked before anything is inflated, from the sizes the archive declares: why the entry `name` of
// kind `kind` may not be read, or nothing.
std::optional<std::string> Oversized(const BundleLimits& limits, std::string_view name, const char* kind,
                                     uint64_t kindLimit, uint64_t size, uint64_t compressedSize) {
  // InflateLimit never exceeds `kindLimit`, so a size that fails here would fail the next test
  // too. Testing the kind first gives such an entry the plainer message.
  if (size > kindLimit)
    return "entry \"" + std::string(name) + "\" is larger than the limit: it inflates to " + std::to_string(size) +
           " bytes, " + kind + " may hold " + std::to_string(kindLimit);
  if (size > InflateLimit(limits, kindLimit, compressedSize))
    return "entry \"" + std::string(name) + "\" inflates too far for its size: " + std::to_string(compressedSize) +
           " bytes to " + std::to_string(size) + ", more than " + std::to_string(limits.MaxCompressionRatio) +
           " times over";
  return std::nullopt;
}

}  // namespace

AssetBundle::AssetBundle(std::unique_ptr<Archive> archive, const BundleLimits& limits)
    : _archive(std::move(archive)), _limits(limits) {}

// Defined here because destroying the unique_ptr needs the complete Archive type, which the header
// only declares.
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
  // ZIP_CHECKCONS makes libzip run extra consistency checks on the archive and fail the open when
  // they do not hold.
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!zip) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, code);
    SetError(error, path + ": not a bundle (" + ZipErrorText(ze) + ")");
    return nullptr;
  }
  auto archive = std::make_unique<Archive>();
  // From here on the Archive owns the handle, so each later failure closes it by destroying the
  // object.
  archive->Zip = zip;
  // Collected locally so that the path can be put in front, and so that it works when the caller
  // passed no `error`.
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
  // The bytes must reach their final owner before the source is made: the 0 passed as the free
  // flag tells libzip neither to copy nor to release the buffer, so it has to stay in place as
  // long as the handle is open.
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
    // A failed open leaves the source with the caller. After a successful one the zip handle owns
    // it, and freeing it here would release it twice.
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
  // The job holds its own copies of path and limits, since the caller's may be gone when it runs,
  // and a share of the request, which therefore lives until Finish even if the caller drops it.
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
  // The lambda is not mutable, so a vector captured directly would be const and std::move would
  // quietly copy it. Behind the pointer it can really be moved out, which also means the job has
  // data for one run only.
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
  // The constructor is private, which std::make_unique cannot reach. When the manifest is refused,
  // this pointer destroys the partly filled bundle along with its archive, so callers never see
  // one.
  std::unique_ptr<AssetBundle> bundle(new AssetBundle(std::move(archive), limits));
  std::string why;
  if (!bundle->ReadManifest(why)) {
    SetError(error, why);
    return nullptr;
  }
  return bundle;
}

// Works in two steps: first it indexes what the archive stores, then it lets the manifest pick
// from that index and give each entry a type. It appends to the tables without clearing them, so
// it may run only once, on a fresh bundle.
bool AssetBundle::ReadManifest(std::string& error) {
  zip_t* zip = _archive->Zip;
  zip_int64_t count = zip_get_num_entries(zip, 0);
  // The extra one is room for the manifest itself. Folder records count as well, since this is the
  // raw number of records in the archive.
  if (count < 0 || static_cast<uint64_t>(count) > _limits.MaxEntries + 1) {
    error = "too many entries";
    return false;
  }
  // Every name in the archive is judged, also those the manifest does not list.
  struct Stored {
    uint64_t Index;
    uint64_t Size;
    uint64_t CompressedSize;
  };
  std::unordered_map<std::string, Stored> stored;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // libzip flags which fields it filled in. Name and both sizes are needed by the checks below,
    // so an entry lacking one of them cannot be judged and the bundle is refused.
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
        !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE)) {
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
    // Folders are left out of the index, so they take no part in the duplicate check.
    if (name.back() == '/') continue;  // a folder
    if (st.size > _limits.MaxEntryBytes) {
      error = "entry \"" + std::string(name) + "\" is larger than the limit";
      return false;
    }
    // Keys are in lower case, so "A.json" and "a.json" count as the same entry. Allowing both
    // would make a lookup by path ambiguous.
    if (!stored.emplace(detail::LowerPath(name), Stored{static_cast<uint64_t>(i), st.size, st.comp_size}).second) {
      error = "entry \"" + std::string(name) + "\" occurs twice";
      return false;
    }
  }

  auto manifestEntry = stored.find(std::string(ManifestName));
  if (manifestEntry == stored.end()) {
    error = "no manifest";
    return false;
  }
  const Stored& manifestStored = manifestEntry->second;
  // Oversized judges the declared size; this same limit then goes to ReadEntry, which holds the
  // inflated data to it.
  const uint64_t manifestLimit = InflateLimit(_limits, _limits.MaxManifestBytes, manifestStored.CompressedSize);
  if (auto why = Oversized(_limits, ManifestName, "the manifest", _limits.MaxManifestBytes, manifestStored.Size,
                           manifestStored.CompressedSize)) {
    error = *why;
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!ReadEntry(zip, manifestStored.Index, manifestStored.Size, manifestLimit, bytes, error)) {
    error = "manifest: " + error;
    return false;
  }
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  text = Engine::StripBom(text);
  // Measured on the raw text, so that the tree for a too deeply nested manifest is never built.
  if (!detail::JsonDepthWithin(text, _limits.MaxJsonDepth)) {
    error = "manifest: nested too deeply";
    return false;
  }
  // The last argument turns exceptions off; broken JSON comes back as a discarded value, tested
  // next.
  nlohmann::json manifest = nlohmann::json::parse(text, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object()) {
    error = "manifest: not a JSON object";
    return false;
  }
  auto format = manifest.find("format");
  // Only an integer will do: a manifest saying 1.0 is refused like one with another number.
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
  // The JSON library keeps object keys sorted, which is what puts `_entries` in path order
  // whatever the order in the file.
  for (auto& [path, typeName] : entries->items()) {
    // The manifest's paths are checked apart from the archive's names, and it may not list itself
    // as an asset.
    if (!detail::IsSafeEntryPath(path, _limits.MaxPathLength) || path.back() == '/' ||
        detail::LowerPath(path) == ManifestName) {
      error = "manifest: unsafe entry path \"" + path + "\"";
      return false;
    }
    std::optional<EntryType> type;
    // A value that is not a string leaves `type` empty and so ends in the same error as an unknown
    // type name.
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
    // Repeated identical keys have already merged in the parser, so this catches keys that differ
    // only in case and would share one stored entry.
    if (_byPath.count(lower)) {
      error = "manifest: entry \"" + path + "\" occurs twice";
      return false;
    }
    // The pass over the archive knew only the general bound. With the defaults a 5 MiB scene got
    // through its 64 MiB, but fails here at 4 MiB.
    const uint64_t kindLimit = _limits.MaxEntryBytesOf(*type);
    if (auto why = Oversized(_limits, path, KindOf(*type), kindLimit, it->second.Size, it->second.CompressedSize)) {
      error = *why;
      return false;
    }
    // The index is taken before the push, when the current size equals the position the new entry
    // will get. Swapping the two lines would make each path point one entry too far.
    _byPath.emplace(lower, _entries.size());
    _entries.push_back(Entry{path, *type, it->second.Index, it->second.Size,
                             InflateLimit(_limits, kindLimit, it->second.CompressedSize)});
  }

  // The list is optional, but each scene in it must be an entry of type Scene. Find needs the
  // finished index, so this has to follow the entry loop.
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
      // Keeps the spelling of the entry table, even if the scene list writes the path in another
      // case.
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

// Does not ask whether the bundle is loaded, because the tables outlive Unload; public callers
// test that themselves. The pointer stays valid for the life of the bundle, as `_entries` no
// longer changes once it is open.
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

// Inflates the entry anew on each call and keeps no copy, so a caller that needs the data
// repeatedly should hold on to it.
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
  if (!ReadEntry(_archive->Zip, entry->Index, entry->Size, entry->MaxBytes, bytes, why)) {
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
  // A wrong type is refused before anything is inflated. An empty `actual` goes on to ReadText on
  // purpose: ReadBytes then tells an unloaded bundle from an unknown path.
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

// Returns whatever JSON value the text holds; callers that need an object must check for one.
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
  // Cannot be null: ReadJsonText succeeds only for a path the index holds.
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
    // Thrown so that broken JSON takes the same way out as the errors of FromJson, through the
    // catch that adds the bundle name.
    if (json.is_discarded()) throw std::invalid_argument(entry->Path + ": no JSON");
    auto atlas = SpriteAtlasData::FromJson(json, entry->Path, _limits.MaxSprites);
    // An atlas is good only if its pages are texture entries of this bundle. TypeOf gives an empty
    // optional for an unknown path, which also differs from Texture, so a missing page fails here
    // too. The pictures themselves are not read.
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
    // Later failures do not overwrite the first, and nothing is written if `error` already held
    // text when it was passed in.
    if (auto atlas = LoadAtlas(entry.Path, &why)) out.push_back(std::move(*atlas));
    else if (error && error->empty()) *error = why;
  }
  return out;
}

// Releases the archive only. Name and version remain, so later errors can still say which bundle
// was unloaded.
void AssetBundle::Unload() { _archive.reset(); }

}  // namespace Bundle
