#pragma once
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace Render {
class SpriteRenderer;
}
namespace UI {
class Canvas;
class Text;
}  // namespace UI
namespace Game::Entities::Interactable {
class TraderStateController;
}

namespace Game::Entities::Interactable::Components {

// The number of trades left on a trader; once they are used up, the number gives way to the
// second sign.
class TradeCounter final : public Engine::Component, public Context::IInjectable {
 public:
  struct Parts {
    TraderStateController* Trader = nullptr;
    ::UI::Text* Text = nullptr;
    ::UI::Canvas* Canvas = nullptr;
    // Entry 0 while trades remain, entry 1 once they are used up.
    std::vector<Render::SpriteRenderer*> Renderers;
  };

  void Construct(DI::Resolver& resolver) override;
  void UpdateCount();
  bool IsBuilt() const { return _parentStateController != nullptr; }

 private:
  void ShowOnly(size_t index);

  TraderStateController* _parentStateController = nullptr;
  ::UI::Text* _textCounter = nullptr;
  ::UI::Canvas* _canvas = nullptr;
  std::vector<Render::SpriteRenderer*> _renderers;
  DI::Subscription _interactionFinished;
};

}  // namespace Game::Entities::Interactable::Components
