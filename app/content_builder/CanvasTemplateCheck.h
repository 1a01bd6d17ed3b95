#pragma once
#include <filesystem>

namespace ContentBuilder {

// Checks the HUD's content of a content folder (and of an extra level folder, when given):
// every canvas template a scene or level names for UIGameCanvasInstaller or UIGlobalCanvasInstaller
// holds every node the HUD and the effects look up below it, and every visible resource type and
// goal icon of a level's settings has its picture in atlases/ResourcesUI (when the folder has that
// atlas). Throws
// std::runtime_error naming the file and the item.
void CheckCanvasTemplatesIn(const std::filesystem::path& contentFolder, const std::filesystem::path& extraLevels = {});

}  // namespace ContentBuilder
