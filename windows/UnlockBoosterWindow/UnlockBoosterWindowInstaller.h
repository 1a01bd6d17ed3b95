#pragma once
#include "windows/UnlockBoosterWindow/UnlockBoosterWindow.h"
#include "windows/WindowManager/SceneWindowInstaller.h"

namespace Game::UI::Windows::UnlockBoosterWindow {

// The news of a booster that can be taken now, made with a scene's other shop windows. Authored: "UnlockBoosterWindowPrefab".
class UnlockBoosterWindowInstaller final : public SceneWindowInstaller<UnlockBoosterWindowInstaller, UnlockBoosterWindow> {
 public:
  static constexpr const char* Name = "UnlockBoosterWindowInstaller";
  static constexpr const char* PrefabField = "UnlockBoosterWindowPrefab";
  using SceneWindowInstaller::SceneWindowInstaller;
  static void Construct(UnlockBoosterWindow& window, DI::Resolver& r, Tween::TweenSystem& tweens, Engine::Engine& engine);
};

}  // namespace Game::UI::Windows::UnlockBoosterWindow
