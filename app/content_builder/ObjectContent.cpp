/*
 * Checks the authored skeletons, balance records and state-machine graphs and puts them into the
 * build output. The three functions share no state and work alike: each walks the JSON files of a
 * folder, hands each file to the parser of its kind, turns that parser's error into
 * std::runtime_error and stores the file only once it has passed. Skeletons and balance records go
 * into the common bundle, graphs go as plain files below the output folder. The first refused file
 * ends the call, with the files before it already stored.
 */
#include "app/content_builder/ObjectContent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/content_builder/ContentFiles.h"
#include "app/content_builder/FsmActionsCheck.h"
#include "kernel/Settings/BalanceSettings.h"
#include "platform/bundle/BundleWriter.h"
#include "platform/core/SceneDataError.h"
#include "platform/fsm/FsmGraph.h"
#include "platform/fsm/FsmLibrary.h"
#include "platform/skeleton/SkeletonData.h"
#include "services/PackManager/BalanceSettingsRegistry.h"
#include "services/PackManager/CommonBundleProvider.h"

namespace fs = std::filesystem;

namespace ContentBuilder {

int AddSkeletons(Bundle::BundleWriter& common, const fs::path& skeletonsFolder, const fs::path& atlasesFolder) {
  int count = 0;
  for (const fs::path& file : JsonFiles(skeletonsFolder)) {
    const nlohmann::json json = ReadJson(file);
    const std::string name = file.stem().string();
    Skeleton::SkeletonData skeleton;
    try {
      skeleton = Skeleton::ParseSkeletonData(json, name, file.string());
    } catch (const Skeleton::SkeletonDataError& e) {
      throw std::runtime_error(e.what());
    }
    // The renderer binds only the atlases of the common bundle's tag table; frames of another stay undrawn.
    if (!Game::Managers::PackManager::CommonBundleProvider::PreLoadAtlasNames().contains(skeleton.Atlas))
      throw std::runtime_error(file.string() + ": field \"atlas\": the game binds no atlas of the tag " +
                               skeleton.Atlas);
    // Each frame must be a sprite file of the skeleton's own atlas: the frame "walk_1" of the
    // atlas "units" needs units/walk_1.png below the atlases folder.
    for (const Skeleton::AnimationData& animation : skeleton.Animations)
      for (const std::string& frame : animation.Frames)
        if (!fs::is_regular_file(atlasesFolder / skeleton.Atlas / (frame + ".png")))
          throw std::runtime_error(file.string() + ": animation \"" + animation.Name +
                                   "\" field \"frames\": the atlas " + skeleton.Atlas + " has no sprite \"" + frame +
                                   "\"");
    common.AddRecord("Assets/Skeletons/" + name + ".json", json);
    ++count;
  }
  return count;
}

int AddBalanceSettings(Bundle::BundleWriter& common, const fs::path& balanceFolder) {
  static const std::regex assetName("[a-z0-9_]+\\.[A-Za-z0-9_.]+");
  int count = 0;
  for (const fs::path& file : JsonFiles(balanceFolder)) {
    const std::string name = file.stem().string();
    // The whole name must match, and stem() cuts only the last extension: "rock.Big_1.json" gives
    // "rock.Big_1" and passes, while "Rock.Big_1" and "rock" are refused.
    if (!std::regex_match(name, assetName))
      throw std::runtime_error(file.string() +
                               ": a balance asset is named <family>.<name>, in lower case before the dot");
    const nlohmann::json json = ReadJson(file);
    try {
      // The record read here is dropped. The call is there to refuse a bad file, and the bundle
      // gets the JSON as authored.
      Game::Entities::Settings::ReadBalanceSettings(json, name, file.string());
    } catch (const Engine::SceneDataError& e) {
      throw std::runtime_error(e.what());
    }
    common.AddRecord(Game::Managers::PackManager::BalanceSettingsRegistry::AssetPath(name), json);
    ++count;
  }
  return count;
}

int CopyFsmGraphs(const fs::path& fsmFolder, const fs::path& out) {
  int count = 0;
  for (const fs::path& file : JsonFiles(fsmFolder)) {
    try {
      CheckFsmActions(StateMachine::ParseFsmGraph(ReadJson(file), file.stem().string(), file.string()), file);
    } catch (const StateMachine::FsmGraphError& e) {
      throw std::runtime_error(e.what());
    }
    const fs::path target = out / StateMachine::FsmLibrary::Folder / file.filename();
    fs::create_directories(target.parent_path());
    // Copies the authored file, not the parsed graph. Without overwrite_existing a second build
    // into the same folder would throw on the file already there.
    fs::copy_file(file, target, fs::copy_options::overwrite_existing);
    ++count;
  }
  return count;
}

}  // namespace ContentBuilder
