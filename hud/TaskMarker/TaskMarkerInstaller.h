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

// The task markers of a level: the manager, at once, and a pool of 5 markers named "TaskMarker" made
// from the authored template under the level scene's "TaskMarkers" object.
class TaskMarkerInstaller final : public DI::Installer {
 public:
  static constexpr int InitialSize = 5;
  struct Settings {
    Engine::Prefab TaskMarkerPrefab;
    static const Engine::FieldTable<Settings>& Fields();
  };
  TaskMarkerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::UI
