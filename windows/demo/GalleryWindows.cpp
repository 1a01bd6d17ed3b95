#include "windows/demo/GalleryWindows.h"

#include "kernel/WindowManager/DialogueWindowParams.h"
#include "platform/di/Container.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/DialogueWindow/DialogueWindow.h"
#include "windows/LoadingPackWindow/LoadingPackWindow.h"
#include "windows/NetworkErrorWindow/NetworkErrorWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::Demo {

namespace {

// The first level of the downloadable pack 2.
constexpr int DownloadedLevel = 30;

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

}  // namespace

std::vector<GalleryWindow> GalleryWindows() {
  return {
      Entry<NetworkErrorWindow::NetworkErrorWindow>("NetworkErrorWindow"),
      Entry<LoadingPackWindow::LoadingPackWindow>("LoadingPackWindow", StartPackDownload),
      Entry<DialogueWindow::DialogueWindow>("DialogueWindow", {},
                                            [] { return std::vector<std::any>{DialogueWindow::DialogueWindowParams{"sample", {}}}; }),
  };
}

}  // namespace Game::UI::Windows::Demo
