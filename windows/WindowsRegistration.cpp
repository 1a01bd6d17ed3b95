/*
 * Gives scene data the names by which it can ask for window installers and for the components that
 * window templates carry. Each call ties a string to a C++ type in one of two registries: one for
 * installers, which set up a container, and one for components, which sit on authored objects.
 * Types that need the shared TweenSystem have it passed along at registration, since scene data
 * cannot supply it. No window is made by this function itself.
 */
#include "windows/WindowsRegistration.h"

#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldTable.h"
#include "windows/BriefingWindow/BoosterTutorial.h"
#include "windows/BriefingWindow/BrifingGoalSlot.h"
#include "windows/BriefingWindow/BrifingGoals.h"
#include "windows/ChestLevelWindow/ChestLevelWindowInstaller.h"
#include "windows/ChestStarWindow/ChestStarWindowInstaller.h"
#include "windows/MenuTutorialWindow/MenuTutorialWindowInstaller.h"
#include "windows/CabinetConfirmWindow/CabinetConfirmWindowInstaller.h"
#include "windows/ComicsManager/ComicsManagerInstaller.h"
#include "windows/ComingSoonWindow/ComingSoonWindow.h"
#include "windows/PromoGamesWindow/UiPromoGameLinkButton.h"
#include "windows/RateWindow/RateStarButton.h"
#include "windows/UpdateWindow/UpdateWindow.h"
#include "windows/FailPromoWindow/FailPromoWindowInstaller.h"
#include "windows/WinWindow/CoinsSlot.h"
#include "windows/WinWindow/WinGoalSlot.h"
#include "windows/DialogueSystem/DialogueSystemInstaller.h"
#include "windows/DialogueWindow/DialogueText.h"
#include "windows/LoadingPackWindow/LoadingPackWindow.h"
#include "windows/NetworkErrorWindow/NetworkErrorWindow.h"
#include "windows/WindowManager/ButtonScaleAnimationComponent.h"
#include "windows/WindowManager/ButtonShineAnimationComponent.h"
#include "windows/demo/WindowsDemoInstaller.h"
#include "windows/WindowManager/OpenAnimationComponent.h"
#include "windows/WindowManager/WindowManagerInstaller.h"
#include "windows/WallpaperBonusWindow/WallpaperBonusWindowInstaller.h"
#include "windows/WallpaperBonusWindow/WallpaperButton.h"
#include "windows/WallpaperConfirmWindow/WallpaperConfirmWindowInstaller.h"
#include "windows/BuyBonusWindow/BuyBonusWindowInstaller.h"
#include "windows/BuyBoosterWindow/BuyBoosterWindowInstaller.h"
#include "windows/BuyLifeWindow/BuyLifeWindowInstaller.h"
#include "windows/BuyLifeWindow/NotLifeWindowInstaller.h"
#include "windows/UnlockBoosterWindow/UnlockBoosterWindowInstaller.h"

namespace Game {

// The strings are a contract with the authored scenes. A class can be renamed or moved freely as
// long as its string stays, while changing a string cuts off the scene data that uses it.
void RegisterWindows(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                     Tween::TweenSystem& tweens) {
  // The extra argument completes the constructor call: WindowManagerInstaller takes its settings,
  // the install context and then the tweens, and the first two do not come from here.
  installers.Register<UI::Windows::WindowManagerInstaller>("WindowManagerInstaller", tweens);
  // RegisterWith is the component registry's form for a type that needs something extra to be
  // constructed, here the tweens. Components without such a need, like OpenAnimationComponent, use
  // plain Register.
  components.RegisterWith<UI::Windows::ButtonScaleAnimationComponent>("ButtonScaleAnimationComponent", tweens);
  components.Register<UI::Windows::OpenAnimationComponent>("OpenAnimationComponent");
  // The name repeats the spelling of the class, and the templates have to use exactly that
  // spelling to be found.
  components.Register<UI::Windows::BriefingWindow::BrifingGoals>("BrifingGoals");
  components.Register<UI::Windows::BriefingWindow::BrifingGoalSlot>("BrifingGoalSlot");
  components.Register<UI::Windows::BriefingWindow::BoosterTutorial>("BoosterTutorial");
  // This notice and UpdateWindow are registered as components, so they come from objects placed in
  // a scene or template. WindowManagerInstaller neither binds them nor has a template field for
  // them.
  components.Register<UI::Windows::ComingSoonWindow::ComingSoonWindow>("ComingSoonWindow");
  components.Register<UI::Windows::UpdateWindow::UpdateWindow>("UpdateWindow");
  components.Register<UI::Windows::RateWindow::RateStarButton>("RateStarButton");
  // Its window opens popups through IPopupOpener, which WindowManagerInstaller binds to an opener
  // over WindowManager.
  installers.Register<UI::Windows::FailPromoWindow::FailPromoWindowInstaller>("FailPromoWindowInstaller", tweens);
  // Only pieces of the win window are registered as components. The window itself is bound by
  // WindowManagerInstaller, and the same split holds for DialogueText and the dialogue window.
  components.Register<UI::Windows::WinWindow::WinGoalSlot>("WinGoalSlot");
  components.Register<UI::Windows::WinWindow::CoinsSlot>("CoinsSlot");
  // Registered without the tweens, as are WindowsDemoInstaller and ComicsManagerInstaller. If one
  // of them comes to need tweens in its constructor, the argument has to be added at its line here
  // too.
  installers.Register<Systems::DialogueSystem::DialogueSystemInstaller>("DialogueSystemInstaller");
  components.Register<UI::Windows::DialogueWindow::DialogueText>("DialogueText");
  // The windows gallery's stand-ins for the game around it.
  installers.Register<UI::Windows::Demo::WindowsDemoInstaller>("WindowsDemoInstaller");
  // The download's windows, authored into the global canvas.
  components.Register<UI::Windows::NetworkErrorWindow::NetworkErrorWindow>("NetworkErrorWindow");
  components.Register<UI::Windows::LoadingPackWindow::LoadingPackWindow>("LoadingPackWindow");
  // The reward chests' windows, made by the scenes that hold the economy.
  installers.Register<UI::Windows::ChestStarWindow::ChestStarWindowInstaller>("ChestStarWindowInstaller", tweens);
  installers.Register<UI::Windows::ChestLevelWindow::ChestLevelWindowInstaller>("ChestLevelWindowInstaller", tweens);
  // The menu's tutorial over its chests, made by the menu.
  installers.Register<UI::Windows::MenuTutorialWindow::MenuTutorialWindowInstaller>("MenuTutorialWindowInstaller",
                                                                                    tweens);
  // The promotion grid's picture buttons.
  components.Register<UI::Windows::PromoGamesWindow::UiPromoGameLinkButton>("UiPromoGameLinkButton");
  // The cabinet's purchase question, made by the scene that holds the cabinet's manager.
  installers.Register<UI::Windows::CabinetConfirmWindow::CabinetConfirmWindowInstaller>(
      "CabinetConfirmWindowInstaller", tweens);
  // The wallpaper gallery and its question.
  installers.Register<UI::Windows::WallpaperBonusWindow::WallpaperBonusWindowInstaller>(
      "WallpaperBonusWindowInstaller", tweens);
  // The question has an installer of its own, so a scene that wants both the gallery and the
  // question has to name both.
  installers.Register<UI::Windows::WallpaperConfirmWindow::WallpaperConfirmWindowInstaller>(
      "WallpaperConfirmWindowInstaller", tweens);
  components.Register<UI::Windows::WallpaperBonusWindow::WallpaperButton>("WallpaperButton");
  // Takes the tweens in the same way as ButtonScaleAnimationComponent, hence RegisterWith again.
  components.RegisterWith<UI::Windows::ButtonShineAnimationComponent>("ButtonShineAnimationComponent", tweens);
  installers.Register<Managers::ComicsManager::ComicsManagerInstaller>("ComicsManagerInstaller");
  // The shop and the lives refill, made by the scenes that carry a wallet.
  installers.Register<UI::Windows::BuyLifeWindow::BuyLifeWindowInstaller>("BuyLifeWindowInstaller", tweens);
  // Shares a namespace with BuyLifeWindowInstaller but is a separate entry, so naming one of them
  // in a scene does not bring in the other.
  installers.Register<UI::Windows::BuyLifeWindow::NotLifeWindowInstaller>("NotLifeWindowInstaller", tweens);
  installers.Register<UI::Windows::BuyBonusWindow::BuyBonusWindowInstaller>("BuyBonusWindowInstaller", tweens);
  installers.Register<UI::Windows::BuyBoosterWindow::BuyBoosterWindowInstaller>("BuyBoosterWindowInstaller", tweens);
  installers.Register<UI::Windows::UnlockBoosterWindow::UnlockBoosterWindowInstaller>("UnlockBoosterWindowInstaller", tweens);
}

}  // namespace Game
