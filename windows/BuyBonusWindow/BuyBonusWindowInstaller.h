#pragma once
#include "windows/BuyBonusWindow/BuyBonusWindow.h"
#include "windows/WindowManager/SceneWindowInstaller.h"

namespace Game::UI::Windows::BuyBonusWindow {

// The bonus shop of a scene with a wallet, over the scene's coin market and bonuses. Authored: "BuyBonusWindowPrefab".
class BuyBonusWindowInstaller final : public SceneWindowInstaller<BuyBonusWindowInstaller, BuyBonusWindow> {
 public:
  static constexpr const char* Name = "BuyBonusWindowInstaller";
  static constexpr const char* PrefabField = "BuyBonusWindowPrefab";
  using SceneWindowInstaller::SceneWindowInstaller;
  static void Construct(BuyBonusWindow& window, DI::Resolver& r, Tween::TweenSystem& tweens, Engine::Engine& engine);
};

}  // namespace Game::UI::Windows::BuyBonusWindow
