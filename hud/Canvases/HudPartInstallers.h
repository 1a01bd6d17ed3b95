#pragma once
// The installers UIGameCanvasInstaller runs, one per HUD part, each finding its node below the game
// canvas (made from the template named in errors).
#include <string>

#include "platform/core/SceneData.h"

namespace Context {
struct InstallContext;
}
namespace DI {
class Container;
}
namespace Engine {
class Engine;
class GameObject;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}

namespace Game::UI {

struct HudPart {
  Context::InstallContext& Context;
  Engine::GameObject& Canvas;
  const std::string& TemplateName;
  Engine::GameObject& Node(const char* path) const;
};

// UIErrorSignal on "ErrorSignal", at once.
void InstallErrorSignal(const HudPart& part, DI::Container& container);
// UIResourceDisplay on "Static/SafeHorizontal/ResourceDisplay" (also as IUIResourceDisplay), at once,
// and the factory of its slots made from `slotPrefab`.
void InstallResourceDisplay(const HudPart& part, DI::Container& container, Engine::Prefab slotPrefab);
// UIGoalDisplay on "Static/SafeHorizontal/GoalDisplay" (also as IUIGoalDisplay), at once, and the
// factory of its slots made from `slotPrefab`.
void InstallGoalDisplay(const HudPart& part, DI::Container& container, Engine::Prefab slotPrefab);
// UIGoalsLabel on "Static/GoalsLabel" and UIResourcesLabel on "Static/ResourcesLabel", at once.
void InstallGoalsLabel(const HudPart& part, DI::Container& container);
void InstallResourcesLabel(const HudPart& part, DI::Container& container);

}  // namespace Game::UI
