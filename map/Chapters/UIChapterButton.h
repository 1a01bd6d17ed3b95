#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "map/Chapters/ChapterProgress.h"
#include "map/Chapters/ChapterServices.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
template <typename T>
class FieldTable;
}
namespace Tween {
class TweenSystem;
}
namespace UI {
class Button;
class Text;
}  // namespace UI

namespace Game::UI::Buttons {

// The menu's chapter button: opens the map of the chapter the pager shows, greyed and dead while
// that chapter is closed.
class UIChapterButton final : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr const char* CaptionKey = "ui.mainmenu.chapterbutton";
  static constexpr float FadeSeconds = 0.1f;

  explicit UIChapterButton(Tween::TweenSystem& tweens) : _tweens(&tweens) {}

  // Authored as "_сhapterButton" and "_сhapterText": in the scene data the letter after the
  // underscore is the Cyrillic es.
  Engine::Handle<::UI::Button> ChapterButton;
  Engine::Handle<::UI::Text> ChapterText;
  static const Engine::FieldTable<UIChapterButton>& Fields();

  void Construct(DI::Resolver& resolver) override;
  void Construct(Chapters::ChapterServices services);

  void OnLocalize();
  void ChangeButtonAvailability(int32_t chapter);
  bool IsChapterUnlocked(int32_t chapter) const;
  void OnChapterButton();
  void Dispose();

  int32_t CompletedBonusLevelsCount() const { return _progress ? _progress->CompletedBonusLevelsCount() : 0; }

  void OnDestroyed() override { Dispose(); }

 private:
  Tween::TweenSystem* _tweens;
  std::optional<Chapters::ChapterServices> _services;
  std::optional<Chapters::ChapterProgress> _progress;
  std::vector<Engine::Subscription> _subscriptions;
  Tween::TweenHandle _captionFade;
};

// The cover area of the menu, a second chapter button: the same press, without caption or glyph.
class UIChapterContainerButton final : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(Chapters::ChapterServices services);
  void OnChapterButton();

  int32_t CompletedBonusLevelsCount() const { return _progress ? _progress->CompletedBonusLevelsCount() : 0; }

 private:
  std::optional<Chapters::ChapterServices> _services;
  std::optional<Chapters::ChapterProgress> _progress;
  std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Game::UI::Buttons
