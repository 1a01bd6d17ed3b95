/*
 * Takes one level pack from its two bundle files to usable scenes and settings. The scene bundle
 * comes in through LoadedBundle and the settings bundle through LoadedSettings; each hashes its
 * file on the device into Setting and moves the state on, while the Failed calls set it back.
 * Scene and settings lookups go through ScenesName, which is filled from the scene bundle, so a
 * pack without that list answers that it holds no level. Unload drops pending settings reads,
 * releases both bundles and deletes the files of a downloaded pack.
 */
#include "services/PackManager/LevelPack.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/SceneSource.h"
#include "platform/codec/Md5.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneSystem.h"
#include "platform/storage/Files.h"
#include "services/PackManager/LevelPackNames.h"
#include "services/PackManager/LevelSettingsReader.h"

namespace Game::Managers::PackManager {

LevelPack::LevelPack(int32_t number, std::string version, bool isStreamingAssets, LevelPackPlace& place)
    : _place(place) {
  Setting.Number = number;
  Setting.Version = std::move(version);
  Setting.IsStreamingAssets = isStreamingAssets;
}

LevelPack::~LevelPack() = default;

std::string LevelPack::ToString() const { return "LevelPack #" + std::to_string(Setting.Number); }

std::string LevelPack::SceneBundlePath() const { return LevelPackNames::SceneBundlePath(_place.Platform, Setting.Number); }
std::string LevelPack::SettingsBundlePath() const {
  return LevelPackNames::SettingsBundlePath(_place.Platform, Setting.Number);
}

// The packaged flag picks the source: packaged data is read as bytes and hashed in memory, a
// downloaded file is hashed by its full path. Gives none when the packaged bytes cannot be read or
// the path does not resolve.
std::optional<std::string> LevelPack::Checksum(const std::string& relativePath) const {
  if (Setting.IsStreamingAssets) {
    auto bytes = _place.PackagedData.ReadBytes(relativePath);
    if (!bytes) return std::nullopt;
    return Codec::Md5::HexUpper(*bytes);
  }
  auto full = _place.PersistentFiles.Resolve(relativePath);
  if (!full) return std::nullopt;
  return Codec::Md5::FileHexUpper(full->string());
}

void LevelPack::LoadedBundle(std::shared_ptr<::Bundle::AssetBundle> bundle) {
  Bundle = std::move(bundle);
  _place.Log.Info("Loaded bundle for level pack #" + std::to_string(Setting.Number));
  // A file that cannot be hashed keeps no checksum, so it never matches the server's.
  Setting.MainCheckSum = Checksum(SceneBundlePath());
  _place.Log.Info("Checksum bundle level pack #" + std::to_string(Setting.Number) + ": " +
                  Setting.MainCheckSum.value_or(""));
  // Without a bundle there is no source either, and TryGetLevel then answers null.
  _sceneSource = Bundle ? std::make_unique<::Bundle::SceneSource>(*Bundle) : nullptr;
  if (Bundle) ScenesName = Bundle->GetAllScenePaths();
  else ScenesName.reset();
  _state = EState::LoadedBundle;
}

void LevelPack::LoadedSettings(std::shared_ptr<::Bundle::AssetBundle> bundle) {
  BundleSettings = std::move(bundle);
  _place.Log.Info("Loaded settings for level pack #" + std::to_string(Setting.Number));
  Setting.SettingsCheckSum = Checksum(SettingsBundlePath());
  _place.Log.Info("Checksum settings level pack #" + std::to_string(Setting.Number) + ": " +
                  Setting.SettingsCheckSum.value_or(""));
  // The names are taken from the scene bundle again, not from the settings bundle just handed in.
  if (Bundle) ScenesName = Bundle->GetAllScenePaths();
  _state = EState::Loaded;
}

// Created counts as loading in LevelPacksCollector::IsLoadingAllLevelPacks, so a pack that failed
// here still counts as under way.
void LevelPack::FailedBundle() {
  _place.Log.Info("Failed loading bundle: " + ToString());
  _state = EState::Created;
}
// Goes back one step only: the scene bundle stays, so the pack can still serve its scenes.
void LevelPack::FailedSettings() {
  _place.Log.Info("Failed loading settings: " + ToString());
  _state = EState::LoadedBundle;
}
// Puts the pack on hold until its checksums are compared; LevelPacksCollector::TryLoad then either
// calls Validate or removes the pack.
void LevelPack::Revalidated() {
  _place.Log.Info("Need revalidated level pack: " + ToString());
  _state = EState::Revalidated;
}
void LevelPack::Validate() {
  _place.Log.Info("Validate level pack: " + ToString());
  _state = EState::Loaded;
}

void LevelPack::Unload() {
  _state = EState::Unloaded;
  // Queued settings reads hold a raw pointer to this pack, so their token is ended before the
  // bundles go.
  _lifetime.Renew();
  // The source was built on the bundle and must go before the bundle is unloaded.
  _sceneSource.reset();
  if (Bundle) Bundle->Unload();
  if (BundleSettings) BundleSettings->Unload();
  Bundle.reset();
  BundleSettings.reset();
  ScenesName.reset();
  // The deletes below work on the persistent folder, where a packaged pack has no files of its
  // own.
  if (Setting.IsStreamingAssets) return;
  Storage::Files& files = _place.PersistentFiles;
  const std::string path = SceneBundlePath();
  if (files.Exists(path)) {
    files.Delete(path);
    if (files.Exists(path + ".manifest")) files.Delete(path + ".manifest");
  }
  // The same path as SettingsBundlePath(). It is checked apart from the scene file, so either one
  // is deleted even when the other is absent.
  const std::string settings = path + "_settings";
  if (files.Exists(settings)) {
    files.Delete(settings);
    if (files.Exists(settings + ".manifest")) files.Delete(settings + ".manifest");
  }
}

// Compares whole asset paths, with the folder taken from the number in the name: "level_12_b" is
// looked for in the folder "Assets/Levels/12/" under its full name. A name without a level number,
// or a pack without a scene list, gives false.
bool LevelPack::ContainsScene(const std::string& sceneName) const {
  std::optional<int> level = LevelPackNames::LevelOfScene(sceneName);
  if (!level || !ScenesName) return false;
  const std::string path = "Assets/Levels/" + std::to_string(*level) + "/" + sceneName +
                           std::string(::Bundle::AssetBundle::SceneFileExtension);
  return std::find(ScenesName->begin(), ScenesName->end(), path) != ScenesName->end();
}

Engine::AsyncOp LevelPack::TryGetLevel(const std::string& sceneName) {
  if (!ContainsScene(sceneName) || !_sceneSource) return nullptr;
  // The scene system gets a raw pointer; the pack keeps owning the source until Unload or the next
  // LoadedBundle.
  return _place.Scenes.LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive, _sceneSource.get());
}

// On false the callback is never called, so the caller may offer it to another pack. On true the
// queued step holds its own reference to the settings bundle, and the lifetime token guards its
// use of this pack.
bool LevelPack::TryGetLevelSettings(int level, LevelSettingsCallback callback) {
  if (!ContainsScene(LevelPackNames::LevelSceneName(level)) || !BundleSettings) return false;
  // Read in the engine's async step of a later frame, like a bundle asset load.
  _place.Async.Add(_lifetime.Token(), [this, bundle = BundleSettings, level, callback = std::move(callback)]() {
    const std::string path = LevelPackNames::LevelSettingsPath(level);
    std::string error;
    std::optional<LevelSettingsManager::LevelSettings> settings;
    std::vector<std::string> warnings;
    if (auto record = bundle->LoadRecord(path, &error)) settings = LevelSettingsReader::Read(*record, level, error, &warnings);
    for (const std::string& warning : warnings) _place.Log.Warning(warning);
    if (!settings) {
      _place.Log.Error("Level settings \"" + path + "\" of " + ToString() + " not read: " + error);
      callback(nullptr);
      return true;
    }
    callback(std::make_shared<LevelSettingsManager::LevelSettings>(std::move(*settings)));
    return true;
  });
  return true;
}

}  // namespace Game::Managers::PackManager
