#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "kernel/GameManager/Signals/ChapterUpdatedSignal.h"
#include "map/Chapters/ChapterServices.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"

namespace Engine {
template <typename T>
class FieldTable;
}
namespace UI {
class Button;
}

namespace Game::UI::Buttons {

// One arrow of the menu's cover pager. It only pages, wrapping round at both ends, open chapter or
// not: the covers and the chapter button show the lock.
class UISwitchChapterButton final : public Engine::Component, public Context::IInjectable {
 public:
  using eMode = Managers::GameManager::Signals::ESwitchChapterMode;

  Engine::Handle<::UI::Button> Button;
  eMode Mode = eMode::Forward;
  // Every pager arrow of the scene, the forward arrow first ("_uiSwitchChapterButton": references
  // to their objects).
  std::vector<Engine::Handle<Engine::GameObject>> Arrows;
  static const Engine::FieldTable<UISwitchChapterButton>& Fields();

  void Construct(DI::Resolver& resolver) override;
  void Construct(Chapters::ChapterServices services);

  void HideButton(int32_t chapter);
  void OnButtonClick();
  int32_t GetChapterCount() const;

  void OnDestroyed() override { _subscriptions.clear(); }

 private:
  std::optional<Chapters::ChapterServices> _services;
  std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Game::UI::Buttons
