#pragma once
#include <string>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Managers::PathService {

// The level scene's waypoint graph: declares PathChangedSignal and binds PathGraph (also as
// IPathGraph) over the active waypoints on the scene's root object named by "Root" and below it,
// in hierarchy order, which is the graph's node order. The graph is built when first needed.
class PathServiceInstaller final : public DI::Installer {
 public:
  struct Settings {
    // The scene root that holds the level's waypoints.
    std::string Root = "WayPoints";
    static const Engine::FieldTable<Settings>& Fields();
  };

  PathServiceInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  // Authored field: "Root".
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::PathService
