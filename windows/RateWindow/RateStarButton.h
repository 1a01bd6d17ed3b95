#pragma once
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
template <typename T>
class FieldTable;
}
namespace UI {
class Button;
class Image;
}  // namespace UI

namespace Game::UI::Windows::RateWindow {

// One star of the rate prompt's row: its button, and the lit picture over the unlit one.
class RateStarButton final : public Engine::Component, public Context::IInjectable {
 public:
  // Authored as "_starButton" and "_activeImage" (references).
  Engine::Handle<::UI::Button> _starButton;
  Engine::Handle<::UI::Image> _activeImage;
  static const Engine::FieldTable<RateStarButton>& Fields();

  // Every star starts unlit.
  void Construct();
  void Construct(DI::Resolver&) override { Construct(); }

  // Throws naming the star when its template did not give it a button.
  ::UI::Button& GetButton() const;
  void Activate();
  void Deactivate();
  bool IsLit() const;

 private:
  void SetLit(bool lit);
};

}  // namespace Game::UI::Windows::RateWindow
