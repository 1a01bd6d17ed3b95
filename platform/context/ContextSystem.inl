#pragma once
#include "platform/core/GameObject.h"

namespace Context {

template <typename T, typename... Args>
T& ContextSystem::NewComponentOnNewObject(InstallContext& context, const std::string& name, Args&&... args) {
  Engine::GameObject& object = CreateObjectFor(context, name);
  T& component = object.template Add<T>(std::forward<Args>(args)...);
  TrackCreated(component);
  return component;
}

template <typename T, typename... Args>
T& ContextSystem::NewComponentOn(Engine::GameObject& object, Args&&... args) {
  T& component = object.template Add<T>(std::forward<Args>(args)...);
  TrackCreated(component);
  return component;
}

}  // namespace Context
