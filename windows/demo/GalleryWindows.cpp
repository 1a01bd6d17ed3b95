#include "windows/demo/GalleryWindows.h"

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/WindowManager/DialogueWindowParams.h"
#include "platform/di/Container.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "rules/StarManager/StarManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/ChestLevelWindow/ChestLevelWindow.h"
#include "windows/ChestStarWindow/ChestStarWindow.h"
#include "windows/CabinetConfirmWindow/CabinetConfirmWindow.h"
#include "kernel/BonusManager/BonusType.h"
#include "kernel/BoosterManager/BoosterType.h"
#include "windows/BuyBonusWindow/BuyBonusWindow.h"
#include "windows/BuyBoosterWindow/BuyBoosterWindow.h"
#include "windows/BuyLifeWindow/NotLifeWindow.h"
#include "windows/ComingSoonWindow/ComingSoonWindow.h"
#include "windows/DialogueWindow/DialogueWindow.h"
#include "windows/GenericPopupWindow/GenericPopupWindow.h"
#include "windows/GenericPopupWindow/GenericPopupWindowParams.h"
#include "windows/LoadingPackWindow/LoadingPackWindow.h"
#include "windows/NetworkErrorWindow/NetworkErrorWindow.h"
#include "windows/UnlockBoosterWindow/UnlockBoosterWindow.h"
#include "windows/UpdateWindow/UpdateWindow.h"
#include "windows/WallpaperBonusWindow/WallpaperBonusWindow.h"
#include "windows/WallpaperConfirmWindow/WallpaperConfirmWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::Demo {

namespace {

// The first level of the downloadable pack 2.
constexpr int DownloadedLevel = 15;

template <typename TWindow>
GalleryWindow Entry(const char* type, std::function<void(DI::Container&)> before = {},
                    std::function<std::vector<std::any>()> arguments = {}) {
  return {type,
          [before, arguments](DI::Container& scope) {
            if (before) before(scope);
            scope.Resolve<WindowManager>().Show<TWindow>(arguments ? arguments() : std::vector<std::any>{});
          },
          [](DI::Container& scope) { scope.Resolve<WindowManager>().Hide<TWindow>(); }};
}

// The pack window waits for the current level's pack: the gallery's profile plays a level of pack 2,
// whose download starts, as a launch button starts it, when the content server can be reached.
void StartPackDownload(DI::Container& scope) {
  if (auto* storage = scope.Resolve<Managers::SaveManager::ISaveManager>().GetActiveStorage())
    storage->SetCurrentLevel(DownloadedLevel);
  auto* network = scope.TryResolve<Managers::NetworkManager::NetworkManager>();
  if (network && network->IsNetworkAviability())
    scope.Resolve<Managers::PackManager::PackManager>().TryLoadLevelPack(DownloadedLevel);
}

// The popup comes with its texts already in the player's language: the no-coins notice's.
void ShowSamplePopup(DI::Container& scope) {
  auto& loc = scope.Resolve<Localization::LocalizationSystem>();
  GenericPopupWindowParams params{loc._("ui.popup.nogems.header"), loc._("ui.popup.nogems.text"),
                                  loc._("ui.popup.nogems.ok"), Analytics::EScreenType::NoGemsPopup, nullptr, {}};
  scope.Resolve<WindowManager>().Show<GenericPopupWindow::GenericPopupWindow>({std::any(std::move(params))});
}

// The star chest opens on a full star counter, whose stars it takes.
void FillStarCounter(DI::Container& scope) {
  auto& stars = scope.Resolve<Managers::StarManager::StarManager>();
  if (!stars.HasCount(stars.GetMaxCount())) stars.Increase(stars.GetMaxCount() - stars.GetCount());
}

}  // namespace

std::vector<GalleryWindow> GalleryWindows() {
  return {
      Entry<ComingSoonWindow::ComingSoonWindow>("ComingSoonWindow"),
      Entry<UpdateWindow::UpdateWindow>("UpdateWindow"),
      Entry<NetworkErrorWindow::NetworkErrorWindow>("NetworkErrorWindow"),
      Entry<LoadingPackWindow::LoadingPackWindow>("LoadingPackWindow", StartPackDownload),
      {"GenericPopupWindow", ShowSamplePopup,
       [](DI::Container& scope) { scope.Resolve<WindowManager>().Hide<GenericPopupWindow::GenericPopupWindow>(); }},
      Entry<ChestStarWindow::ChestStarWindow>("ChestStarWindow", FillStarCounter),
      Entry<ChestLevelWindow::ChestLevelWindow>("ChestLevelWindow"),
      // The cabinet's question over the gallery's cabinet manager, for its cheapest item.
      Entry<CabinetConfirmWindow::CabinetConfirmWindow>(
          "CabinetConfirmWindow", {}, [] { return std::vector<std::any>{std::string("Vase"), std::string("5")}; }),
      // The wallpaper gallery; its yes opens the question over it.
      Entry<WallpaperBonusWindow::WallpaperBonusWindow>("WallpaperBonusWindow"),
      Entry<WallpaperConfirmWindow::WallpaperConfirmWindow>("WallpaperConfirmWindow", {},
                                                            [] { return std::vector<std::any>{2}; }),
      // The shop and the lives windows, over the gallery's own wallet.
      Entry<BuyBonusWindow::BuyBonusWindow>(
          "BuyBonusWindow", {}, [] { return std::vector<std::any>{Managers::BonusManager::BonusType::MultifunctionalHammer}; }),
      Entry<BuyBoosterWindow::BuyBoosterWindow>(
          "BuyBoosterWindow", {}, [] { return std::vector<std::any>{Managers::BoosterManager::BoosterType::StartPack}; }),
      Entry<UnlockBoosterWindow::UnlockBoosterWindow>(
          "UnlockBoosterWindow", {}, [] { return std::vector<std::any>{Managers::BoosterManager::BoosterType::Acceleration}; }),
      Entry<BuyLifeWindow::NotLifeWindow>("NotLifeWindow"),
      Entry<DialogueWindow::DialogueWindow>("DialogueWindow", {},
                                            [] { return std::vector<std::any>{DialogueWindow::DialogueWindowParams{"sample", {}}}; }),
  };
}

}  // namespace Game::UI::Windows::Demo
