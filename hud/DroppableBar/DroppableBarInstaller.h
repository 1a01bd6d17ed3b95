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

namespace Game::UI::DroppableBar {

// Declares the kind's signals and, when its templates are authored, binds DroppableBarManager, created at once:
// 5 "DroppableBar" bars from DroppableBarPrefab under the game canvas's "DroppableBar"; 3 "SeveralWorkerBar" bars from SeveralWorkerBarPrefab under the game canvas's "DroppableBar". A scene without the level HUD authors none and only gets the signals.
class DroppableBarInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab DroppableBarPrefab;
    Engine::Prefab SeveralWorkerBarPrefab;
    static const Engine::FieldTable<Settings>& Fields();
  };
  DroppableBarInstaller(Settings settings, Context::InstallContext& context) : _settings(std::move(settings)), _context(context) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::UI::DroppableBar
