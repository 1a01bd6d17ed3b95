#pragma once
#include <filesystem>

namespace ContentBuilder {

// content/dialogues/*.json -> <out>/dialogues/, each a dialogue asset the game reads. Refused, naming
// the file, the dialogue, the node and the field: a dialogue id given twice across the assets, a
// dialogue without nodes, and a node whose picture is not in content/atlases/ResourcesUI (the
// icon locator's interface atlas). Returns the number of dialogues.
int CopyDialogues(const std::filesystem::path& dialoguesFolder, const std::filesystem::path& atlasesFolder,
                  const std::filesystem::path& out);

}  // namespace ContentBuilder
