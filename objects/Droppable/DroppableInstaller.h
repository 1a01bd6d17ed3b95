#pragma once
#include "objects/Installers/CustomPipelineInstaller.h"

namespace Game::Entities::Interactable::Installers {

// The installer of an object that takes its workers by drag and drop: a droppable facade found on
// the object, the worker step factories, the re-drop tap and the outline that shows while a worker
// of its type can be sent there.
class DroppableInstaller : public CustomPipelineInstaller {
 public:
  using CustomPipelineInstaller::CustomPipelineInstaller;

 protected:
  StateController* FindController() const override;
  void BindController(DI::Container& container) override;
  void BindInputHandler(DI::Container& container) override;
  void BindOutlineHandler(DI::Container& container) override;
  const char* ControllerName() const override { return "DroppableStateController"; }
  const char* InstallerName() const override { return "DroppableInstaller"; }
};

// A hidden drop spot: it takes only dragged workers, outlines itself during such a drag and shows
// the need-water hint over itself while its flower can still use one.
class DroppableHiddenInstaller final : public DroppableInstaller {
 public:
  using DroppableInstaller::DroppableInstaller;

 protected:
  void BindInputHandler(DI::Container& container) override;
  void BindOutlineHandler(DI::Container& container) override;
  const char* InstallerName() const override { return "DroppableHiddenInstaller"; }
};

}  // namespace Game::Entities::Interactable::Installers
