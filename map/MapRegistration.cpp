#include "map/MapRegistration.h"

#include <memory>

#include "frame/Input/PickRules.h"
#include "map/Puzzle/JigsawPart.h"
#include "map/Puzzle/PuzzlePartEntity.h"
#include "map/TutorialRecordManager/TutorialRecordManagerInstaller.h"
#include "platform/context/InstallerRegistry.h"

namespace Game {

void RegisterMap(Context::InstallerRegistry& installers, Managers::InputManager::PickRules& picks) {
  installers.Register("TutorialRecordManagerInstaller",
                      [](const nlohmann::json&, Context::InstallContext&) -> std::unique_ptr<DI::Installer> {
                        return std::make_unique<Managers::TutorialRecordManager::TutorialRecordManagerInstaller>();
                      });
  picks.Declare<Entities::Puzzle::PuzzlePartEntity>({.Pickable = true, .Rank = 0});
  picks.Declare<Entities::Puzzle::JigsawPart>({.Pickable = true, .Rank = 0});
}

}  // namespace Game
