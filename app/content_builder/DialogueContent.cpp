/*
 * Validates each dialogue asset and copies it unchanged into the output, one file at a time in
 * name order. A fault stops the run at its file, so assets sorted before it have already been
 * copied by then. A missing folder gives 0 dialogues.
 */
#include "app/content_builder/DialogueContent.h"

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>
#include <string>

#include "app/content_builder/ContentFiles.h"
#include "windows/DialogueSystem/DialogueAsset.h"

namespace fs = std::filesystem;

namespace ContentBuilder {

int CopyDialogues(const fs::path& dialoguesFolder, const fs::path& atlasesFolder, const fs::path& out) {
  using Game::Systems::DialogueSystem::DialogueAsset;
  const fs::path pictures = atlasesFolder / "ResourcesUI";
  // A name with a slash is refused, so only pictures directly in the folder count: "hero" needs
  // hero.png there.
  auto hasSprite = [&](const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && fs::is_regular_file(pictures / (name + ".png"));
  };
  // One id names one dialogue across every asset of the folder.
  std::set<std::string> ids;
  int count = 0;
  for (const fs::path& file : JsonFiles(dialoguesFolder)) {
    const std::string path = "dialogues/" + file.filename().string();
    DialogueAsset asset = DialogueAsset::Parse(ReadJson(file), path);
    std::vector<std::string> faults = asset.Faults(path, hasSprite);
    // The set outlives the file loop, so a repeat is caught within one asset and between two; the
    // file sorted later is blamed.
    for (const auto& dialogue : asset.Dialogues)
      if (!ids.insert(dialogue.Id).second && faults.empty())
        faults.push_back(path + ": dialogue \"" + dialogue.Id + "\": the id is given twice");
    if (!faults.empty()) throw std::runtime_error(faults.front());
    const fs::path target = out / "dialogues" / file.filename();
    fs::create_directories(target.parent_path());
    // Without overwrite_existing a second build into the same folder would throw.
    fs::copy_file(file, target, fs::copy_options::overwrite_existing);
    count += static_cast<int>(asset.Dialogues.size());
  }
  return count;
}

}  // namespace ContentBuilder
