#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/bundle/BundleLimits.h"
#include "platform/bundle/EntryType.h"
#include "platform/bundle/SpriteAtlasData.h"
#include "platform/core/SceneData.h"

namespace Engine {
class AsyncQueue;
class IPackagedData;
}  // namespace Engine

namespace Bundle {

class BundleRequest;

// One bundle file: a zip archive whose "manifest.json" names the bundle, its version, every asset
// entry with its type (path -> type) and the scene list. Assets are addressed by their asset paths
// ("Assets/Levels/0/level_0.json"), compared in lower case, and read on demand.
//
// Opening checks the whole archive before anything is trusted: a damaged, foreign or hostile file
// (a bad zip, no or a broken manifest, a path that climbs out of its folder, an encrypted entry, a
// size or count past the limits) is refused with a reason, never half opened.
class AssetBundle {
 public:
  static constexpr std::string_view ManifestName = "manifest.json";
  // The extension of scene files inside a bundle.
  static constexpr std::string_view SceneFileExtension = ".json";
  static constexpr int Format = 1;

  // Null, with `error` saying why, when the file is missing or not a sound bundle.
  static std::unique_ptr<AssetBundle> OpenFile(const std::string& path, std::string* error = nullptr,
                                               const BundleLimits& limits = {});
  static std::unique_ptr<AssetBundle> OpenBytes(std::vector<uint8_t> bytes, std::string* error = nullptr,
                                                const BundleLimits& limits = {});
  // A bundle inside the packaged data (read whole into memory), e.g. "Windows/common".
  static std::unique_ptr<AssetBundle> OpenPackaged(const Engine::IPackagedData& data, std::string_view path,
                                                   std::string* error = nullptr, const BundleLimits& limits = {});
  // The same, done in the engine's async step of a later frame; the request holds the bundle (or
  // the reason it failed) once it is done.
  static std::shared_ptr<BundleRequest> OpenFileAsync(std::string path, Engine::AsyncQueue& queue,
                                                      BundleLimits limits = {});
  static std::shared_ptr<BundleRequest> OpenBytesAsync(std::vector<uint8_t> bytes, Engine::AsyncQueue& queue,
                                                       BundleLimits limits = {});

  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  const std::string& Name() const { return _name; }
  const std::string& Version() const { return _version; }
  // False after Unload.
  bool IsLoaded() const;

  // The scene paths as the manifest lists them; empty after Unload.
  std::vector<std::string> GetAllScenePaths() const;
  // Every asset path, in path order; empty after Unload.
  std::vector<std::string> GetAllAssetPaths() const;
  bool Contains(std::string_view path) const;
  std::optional<EntryType> TypeOf(std::string_view path) const;

  // Reads of one asset. None, with `error` saying why, when the path is not in the bundle, the
  // entry is not of the asked type, its data is damaged or it does not parse, or after Unload.
  std::optional<std::vector<uint8_t>> ReadBytes(std::string_view path, std::string* error = nullptr) const;
  // Text with a leading byte-order mark removed.
  std::optional<std::string> ReadText(std::string_view path, std::string* error = nullptr) const;
  std::optional<nlohmann::json> LoadRecord(std::string_view path, std::string* error = nullptr) const;
  std::optional<Engine::SceneData> LoadScene(std::string_view path, std::string* error = nullptr) const;
  std::optional<SpriteAtlasData> LoadAtlas(std::string_view path, std::string* error = nullptr) const;
  // Every atlas of the bundle in path order; a broken one is left out and named in `error`.
  std::vector<SpriteAtlasData> LoadAllAtlases(std::string* error = nullptr) const;

  // Closes the archive. What was read from it stays with its readers; later reads fail.
  void Unload();

 private:
  struct Archive;
  struct Entry {
    std::string Path;
    EntryType Type = EntryType::Binary;
    uint64_t Index = 0;
    uint64_t Size = 0;      // as the archive declares it
    uint64_t MaxBytes = 0;  // what reading it may inflate to at most
  };

  AssetBundle(std::unique_ptr<Archive> archive, const BundleLimits& limits);
  static std::unique_ptr<AssetBundle> Open(std::unique_ptr<Archive> archive, std::string* error,
                                           const BundleLimits& limits);
  bool ReadManifest(std::string& error);
  const Entry* Find(std::string_view path) const;
  std::optional<std::string> ReadJsonText(std::string_view path, EntryType type, std::string* error) const;

  std::unique_ptr<Archive> _archive;
  BundleLimits _limits;
  std::string _name;
  std::string _version;
  std::vector<Entry> _entries;                        // in path order
  std::unordered_map<std::string, size_t> _byPath;    // lower-case path -> entry
  std::vector<std::string> _scenes;
};

}  // namespace Bundle
