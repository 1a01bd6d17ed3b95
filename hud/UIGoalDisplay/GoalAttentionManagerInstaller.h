#pragma once
#include "platform/core/SceneData.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::UI {

// The goal attention icons over goal targets: the manager, at once, and a pool of 5 icons made from
// the authored template under the game canvas's "GoalAttentionIcon" node. In a level scene after
// UIGameCanvasInstaller.
class GoalAttentionManagerInstaller final : public DI::Installer {
 public:
  static constexpr int InitialSize = 5;
  struct Settings {
    Engine::Prefab GoalAttentionIconPrefab;
    static const Engine::FieldTable<Settings>& Fields();
  };
  GoalAttentionManagerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::UI
