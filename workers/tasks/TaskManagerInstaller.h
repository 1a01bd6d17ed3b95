#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::TaskManager {

// The level's task manager: declares the eight task signals (and the manager's announcement to the
// tutorial window), binds TaskManager as itself and its interfaces with the authored prediction
// window, and the task sounds; both made when the scene's scope is built.
class TaskManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    // Seconds within which a busy worker counts as soon free.
    float PredictionTimeForNewTask = 1.0f;
  };
  TaskManagerInstaller(Settings settings, Context::InstallContext& context) : _settings(settings), _context(context) {}
  // Authored field "PredictionTimeForNewTask"; a negative value or one that is no number is reported
  // and the default is used.
  static Settings ReadSettings(const Engine::FieldReader& fields, Context::InstallContext& context);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::TaskManager
