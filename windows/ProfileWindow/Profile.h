#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/core/Subscription.h"

namespace DI {
class Container;
}
namespace Engine {
class Engine;
}
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI

namespace Game::UI::Windows::ProfileWindow {

class ProfileWindow;

// One row of the profile list: the profile's name, a button over the whole row that selects it,
// and the selection image, bright when selected and dimmed otherwise.
class Profile final : public Engine::Component {
 public:
  // Makes a row for a display name, each in its own scope filled by ProfileInstaller, under the
  // window's "Window/List/Viewport/ProfilesContent".
  class Factory {
   public:
    Factory(DI::Container& scope, Engine::Engine& engine, Engine::Prefab rowTemplate)
        : _scope(scope), _engine(engine), _rowTemplate(std::move(rowTemplate)) {}
    Profile& Create(const std::string& displayName);

   private:
    DI::Container& _scope;
    Engine::Engine& _engine;
    Engine::Prefab _rowTemplate;
  };

  Profile();
  ~Profile() override;
  // Its template's parts: "Button" (covering the row), "Text", "Select" and "Unselect" (images).
  void Construct(const std::string& displayName, ProfileWindow& window);
  void Select();
  void Unselect();

  const std::string& PrefabName() const { return _prefabName; }
  ::UI::Image& SelectImage() const { return *_select; }
  ::UI::Button& SelectedProfileClick() const { return *_selectedProfileClick; }
  ::UI::Text& Label() const { return *_text; }

 private:
  friend class Factory;
  std::string _prefabName;
  ProfileWindow* _profileWindow = nullptr;
  ::UI::Button* _selectedProfileClick = nullptr;
  ::UI::Text* _text = nullptr;
  ::UI::Image* _select = nullptr;
  ::UI::Image* _unselect = nullptr;
  Engine::Subscription _click;
  // The row's own scope: it goes with the row.
  std::unique_ptr<DI::Container> _scope;
};

}  // namespace Game::UI::Windows::ProfileWindow
