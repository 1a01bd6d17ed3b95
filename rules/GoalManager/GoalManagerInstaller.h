#pragma once
#include "platform/core/SceneDataFwd.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
class GameObject;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Managers::GoalManager {

// The goals of a scene. In a level: the goal signals, the level kinds of goals, the win and skip
// flows with the scene's exit object (tagged "Finish") and the victory effect, the periodic goal
// highlight, the goal sounds, and GoalManager. In a menu: the goal signals, the display-only kinds
// and GoalManager.
class GoalManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    bool MenuSceneContext = false;
    Engine::Prefab WinEffect;
    // Seconds of unpaused play between two highlight passes.
    float GoalsHighlightTime = 25;
    static const Engine::FieldTable<Settings>& Fields();
  };
  static constexpr const char* ExitTargetTag = "Finish";

  GoalManagerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  // Authored fields: "MenuSceneContext", "WinEffect" {"prefab": path}, "GoalsHighlightTime".
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

  // The first object tagged "Finish" among the scene's objects, or none.
  static Engine::GameObject* FindExitTarget(const Context::InstallContext& context);

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::GoalManager
