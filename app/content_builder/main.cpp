// Turns the authored content folder into the packaged data the game reads and the packs the content
// server hands out:
//   content/scenes/*.json        -> <out>/scenes/
//   content/prefabs/**           -> <out>/prefabs/
//   content/localization/**      -> <out>/localization/
//   content/audio/assets/**      -> into the common bundle
//   content/packaged/**          -> <out>/ (splash pictures, credits, cfg)
//   the DejaVu Sans font         -> <out>/fonts/DejaVuSans.ttf
//   content/atlases/<tag>/*.png  -> packed atlases in the common bundle <out>/<platform>/common
//   content/skeletons/*.json     -> into the common bundle (Assets/Skeletons/)
//   content/balance/*.json       -> into the common bundle (Assets/Balance/)
//   content/fsm/*.json           -> <out>/fsm/
//   content/dialogues/*.json     -> <out>/dialogues/ (the story's dialogues)
//   content/animations/**        -> <out>/animations/ (animator controllers and their clips)
//   content/levels/pack1/        -> <out>/<platform>/levelpack1 and levelpack1_settings
//   content/levels/pack<n>/      -> <server>/<version>/<platform>/levelpack<n>, _settings, _checksum
//   --extra-levels DIR: DIR/pack<n>/ adds its levels to the packs above (the test worlds' levels,
//   which the shipped game does not carry); a pack only DIR holds is packaged beside pack 1, and the
//   boot scenes count it
//   --all-packs-on-device: every pack is also packaged beside pack 1, as the build settings'
//   _includeAllLevelPack does (the tests of the later chapters' levels play them without a download)
// and writes <out>/index.txt, the list of every packaged file, since some platforms cannot list
// their packaged data. With --upload the server folder of this version and platform goes to the
// object storage. content/README.md describes the layout.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/content_builder/AnimationContent.h"
#include "app/content_builder/AtlasBuilder.h"
#include "app/content_builder/ContentChecks.h"
#include "app/content_builder/DialogueContent.h"
#include "app/content_builder/BuildingContentCheck.h"
#include "app/content_builder/ContentFiles.h"
#include "app/content_builder/CanvasTemplateCheck.h"
#include "app/content_builder/HighlightSettingsCheck.h"
#include "app/content_builder/LevelCompositionCheck.h"
#include "app/content_builder/InteractableObjectsCheck.h"
#include "app/content_builder/WindowTemplateCheck.h"
#include "app/content_builder/MapStandsCheck.h"
#include "app/content_builder/WorkerTemplateCheck.h"
#include "app/content_builder/ContentBuild/BuildManagerSettingsParser.h"
#include "app/content_builder/ContentBuild/BundleS3Uploader.h"
#include "app/content_builder/ContentBuild/S3Credentials.h"
#include "app/content_builder/LevelPackBuilder.h"
#include "app/content_builder/ObjectContent.h"
#include "app/content_builder/PackSettingsCheck.h"
#include "app/content_builder/ProducerContentCheck.h"
#include "app/content_builder/DecorationContentCheck.h"
#include "app/content_builder/PuzzlePieceCheck.h"
#include "app/content_builder/ChapterCoversCheck.h"
#include "app/content_builder/MapPortalCheck.h"
#include "app/content_builder/CabinetContentCheck.h"
#include "app/content_builder/MenuSafeCheck.h"
#include "app/content_builder/ComicsContentCheck.h"
#include "app/content_builder/PuzzleSceneCheck.h"
#include "app/content_builder/SceneAudioClips.h"
#include "app/content_builder/PromoFeedBuilder.h"
#include "app/content_builder/SceneExpansion.h"
#include "platform/bundle/BundleWriter.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;
using namespace ContentBuilder;
using namespace Game::ContentBuild;

namespace {

constexpr const char* SettingsFile = "build/BuildManagerSettings.asset";

struct Options {
  fs::path Content = "content";
  fs::path Out = "build/data";
  fs::path Server;  // <out>/../server unless given
  fs::path ExtraLevels;  // more level packs, merged into content/levels; none unless given
  std::string Font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string Version;
  std::string Platform;
  bool Upload = false;
  bool AllPacksOnDevice = false;  // as the build settings' _includeAllLevelPack, whatever they say
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "content_builder: %s\n", message.c_str());
  return 1;
}

void CopyTree(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::exists(from)) return;
  for (const auto& entry : fs::recursive_directory_iterator(from, ec)) {
    if (!entry.is_regular_file()) continue;
    fs::path target = to / fs::relative(entry.path(), from);
    fs::create_directories(target.parent_path(), ec);
    fs::copy_file(entry.path(), target, fs::copy_options::update_existing, ec);
    if (ec) throw std::runtime_error("cannot copy " + entry.path().string() + ": " + ec.message());
  }
}

// content/<folder> into <out>/<folder>: files as they are, but scenes and templates that place
// templates written out expanded.
void CopyExpanded(ExpandedContent& content, const std::string& folder, const fs::path& out) {
  const fs::path from = content.Folder() / folder;
  CopyTree(from, out / folder);
  for (const fs::path& file : JsonFiles(from, true)) {
    const ExpandedScene& expanded = content.Scene(file);
    if (!expanded.HadPlacements) continue;
    const fs::path target = out / folder / fs::relative(file, from);
    std::ofstream written(target, std::ios::binary | std::ios::trunc);
    written << expanded.Json.dump(1) << "\n";
    if (!written) throw std::runtime_error("cannot write " + target.string());
  }
}

// The game version the packs are built for: the VersionManagerInstaller settings of the first scene.
std::string ReadVersion(const fs::path& content) {
  fs::path scene = content / "scenes" / "empty.json";
  std::ifstream in(scene);
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_object() && json.contains("context") && json["context"].contains("installers")) {
    for (auto& installer : json["context"]["installers"]) {
      if (installer.is_object() && installer.value("type", "") == "VersionManagerInstaller" &&
          installer.contains("settings") && installer["settings"].contains("Version"))
        return installer["settings"]["Version"].get<std::string>();
    }
  }
  throw std::runtime_error("no game version in " + scene.string() + "; pass --version");
}

void AddAudio(Bundle::BundleWriter& common, const fs::path& assets) {
  if (!fs::exists(assets)) return;
  std::vector<fs::path> clips;
  for (const auto& entry : fs::recursive_directory_iterator(assets))
    if (entry.is_regular_file() && entry.path().extension() == ".wav") clips.push_back(entry.path());
  std::sort(clips.begin(), clips.end());
  for (const auto& clip : clips) {
    std::vector<uint8_t> bytes = ReadFileBytes<std::vector<uint8_t>>(clip);
    common.Add("assets/" + fs::relative(clip, assets).generic_string(), Bundle::EntryType::AudioClip, std::move(bytes));
  }
}

void WriteBundle(const Bundle::BundleWriter& writer, const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::string error;
  if (!writer.WriteFile(path.string(), &error)) throw std::runtime_error(error);
}

void Upload(const Options& options, const BuildManagerSettings& settings, const fs::path& serverFolder) {
  std::string error;
  auto credentials =
      S3Credentials::Find(S3Credentials::ProcessEnvironment(), settings, fs::absolute(options.Content / "..").string(), &error);
  if (!credentials) throw std::runtime_error("upload: " + error);
  Engine::Log log;
  log.AddSink(std::make_shared<Engine::ConsoleLogSink>());
  BundleS3Uploader uploader(credentials->AccessKey, credentials->SecretKey, credentials->Bucket, credentials->Region, log,
                            credentials->Endpoint);
  uploader.UploadDirectory(serverFolder.string(), options.Version, options.Platform);
}

std::optional<Options> ParseArguments(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--content" && hasValue) o.Content = argv[++i];
    else if (arg == "--out" && hasValue) o.Out = argv[++i];
    else if (arg == "--server-out" && hasValue) o.Server = argv[++i];
    else if (arg == "--font" && hasValue) o.Font = argv[++i];
    else if (arg == "--version" && hasValue) o.Version = argv[++i];
    else if (arg == "--platform" && hasValue) o.Platform = argv[++i];
    else if (arg == "--extra-levels" && hasValue) o.ExtraLevels = argv[++i];
    else if (arg == "--upload") o.Upload = true;
    else if (arg == "--all-packs-on-device") o.AllPacksOnDevice = true;
    else {
      error = "unknown argument " + arg +
              " (use --content DIR --out DIR [--server-out DIR] [--font TTF] [--version V] [--platform NAME]"
              " [--extra-levels DIR] [--all-packs-on-device] [--upload])";
      return std::nullopt;
    }
  }
  if (o.Server.empty()) o.Server = o.Out.parent_path() / "server";
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto parsed = ParseArguments(argc, argv, error);
  if (!parsed) return Fail(error);
  Options options = *parsed;
  if (!fs::is_directory(options.Content)) return Fail("no content folder at " + options.Content.string());
  if (!options.ExtraLevels.empty() && !fs::is_directory(options.ExtraLevels))
    return Fail("no level folder at " + options.ExtraLevels.string());

  try {
    BuildManagerSettings settings = BuildManagerSettingsParser::Parse(SettingsFile, options.Content.string());
    if (options.AllPacksOnDevice) settings.SetIncludeAllLevelPack(true);
    if (options.Version.empty()) options.Version = ReadVersion(options.Content);
    if (options.Platform.empty()) options.Platform = std::string(PlatformFolder(settings.TargetPlatform));
    static const std::regex safeName("[A-Za-z0-9._-]+");
    if (!std::regex_match(options.Version, safeName) || !std::regex_match(options.Platform, safeName))
      return Fail("the version and the platform must be plain names");

    std::error_code ec;
    fs::remove_all(options.Out, ec);
    fs::create_directories(options.Out, ec);
    if (ec) return Fail("cannot create " + options.Out.string() + ": " + ec.message());
    fs::path serverFolder = options.Server / options.Version / options.Platform;
    fs::remove_all(serverFolder, ec);
    fs::create_directories(serverFolder, ec);
    if (ec) return Fail("cannot create " + serverFolder.string() + ": " + ec.message());

    // Each scene, level and template is expanded once; every check and the packer share it.
    ExpandedContent content(options.Content);
    // The level progression needs FirstBonusLevel <= LastBonusLevel < MaxLevel in every build.
    if (fs::is_directory(options.Content / "scenes")) {
      for (const auto& entry : fs::directory_iterator(options.Content / "scenes")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const ExpandedScene& expanded = content.Scene(entry.path());
        const nlohmann::json& scene = expanded.Json;
        expanded.Checked([&] {
          CheckGameSettings(scene, entry.path());
          CheckChestSets(scene, entry.path());
          CheckTimedProducers(scene, entry.path(), options.Content / "balance");
          CheckInteractableObjects(scene, entry.path(), ObjectAssetNames(options.Content));
          CheckWorkerTemplateList(scene, entry.path(), content);
          CheckWindowTemplates(scene, entry.path(), options.Content);
          CheckDecorations(scene, entry.path(), options.Content / "skeletons");
          CheckMapStands(scene, entry.path(), options.Content);
          CheckChapterCovers(scene, entry.path());
          CheckComicsScreens(scene, entry.path());
          CheckMapPortals(scene, entry.path());
          CheckCabinetItems(scene, entry.path());
          CheckMenuSafe(scene, entry.path());
          CheckPuzzleScreens(scene, entry.path());
        });
      }
    }
    CheckBuildingsIn(options.Content / "levels", content);
    if (!options.ExtraLevels.empty()) CheckBuildingsIn(options.ExtraLevels, content);
    for (const fs::path& file : JsonFiles(options.Content / "prefabs" / "objects")) {
      const ExpandedScene& expanded = content.Scene(file);
      expanded.Checked([&] { CheckObjectTemplate(expanded.Json, file); });
    }
    // Every worker template can be composed into a worker.
    for (const fs::path& prefab : JsonFiles(options.Content / "prefabs" / "workers")) {
      const ExpandedScene& expanded = content.Scene(prefab);
      expanded.Checked([&] { CheckWorkerTemplate(expanded.Json, fs::relative(prefab, options.Content).generic_string()); });
    }
    // Scenes and templates go out with their placed templates expanded, as the game reads them.
    CopyExpanded(content, "scenes", options.Out);
    CopyExpanded(content, "prefabs", options.Out);
    CopySceneAudioClips(options.Content, options.Out);
    CopyTree(options.Content / "localization", options.Out / "localization");
    CopyTree(options.Content / "packaged", options.Out);
    int graphCount = CopyFsmGraphs(options.Content / "fsm", options.Out);
    CopyDialogues(options.Content / "dialogues", options.Content / "atlases", options.Out);
    int controllerCount = CopyAnimations(content, options.Out);
    CheckHighlightSettingsIn(content);
    CheckCanvasTemplatesIn(options.Content, options.ExtraLevels);
    if (fs::exists(options.Font)) {
      fs::create_directories(options.Out / "fonts", ec);
      fs::copy_file(options.Font, options.Out / "fonts" / "DejaVuSans.ttf", fs::copy_options::overwrite_existing, ec);
      if (ec) return Fail("cannot copy the font: " + ec.message());
    } else {
      std::fprintf(stderr, "content_builder: warning: font %s not found; texts will not draw\n", options.Font.c_str());
    }

    // The common bundle: the packed atlases, the sound clips, the skeletons and the balance assets.
    Bundle::BundleWriter common("common", options.Version);
    int atlasCount = AddAtlases(common, options.Content / "atlases");
    AddAudio(common, options.Content / "audio" / "assets");
    int skeletonCount = AddSkeletons(common, options.Content / "skeletons", options.Content / "atlases");
    int balanceCount = AddBalanceSettings(common, options.Content / "balance");
    WriteBundle(common, options.Out / options.Platform / "common");

    // Pack 1 ships with the game; the others go to the content server with their checksums. The
    // server also gets pack 1's checksum file, since the game asks for every pack's.
    auto packs = ScanLevelPacks(options.Content / "levels", settings.LengthPack);
    if (packs.empty() || packs.begin()->first != 1) return Fail("content/levels has no pack1");
    CheckPuzzlePieces(packs, content);
    std::map<int, std::vector<LevelSource>> extraPacks;
    if (!options.ExtraLevels.empty()) extraPacks = ScanLevelPacks(options.ExtraLevels, settings.LengthPack);
    // A pack only the extra levels hold is packaged beside pack 1, as the tests' data has it.
    const std::set<int> testPacks = CheckPackSettings(content, options.Out / "scenes", settings.LengthPack, packs, extraPacks);
    MergeLevelPacks(packs, extraPacks);
    for (const auto& [number, levels] : packs) {
      fs::path folder = number == 1 || testPacks.count(number) ? options.Out / options.Platform : serverFolder;
      BuildLevelPack(number, levels, options.Version, folder, content);
      WriteChecksumFile(number, folder, serverFolder);
      if (number != 1 && !testPacks.count(number) && settings.IncludeAllLevelPack()) {
        for (const char* suffix : {"", "_settings"}) {
          std::string name = "levelpack" + std::to_string(number) + suffix;
          fs::copy_file(serverFolder / name, options.Out / options.Platform / name, fs::copy_options::overwrite_existing);
        }
      }
    }

    CheckLevelCompositionIn(content);

    // The sample promotion feed and its pictures are the content server's, beside the packs.
    BuildPromoFeed(options.Content, options.Server);
    // The page the game's store link leads to stands on the same server: no store is contacted.
    if (fs::is_directory(options.Content / "store"))
      fs::copy(options.Content / "store", options.Server / "store",
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(options.Out, ec))
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), options.Out).generic_string());
    std::sort(files.begin(), files.end());
    std::ofstream index(options.Out / "index.txt", std::ios::binary);
    for (const auto& f : files) index << f << "\n";
    if (!index) return Fail("cannot write index.txt");
    std::printf(
        "content_builder: %zu files packaged into %s (%d atlases, %d skeletons, %d balance assets, %d state machines, "
        "%zu level packs, version %s, %s)\n",
        files.size(), options.Out.c_str(), atlasCount, skeletonCount, balanceCount, graphCount, packs.size(),
        options.Version.c_str(), options.Platform.c_str());
    std::printf("content_builder: downloadable packs in %s\n", serverFolder.c_str());
    std::printf("content_builder: %d animator controllers with their clips in %s/animations\n", controllerCount, options.Out.c_str());

    // Only on request: the builder also runs in every test run, which must stay off the network.
    if (options.Upload) Upload(options, settings, serverFolder);
    else if (settings.UploadToS3) std::printf("content_builder: UploadToS3 is set; pass --upload to upload\n");
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  return 0;
}
