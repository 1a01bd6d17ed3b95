/*
 * Builds small level packs in memory and a world in which the pack collector, its loaders and the
 * verificator run against a scripted server and a temporary folder. MakePack turns level numbers
 * into a scene bundle and a settings bundle; PackWorld packages pack 1 itself, and Serve and
 * ServeChecksums put further packs on the server. A test fills the server, calls Start to build
 * and initialize the services, then lets StepUntil run frames until its condition holds. The
 * signals fired on the way are recorded in the world's lists and counters.
 */
#pragma once
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/bundle/BundleWriter.h"
#include "platform/codec/Md5.h"
#include "platform/storage/Files.h"
#include "services/PackManager/LevelPack.h"
#include "services/PackManager/LevelPackNames.h"
#include "services/PackManager/LevelPackVerificator.h"
#include "services/PackManager/LevelPacksCollector.h"
#include "services/PackManager/PackLoaderOfflineService.h"
#include "services/PackManager/PackLoaderOnlineService.h"
#include "services/PackManager/Signals/LoadedLevelPackSignal.h"
#include "services/PackManager/Signals/StartedLoadingLevelPackSignal.h"
#include "services/FreeSpaceManager/Signals/SpaceErrorSignal.h"
#include "services/NetworkManager/Signals/NetworkErrorSignal.h"
#include "services/SaveManager/MemorySaveManager.h"
#include "tests/services/ServicesTestSupport.h"

namespace PackTest {

using namespace Game::Managers::PackManager;

// The two bundle files of a pack holding `levels`, as bytes.
struct PackFiles {
  std::string Scenes;
  std::string Settings;
  // One line per bundle, its name and the upper-case MD5 of its bytes. Pack 3 gives
  // "levelpack3:<hash>" and "levelpack3_settings:<hash>", each ended by a newline. The hashes are
  // taken at the call, so bytes changed after MakePack are hashed as they are now.
  std::string ChecksumText() const {
    auto hex = [](const std::string& s) {
      return Codec::Md5::HexUpper(std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
    };
    return "levelpack" + std::to_string(Number) + ":" + hex(Scenes) + "\nlevelpack" + std::to_string(Number) +
           "_settings:" + hex(Settings) + "\n";
  }
  // Goes into the names of ChecksumText and the addresses Serve builds, so a PackFiles made by
  // hand must set it; MakePack does.
  int Number = 0;
};

inline std::string ToText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Each level's FullTime is `fullTime` plus its number, so the records differ: with the default,
// level 29 gets 129. An empty `levels` gives two bundles with no entries.
inline PackFiles MakePack(int number, std::vector<int> levels, int fullTime = 100) {
  Bundle::BundleWriter scenes(LevelPackNames::SceneBundle(number), "1");
  Bundle::BundleWriter settings(LevelPackNames::SettingsBundle(number), "1");
  for (int level : levels) {
    nlohmann::json scene = {{"format", 1}, {"name", LevelPackNames::LevelSceneName(level)}, {"objects", nlohmann::json::array()}};
    scenes.AddScene(LevelPackNames::LevelScenePath(level), scene.dump());
    settings.AddRecord(LevelPackNames::LevelSettingsPath(level),
                       {{"type", "LevelSettings"}, {"Level", level}, {"FullTime", fullTime + level}});
  }
  PackFiles files;
  files.Number = number;
  files.Scenes = ToText(scenes.ToBytes());
  files.Settings = ToText(settings.ToBytes());
  return files;
}

// The first two levels and the last one of a pack, counted from 0 while packs count from 1. With
// 30 levels a pack, pack 1 gives 0, 1, 29 and pack 2 gives 30, 31, 59.
inline std::vector<int> LevelsOf(int pack, int length = 30) {
  return {(pack - 1) * length, (pack - 1) * length + 1, pack * length - 1};
}

// Everything a pack collector runs on, with its loaders and verificator made by hand so a test can
// look at each. The content server is `Url`; the network and the free space are switches.
struct PackWorld : ServicesTest::ServicesWorld {
  static constexpr const char* Url = "http://127.0.0.1:9/bucket/";

  explicit PackWorld(std::string version = "1.0") : Version(std::move(version)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "packs-XXXXXX").string();
    // mkdtemp creates the folder and writes its real name over the six X's in place, so `pattern`
    // is read as the root only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    Root = pattern;
    Files = std::make_unique<Storage::Files>(Root, engine->Log());
    Bus.DeclareSignal<Signals::LoadedLevelPackSignal>();
    Bus.DeclareSignal<Signals::StartedLoadingLevelPackSignal>();
    Bus.DeclareSignal<Game::Managers::NetworkManager::Signals::NetworkErrorSignal>();
    Bus.DeclareSignal<Game::Managers::FreeSpaceManager::Signals::SpaceErrorSignal>();
    Subs.push_back(Bus.Subscribe<Signals::LoadedLevelPackSignal>(
        [this](const Signals::LoadedLevelPackSignal& s) { Loaded.push_back(s.Number); }));
    Subs.push_back(Bus.Subscribe<Signals::StartedLoadingLevelPackSignal>(
        [this](const Signals::StartedLoadingLevelPackSignal& s) { Started.push_back(s.Number); }));
    Subs.push_back(Bus.Subscribe<Game::Managers::NetworkManager::Signals::NetworkErrorSignal>([this] { ++NetworkErrors; }));
    Subs.push_back(Bus.Subscribe<Game::Managers::FreeSpaceManager::Signals::SpaceErrorSignal>([this] { ++SpaceErrors; }));
    // Files is dereferenced here, so it has to be made first; the loaders and the collector in
    // Build in turn need Place.
    Place = std::make_unique<LevelPackPlace>(
        LevelPackPlace{*Files, *Data, engine->Scenes(), engine->Async(), engine->Log(), "Windows"});
    Pack1 = MakePack(1, LevelsOf(1));
    Data->Add("Windows/levelpack1", std::vector<uint8_t>(Pack1.Scenes.begin(), Pack1.Scenes.end()));
    Data->Add("Windows/levelpack1_settings", std::vector<uint8_t>(Pack1.Settings.begin(), Pack1.Settings.end()));
  }
  // Disposes in the reverse of the order Build makes them, so the collector ends before the
  // loaders it was given, and the verificator last. The checks cover a world on which Build was
  // never called.
  ~PackWorld() {
    if (Collector) Collector->Dispose();
    if (Offline) Offline->Dispose();
    if (Online) Online->Dispose();
    if (Verificator) Verificator->Dispose();
    std::error_code ec;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(Root, ec);
  }

  // Builds the services, under `url` (Url by default) and `http` (the scripted one by default).
  void Build(Net::IHttp* http = nullptr, std::string url = Url) {
    Net::IHttp& h = http ? *http : Http;
    // The lambdas read NetworkUp and SpaceFree at each call, so a test can flip the switches after
    // the services are built.
    Verificator = std::make_unique<LevelPackVerificator>(Version, 4, url, "Windows", h, *Async,
                                                         [this] { return NetworkUp; }, engine->Log());
    Online = std::make_unique<PackLoaderOnlineService>(*Place, h, *Async, [this] { return NetworkUp; },
                                                       [this] { return SpaceFree; }, Bus, url, Version,
                                                       *Verificator);
    Offline = std::make_unique<PackLoaderOfflineService>(*Place, false, *Async, *Online, *Verificator, Bus);
    Collector = std::make_unique<LevelPacksCollector>(*Place, *Verificator, *Online, *Offline, Saves, Bus, 4, 30,
                                                      Version);
  }
  // Pack 1 as packaged with these level scenes and this settings bundle instead.
  void UsePack1(const PackFiles& scenes, const Bundle::BundleWriter& settings) {
    // Just the scenes of the argument are taken; its settings and number are ignored, which lets
    // the two bundles disagree.
    Pack1.Scenes = scenes.Scenes;
    Pack1.Settings = ToText(settings.ToBytes());
    Data->Add("Windows/levelpack1", std::vector<uint8_t>(Pack1.Scenes.begin(), Pack1.Scenes.end()));
    Data->Add("Windows/levelpack1_settings", std::vector<uint8_t>(Pack1.Settings.begin(), Pack1.Settings.end()));
  }
  void Start(Net::IHttp* http = nullptr, std::string url = Url) {
    Build(http, url);
    Verificator->Initialize();
    Collector->Initialize();
  }
  // Serves a pack's files under the version's folder of the scripted server.
  void Serve(const PackFiles& pack, const std::string& version) {
    const std::string base = LevelPackNames::PackUrl(Url, version, "Windows", pack.Number);
    Http.Respond(base, 200, pack.Scenes);
    Http.Respond(base + "_settings", 200, pack.Settings);
  }
  void ServeChecksums(const std::vector<PackFiles>& packs, const std::string& version) {
    // The 4 is the one Build passes on. Each number first gets an empty answer, then the given
    // packs get their real text, which relies on the later answer to an address replacing the
    // earlier.
    for (int n = 1; n <= 4; ++n) Http.Respond(LevelPackNames::ChecksumUrl(Url, version, "Windows", n), 200, "");
    for (const PackFiles& p : packs)
      Http.Respond(LevelPackNames::ChecksumUrl(Url, version, "Windows", p.Number), 200, p.ChecksumText());
  }
  template <typename F>
  bool StepUntil(F done, int frames = 200) {
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the last, so that frame counts too. `done` is called repeatedly and must not
    // change what it tests.
    for (int i = 0; i < frames && !done(); ++i) Step();
    return done();
  }

  std::string Version;
  std::filesystem::path Root;
  std::unique_ptr<Storage::Files> Files;
  std::unique_ptr<LevelPackPlace> Place;
  Game::Managers::SaveManager::MemorySaveManager Saves;
  PackFiles Pack1;
  bool NetworkUp = true;
  bool SpaceFree = true;
  std::vector<int> Loaded;
  std::vector<int> Started;
  int NetworkErrors = 0;
  int SpaceErrors = 0;
  std::vector<DI::Subscription> Subs;
  // Members are destroyed from the last upwards, so these services go before Subs, Place and
  // Files.
  std::unique_ptr<LevelPackVerificator> Verificator;
  std::unique_ptr<PackLoaderOnlineService> Online;
  std::unique_ptr<PackLoaderOfflineService> Offline;
  std::unique_ptr<LevelPacksCollector> Collector;
};

}  // namespace PackTest
