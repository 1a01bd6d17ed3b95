#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Game::UI {

// The first T among `root` and its descendants (inactive ones included) whose object is named
// `name`; none when there is none.
template <typename T>
T* FindNamed(const Engine::GameObject& root, std::string_view name) {
  for (T* part : root.GetAllInChildren<T>(true))
    if (part->GetGameObject().Name() == name) return part;
  return nullptr;
}

// The component a handle holds, as its concrete type; none once it is gone.
template <typename T>
T* As(const Engine::Handle<Engine::Component>& handle) {
  return static_cast<T*>(handle.Get());
}

}  // namespace Game::UI
