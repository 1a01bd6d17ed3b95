#include "map/MapRegistration.h"

#include "frame/Input/PickRules.h"
#include "map/Comics/Comics.h"
#include "map/Comics/ComicsSwitcher.h"
#include "map/MainMenu/MenuPlayButtonInstaller.h"
#include "map/MainMenu/MenuWindowButtonInstaller.h"
#include "map/Puzzle/JigsawPart.h"
#include "map/Puzzle/PuzzlePartEntity.h"
#include "map/PuzzleManager/PuzzleManagerInstaller.h"
#include "map/TutorialRecordManager/TutorialRecordManagerInstaller.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"

namespace Game {

void RegisterMap(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                 Managers::InputManager::PickRules& picks, Tween::TweenSystem& tweens) {
  using Managers::TutorialRecordManager::TutorialRecordManagerInstaller;
  installers.Register<TutorialRecordManagerInstaller>("TutorialRecordManagerInstaller");
  installers.Register<Managers::PuzzleManager::PuzzleManagerInstaller>("PuzzleManagerInstaller");
  installers.Register<UI::Buttons::MenuPlayButtonInstaller>("MenuPlayButtonInstaller");
  installers.Register<UI::Buttons::MenuWindowButtonInstaller>("MenuWindowButtonInstaller");
  picks.Declare<Entities::Puzzle::PuzzlePartEntity>({.Pickable = true, .Rank = 0});
  picks.Declare<Entities::Puzzle::JigsawPart>({.Pickable = true, .Rank = 0});
  (void)tweens;  // the comics screen fades its overlay by itself
  // The comics screen: its panels and its controller.
  components.Register<UI::ComicsSwitcher::Comics>("Comics");
  components.Register<UI::ComicsSwitcher::ComicsSwitcher>("ComicsSwitcher", &UI::ComicsSwitcher::ComicsSwitcher::Load);
}

}  // namespace Game
