#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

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

namespace Game::UI {

// A control's pictures found in its template, by key; a picture destroyed since reads as none.
class NamedImages {
 public:
  void Add(std::string key, ::UI::Image* image) {
    if (image) _images.emplace(std::move(key), Engine::Handle<Engine::Component>(image));
  }
  ::UI::Image* Get(std::string_view key) const {
    auto it = _images.find(key);
    return it == _images.end() ? nullptr : static_cast<::UI::Image*>(it->second.Get());
  }
  // Every picture's object switched off.
  void HideAll() const {
    for (const auto& [key, held] : _images)
      if (auto* image = static_cast<::UI::Image*>(held.Get())) image->GetGameObject().SetActive(false);
  }

 private:
  std::map<std::string, Engine::Handle<Engine::Component>, std::less<>> _images;
};

}  // namespace Game::UI
