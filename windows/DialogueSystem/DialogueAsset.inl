#pragma once
#include <set>

namespace Game::Systems::DialogueSystem {

template <typename HasSprite>
std::vector<std::string> DialogueAsset::Faults(const std::string& path, HasSprite hasSprite) const {
  std::vector<std::string> faults;
  std::set<std::string> ids;
  for (const Dialogue& dialogue : Dialogues) {
    const std::string where = path + ": dialogue \"" + dialogue.Id + "\"";
    if (!ids.insert(dialogue.Id).second) faults.push_back(where + ": the id is given twice");
    if (dialogue.Nodes.empty()) faults.push_back(where + ": it has no nodes");
    for (size_t n = 0; n < dialogue.Nodes.size(); ++n) {
      const DialogueNode& node = dialogue.Nodes[n];
      const struct {
        const char* Field;
        const std::string& Sprite;
      } pictures[] = {{"LeftCharacter", node.LeftCharacter},
                      {"RightCharacter", node.RightCharacter},
                      {"Background", node.Background}};
      for (const auto& picture : pictures)
        if (!hasSprite(picture.Sprite))
          faults.push_back(where + ", node " + std::to_string(n) + ": " + picture.Field + " \"" + picture.Sprite +
                           "\" is not a sprite of ResourcesUI");
    }
  }
  return faults;
}

}  // namespace Game::Systems::DialogueSystem
