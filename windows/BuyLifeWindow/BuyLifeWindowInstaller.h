#pragma once
#include "windows/BuyLifeWindow/BuyLifeWindow.h"
#include "windows/WindowManager/SceneWindowInstaller.h"

namespace Game::UI::Windows::BuyLifeWindow {

// The lives refill of a scene with a wallet (the menu, a level, the windows gallery), over the
// scene's lives and coin market. Authored: "BuyLifeWindowPrefab".
class BuyLifeWindowInstaller final : public SceneWindowInstaller<BuyLifeWindowInstaller, BuyLifeWindow> {
 public:
  static constexpr const char* Name = "BuyLifeWindowInstaller";
  static constexpr const char* PrefabField = "BuyLifeWindowPrefab";
  using SceneWindowInstaller::SceneWindowInstaller;
  static void Construct(BuyLifeWindow& window, DI::Resolver& r, Tween::TweenSystem& tweens, Engine::Engine& engine);
};

}  // namespace Game::UI::Windows::BuyLifeWindow
