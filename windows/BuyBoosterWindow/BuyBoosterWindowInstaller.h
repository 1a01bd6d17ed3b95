#pragma once
#include "windows/BuyBoosterWindow/BuyBoosterWindow.h"
#include "windows/WindowManager/SceneWindowInstaller.h"

namespace Game::UI::Windows::BuyBoosterWindow {

// The booster shop of a scene with a wallet, over the scene's coin market and the boosters. Authored: "BuyBoosterWindowPrefab".
class BuyBoosterWindowInstaller final : public SceneWindowInstaller<BuyBoosterWindowInstaller, BuyBoosterWindow> {
 public:
  static constexpr const char* Name = "BuyBoosterWindowInstaller";
  static constexpr const char* PrefabField = "BuyBoosterWindowPrefab";
  using SceneWindowInstaller::SceneWindowInstaller;
  static void Construct(BuyBoosterWindow& window, DI::Resolver& r, Tween::TweenSystem& tweens, Engine::Engine& engine);
};

}  // namespace Game::UI::Windows::BuyBoosterWindow
