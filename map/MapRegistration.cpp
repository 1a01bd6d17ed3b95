/*
 * Fills the registries through which the map's screens get their installers and components by
 * name. One function does it all, in groups: installers and pick rules, launch and level buttons,
 * comics, portals, cabinet, the menu's coins and chests, and the puzzle. The form of each call
 * follows what the class needs: nothing, the tween system, a loader for authored fields, or both
 * of these through a factory. Nothing is built here apart from the registrations themselves; the
 * factories make their objects when called.
 */
#include "map/MapRegistration.h"

#include "frame/Input/PickRules.h"
#include "map/Buttons/UIAllPackLoadButton.h"
#include "map/Cabinet/CabinetController.h"
#include "map/Cabinet/CabinetScreenInstaller.h"
#include "map/Cabinet/UICabinetHint.h"
#include "map/Cabinet/UiCabinetCanvas.h"
#include "map/Cabinet/UiCabinetIntemController.h"
#include "map/MainMenu/UICabinetButton.h"
#include "rules/CabinetManager/CabinetComponent.h"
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
#include "map/MainMenu/MenuWindowButtonInstaller.h"
#include "map/MainMenu/UIMenuButton.h"
#include "map/MapPortal/MapPortal.h"
#include "map/MapPortal/MapPortalEffect.h"
#include "map/MapPortal/MapPortalInstaller.h"
#include "map/MapPortal/MapPortalParticle.h"
#include "map/MapPortal/UIHolePortal.h"
#include "map/MenuSafe/MenuSafeRegistration.h"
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
#include "platform/core/FieldReader.h"

namespace Game {

// The factories below capture `tweens` by reference, so the tween system must outlive the
// component registry that holds them.
void RegisterMap(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                 Managers::InputManager::PickRules& picks, Tween::TweenSystem& tweens) {
  using Managers::TutorialRecordManager::TutorialRecordManagerInstaller;
  // The string is the key and is not derived from the class, so renaming a class in C++ leaves its
  // key as it was.
  installers.Register<TutorialRecordManagerInstaller>("TutorialRecordManagerInstaller");
  installers.Register<Managers::PuzzleManager::PuzzleManagerInstaller>("PuzzleManagerInstaller");
  installers.Register<UI::Buttons::MenuWindowButtonInstaller>("MenuWindowButtonInstaller");
  // Both kinds of jigsaw piece can be picked and share rank 0, so rank does not put one before the
  // other.
  picks.Declare<Entities::Puzzle::PuzzlePartEntity>({.Pickable = true, .Rank = 0});
  picks.Declare<Entities::Puzzle::JigsawPart>({.Pickable = true, .Rank = 0});
  // The jigsaw piece hidden in every level.
  components.RegisterWith<Entities::Puzzle::PuzzlePartEntity>("PuzzlePartEntity", tweens);
  // The map's launch buttons and its way back to the menu.
  components.Register<UI::Buttons::UIPlayButton>("UIPlayButton");
  // Plain Register calls like this one pass neither the tween system nor a loader.
  components.Register<UI::Buttons::UIPreviousLevelButton>("UIPreviousLevelButton");
  components.Register<UI::Buttons::UIRandomLevelButton>("UIRandomLevelButton");
  components.Register<UI::Buttons::UIAllPackLoadButton>("UIAllPackLoadButton");
  components.Register<UI::MainMenu::UIMenuButton>("UIMenuButton");
  // Keys carry no namespace: the buttons from here on come from several, and are told apart by
  // class name alone.
  components.Register<UI::LevelButton::UILevelButton>("UILevelButton");
  components.Register<UI::BonusLevelButton::UiBonusLevelButton>("UiBonusLevelButton");
  components.Register<UI::LevelButton::UIComicsButton>("UIComicsButton");
  components.Register<UI::Buttons::UILevelSwitch>("UILevelSwitch");
  // RegisterWith takes the tween system along with the key, for a class that needs it when it is
  // made.
  components.RegisterWith<UI::LevelButton::UIScrollContent>("UIScrollContent", tweens);
  components.Register<UI::LevelDisplay::LevelDisplay>("LevelDisplay");
  components.RegisterWith<UI::Buttons::UIChapterButton>("UIChapterButton", tweens);
  // The chapter buttons are separate components with separate keys; of these, only UIChapterButton
  // is given the tween system.
  components.Register<UI::Buttons::UIChapterContainerButton>("UIChapterContainerButton");
  components.Register<UI::Buttons::UISwitchChapterButton>("UISwitchChapterButton");
  components.Register<UI::ChapterContainer::ChapterContainer>("ChapterContainer");
  components.Register<UI::ChapterContainer::ChapterCover>("ChapterCover");
  components.Register<UI::Buttons::UIChapterMapSwitchButton>("UIChapterMapSwitchButton");
  // The comics screen: its panels and its controller.
  components.Register<UI::ComicsSwitcher::Comics>("Comics");
  // The last argument is the function that reads the authored fields. Comics, just above, is
  // registered without one.
  components.Register<UI::ComicsSwitcher::ComicsSwitcher>("ComicsSwitcher", &UI::ComicsSwitcher::ComicsSwitcher::Load);
  // The map's portals: the gateway, its ring, the ring played at a point and the growing hole.
  installers.Register<UI::MapPortal::MapPortalInstaller>("MapPortalInstaller");
  // These two installers look for their component on their own object and throw if it is absent: a
  // MapPortal for the first, a MapPortalParticle for this one. An object that names the installer
  // therefore needs the matching component too.
  installers.Register<UI::MapPortal::FxPortalInstaller>("FxPortalInstaller");
  // MapPortal needs both things at once, the tween system in its constructor and Load for its
  // fields, so it is registered with a factory and a loader of its own.
  components.RegisterFactory(
      "MapPortal", [&tweens] { return std::make_unique<UI::MapPortal::MapPortal>(tweens); },
      [](Engine::Component& c, const Engine::FieldReader& f) {
        // The cast holds because the factory registered beside it makes nothing but a MapPortal;
        // the two must be changed together.
        UI::MapPortal::MapPortal::Load(static_cast<UI::MapPortal::MapPortal&>(c), f);
      });
  // The two rings differ in use: this one hides itself after widening and is started by MapPortal,
  // while MapPortalEffect stays visible and is played at a point handed to it. Both take the tween
  // system in their constructors.
  components.RegisterWith<UI::MapPortal::MapPortalParticle>("MapPortalParticle", tweens);
  components.RegisterWith<UI::MapPortal::MapPortalEffect>("MapPortalEffect", tweens);
  // The hole counts its time in Update and needs no tweens. Its authored values are described by
  // its own Fields table, so no loader is passed.
  components.Register<UI::MapPortal::UIHolePortal>("UIHolePortal");
  // The collection cabinet: the menu's way in, the screen's header, items, canvas and panel.
  installers.Register<UI::Cabinet::CabinetScreenInstaller>("CabinetScreenInstaller");
  components.Register<UI::MainMenu::UICabinetButton>("UICabinetButton");
  // This component belongs to the rules code, not the map's, but is registered here with the rest
  // of the cabinet.
  components.Register<Managers::Cabinet::CabinetComponent>("CabinetComponent");
  components.Register<UI::Cabinet::CabinetController>("CabinetController");
  // The same form as MapPortal, for the same reason: the constructor takes the tween system and
  // Load reads the fields.
  components.RegisterFactory(
      "UiCabinetIntemController", [&tweens] { return std::make_unique<UI::Cabinet::UiCabinetIntemController>(tweens); },
      [](Engine::Component& item, const Engine::FieldReader& fields) {
        // As with the portal, the cast relies on the factory above making exactly this type.
        UI::Cabinet::UiCabinetIntemController::Load(static_cast<UI::Cabinet::UiCabinetIntemController&>(item), fields);
      });
  components.Register<UI::GameCanvas::UiCabinetCanvas>("UiCabinetCanvas");
  // The only cabinet component here registered through RegisterWith; the item controller gets the
  // tween system through its factory instead.
  components.RegisterWith<UICabinetHint>("UICabinetHint", tweens);
  // The menu's coins, lives and chests.
  UI::MenuSafe::RegisterMenuSafe(installers, tweens);
  // The puzzle screen: the pieces, their slot markers, the picture, the cursor and the widgets; the
  // map's way in.
  components.Register<Entities::Puzzle::JigsawPart>("JigsawPart", &Entities::Puzzle::JigsawPart::Load);
  // Slots and pieces are separate components, each with a Load of its own.
  components.Register<Entities::Puzzle::JigsawPartSlot>("JigsawPartSlot", &Entities::Puzzle::JigsawPartSlot::Load);
  // The full picture is registered without a loader, unlike the pieces and slots beside it.
  components.Register<Entities::Puzzle::JigsawFullImage>("JigsawFullImage");
  components.Register<Entities::Settings::GamepadPuzzleCursor>("GamepadPuzzleCursor",
                                                               &Entities::Settings::GamepadPuzzleCursor::Load);
  // The canvas, the exit button and the change button each pass their own Load; a new authored
  // field on one of them is read there and needs no change here.
  components.Register<UI::Puzzle::UIPuzzleCanvas>("UIPuzzleCanvas", &UI::Puzzle::UIPuzzleCanvas::Load);
  components.Register<UI::MainMenu::UIPuzzleExitButton>("UIPuzzleExitButton", &UI::MainMenu::UIPuzzleExitButton::Load);
  components.Register<UI::Buttons::UIPuzzleChangeButton>("UIPuzzleChangeButton", &UI::Buttons::UIPuzzleChangeButton::Load);
  // The map's way in to the puzzle, registered without a loader.
  components.Register<UI::Buttons::UIPuzzleButton>("UIPuzzleButton");
}

}  // namespace Game
