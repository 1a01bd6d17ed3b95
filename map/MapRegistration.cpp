#include "map/MapRegistration.h"

#include "frame/Input/PickRules.h"
#include "map/MainMenu/MenuPlayButtonInstaller.h"
#include "map/MainMenu/MenuWindowButtonInstaller.h"
#include "map/Puzzle/JigsawPart.h"
#include "map/Puzzle/PuzzlePartEntity.h"
#include "map/PuzzleManager/PuzzleManagerInstaller.h"
#include "map/TutorialRecordManager/TutorialRecordManagerInstaller.h"
#include "platform/context/InstallerRegistry.h"

namespace Game {

void RegisterMap(Context::InstallerRegistry& installers, Managers::InputManager::PickRules& picks) {
  using Managers::TutorialRecordManager::TutorialRecordManagerInstaller;
  installers.Register<TutorialRecordManagerInstaller>("TutorialRecordManagerInstaller");
  installers.Register<Managers::PuzzleManager::PuzzleManagerInstaller>("PuzzleManagerInstaller");
  installers.Register<UI::Buttons::MenuPlayButtonInstaller>("MenuPlayButtonInstaller");
  installers.Register<UI::Buttons::MenuWindowButtonInstaller>("MenuWindowButtonInstaller");
  picks.Declare<Entities::Puzzle::PuzzlePartEntity>({.Pickable = true, .Rank = 0});
  picks.Declare<Entities::Puzzle::JigsawPart>({.Pickable = true, .Rank = 0});
}

}  // namespace Game
