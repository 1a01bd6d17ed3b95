#include "map/MapRegistration.h"

#include "frame/Input/PickRules.h"
#include "map/Buttons/UIAllPackLoadButton.h"
#include "map/Buttons/UIPlayButton.h"
#include "map/Buttons/UIPreviousLevelButton.h"
#include "map/Buttons/UIRandomLevelButton.h"
#include "map/LevelButton/LevelDisplay.h"
#include "map/LevelButton/UIComicsButton.h"
#include "map/LevelButton/UILevelButton.h"
#include "map/LevelButton/UILevelSwitch.h"
#include "map/LevelButton/UIScrollContent.h"
#include "map/LevelButton/UiBonusLevelButton.h"
#include "map/Comics/Comics.h"
#include "map/Comics/ComicsSwitcher.h"
#include "map/MainMenu/MenuPlayButtonInstaller.h"
#include "map/MainMenu/MenuWindowButtonInstaller.h"
#include "map/MainMenu/UIMenuButton.h"
#include "map/Puzzle/GamepadPuzzleCursor.h"
#include "map/Puzzle/JigsawFullImage.h"
#include "map/Puzzle/JigsawPart.h"
#include "map/Puzzle/JigsawPartSlot.h"
#include "map/Puzzle/PuzzlePartEntity.h"
#include "map/Puzzle/UIPuzzleButton.h"
#include "map/Puzzle/UIPuzzleCanvas.h"
#include "map/Puzzle/UIPuzzleChangeButton.h"
#include "map/Puzzle/UIPuzzleExitButton.h"
#include "map/PuzzleManager/PuzzleManagerInstaller.h"
#include "map/TutorialRecordManager/TutorialRecordManagerInstaller.h"
#include "platform/context/InstallerRegistry.h"
#include "map/Chapters/ChapterContainer.h"
#include "map/Chapters/ChapterCover.h"
#include "map/Chapters/UIChapterButton.h"
#include "map/Chapters/UIChapterMapSwitchButton.h"
#include "map/Chapters/UISwitchChapterButton.h"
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
  // The jigsaw piece hidden in every level.
  components.RegisterWith<Entities::Puzzle::PuzzlePartEntity>("PuzzlePartEntity", tweens);
  // The map's launch buttons and its way back to the menu.
  components.Register<UI::Buttons::UIPlayButton>("UIPlayButton");
  components.Register<UI::Buttons::UIPreviousLevelButton>("UIPreviousLevelButton");
  components.Register<UI::Buttons::UIRandomLevelButton>("UIRandomLevelButton");
  components.Register<UI::Buttons::UIAllPackLoadButton>("UIAllPackLoadButton");
  components.Register<UI::MainMenu::UIMenuButton>("UIMenuButton");
  components.Register<UI::LevelButton::UILevelButton>("UILevelButton");
  components.Register<UI::BonusLevelButton::UiBonusLevelButton>("UiBonusLevelButton");
  components.Register<UI::LevelButton::UIComicsButton>("UIComicsButton");
  components.Register<UI::Buttons::UILevelSwitch>("UILevelSwitch");
  components.RegisterWith<UI::LevelButton::UIScrollContent>("UIScrollContent", tweens);
  components.Register<UI::LevelDisplay::LevelDisplay>("LevelDisplay");
  components.RegisterWith<UI::Buttons::UIChapterButton>("UIChapterButton", tweens);
  components.Register<UI::Buttons::UIChapterContainerButton>("UIChapterContainerButton");
  components.Register<UI::Buttons::UISwitchChapterButton>("UISwitchChapterButton");
  components.Register<UI::ChapterContainer::ChapterContainer>("ChapterContainer");
  components.Register<UI::ChapterContainer::ChapterCover>("ChapterCover");
  components.Register<UI::Buttons::UIChapterMapSwitchButton>("UIChapterMapSwitchButton");
  // The comics screen: its panels and its controller.
  components.Register<UI::ComicsSwitcher::Comics>("Comics");
  components.Register<UI::ComicsSwitcher::ComicsSwitcher>("ComicsSwitcher", &UI::ComicsSwitcher::ComicsSwitcher::Load);
  // The puzzle screen: the pieces, their slot markers, the picture, the cursor and the widgets; the
  // map's way in.
  components.Register<Entities::Puzzle::JigsawPart>("JigsawPart", &Entities::Puzzle::JigsawPart::Load);
  components.Register<Entities::Puzzle::JigsawPartSlot>("JigsawPartSlot", &Entities::Puzzle::JigsawPartSlot::Load);
  components.Register<Entities::Puzzle::JigsawFullImage>("JigsawFullImage");
  components.Register<Entities::Settings::GamepadPuzzleCursor>("GamepadPuzzleCursor",
                                                               &Entities::Settings::GamepadPuzzleCursor::Load);
  components.Register<UI::Puzzle::UIPuzzleCanvas>("UIPuzzleCanvas", &UI::Puzzle::UIPuzzleCanvas::Load);
  components.Register<UI::MainMenu::UIPuzzleExitButton>("UIPuzzleExitButton", &UI::MainMenu::UIPuzzleExitButton::Load);
  components.Register<UI::Buttons::UIPuzzleChangeButton>("UIPuzzleChangeButton", &UI::Buttons::UIPuzzleChangeButton::Load);
  components.Register<UI::Buttons::UIPuzzleButton>("UIPuzzleButton");
}

}  // namespace Game
