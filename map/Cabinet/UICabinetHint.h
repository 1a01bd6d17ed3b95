#pragma once
#include <string>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace DI {
class SignalBus;
}
namespace Engine {
template <typename T>
class FieldTable;
}
namespace Tween {
class TweenSystem;
}
namespace UI {
class CanvasGroup;
class Text;
}  // namespace UI
namespace Game::Localization {
class LocalizationSystem;
}

// The cabinet's description panel: the text of one item under "ui.cabinet.item.", and a fade out.
class UICabinetHint final : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr float HideSeconds = 0.3f;

  explicit UICabinetHint(Tween::TweenSystem& tweens) : _tweens(tweens) {}

  // Authored: "Text".
  Engine::Handle<::UI::Text> Text;
  std::string _localizationPrefix = "ui.cabinet.item.";
  std::string _localizationKey;
  static const Engine::FieldTable<UICabinetHint>& Fields();

  void Construct(DI::Resolver& resolver) override;
  // Keeps the texts and takes the panel's canvas group.
  void Construct(Game::Localization::LocalizationSystem& localizationSystem, DI::SignalBus& signalBus);

  void Localize();
  void HideHint();

  ::UI::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }

 private:
  Tween::TweenSystem& _tweens;
  Game::Localization::LocalizationSystem* _localizationSystem = nullptr;
  Engine::Handle<::UI::CanvasGroup> _canvasGroup;
};
