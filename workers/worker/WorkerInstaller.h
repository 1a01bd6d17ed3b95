#pragma once
#include <string>

#include "kernel/Interfaces/EWorkerType.h"
#include "kernel/Settings/WorkerAudioSettings.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
class GameObject;
}  // namespace Engine

namespace Game::Entities::Workers {

// The installer on a worker template's root: composes the worker's own scope. In order: the step
// factories its controller queues, its facade (with its sounds), its view (the three posed renderer
// groups, the effects, the animation and its event listener), its transform, collider and animators,
// its controller, model, AI queue and walking, its signals, then its handlers. The worker kinds
// derive from it and replace some of these steps.
//
// A template without its facade, its view or one of the view's children "up_right", "down_right" and
// "down", or whose scope would lack a part the facade requires, is not built: the error names the
// template and what is missing, the object is destroyed and the level goes on without that worker.
class WorkerInstaller : public DI::Installer {
 public:
  struct Settings {
    Enums::EWorkerType WorkerType = Enums::EWorkerType::Worker;
    float Speed = 1;
    float Epsilon = 0.2f;
    float GoHomeTimeout = 2;
    Engine::Prefab RunEffect;
    Engine::Prefab TeleportationEffect;
    ::Game::Entities::Settings::WorkerAudioSettings WorkerAudioSettings;
  };
  WorkerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  // "WorkerType", "Speed", "Epsilon", "GoHomeTimeout", "RunEffect", "TeleportationEffect" (templates)
  // and "WorkerAudioSettings" ({"Moving", "Win"}).
  static Settings ReadSettings(const Engine::FieldReader& fields);

  void InstallBindings(DI::Container& container) override;

 protected:
  virtual void BindFacade(DI::Container& container);
  virtual void BindWorkerController(DI::Container& container);
  virtual void SetupTaskFactories(DI::Container& container);
  virtual void BindWorkerView(DI::Container& container);
  virtual void BindHandlers(DI::Container& container);
  virtual void DeclareSignals(DI::Container& container);
  virtual Enums::EWorkerType GetWorkerType() const { return _settings.WorkerType; }
  virtual void BindInputHandler(DI::Container& container);

  Engine::GameObject& Root() const;
  // What keeps the template from being a worker, or empty: by default a WorkerFacade on the root and
  // a WorkerView with its three posed children. A kind that draws or composes otherwise says so.
  virtual std::string CheckTemplate() const;

  Settings _settings;
  Context::InstallContext& _context;

 private:
  // The ten steps, in order.
  void Compose(DI::Container& container);
  // The first part the facade requires that `container` would not give it, or empty.
  std::string CheckRequired(DI::Container& container) const;
};

}  // namespace Game::Entities::Workers
