#pragma once
#include "windows/BuyLifeWindow/NotLifeWindow.h"
#include "windows/WindowManager/SceneWindowInstaller.h"

namespace Game::UI::Windows::BuyLifeWindow {

// The no-lives window of a scene with a wallet; authored after the refill window, so that showing
// the refill window by its type finds the refill window. Authored: "NotLifeWindowPrefab".
class NotLifeWindowInstaller final : public SceneWindowInstaller<NotLifeWindowInstaller, NotLifeWindow> {
 public:
  static constexpr const char* Name = "NotLifeWindowInstaller";
  static constexpr const char* PrefabField = "NotLifeWindowPrefab";
  using SceneWindowInstaller::SceneWindowInstaller;
  static void Construct(NotLifeWindow& window, DI::Resolver& r, Tween::TweenSystem& tweens, Engine::Engine& engine);
};

}  // namespace Game::UI::Windows::BuyLifeWindow
