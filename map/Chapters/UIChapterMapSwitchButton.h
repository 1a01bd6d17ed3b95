#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "kernel/GameManager/Signals/ChapterUpdatedSignal.h"
#include "map/Chapters/ChapterProgress.h"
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
class Text;
}  // namespace UI
namespace Game::Managers::ComicsManager {
class ComicsManager;
}

namespace Game::UI::Buttons {

// One arrow of the map that moves to the neighbouring chapter's map, first showing that chapter's
// comics when the player enters it for the first time. The forward arrow shows only while the next
// chapter is open (or developer mode was on when the map was built).
class UIChapterMapSwitchButton final : public Engine::Component, public Context::IInjectable {
 public:
  using eMode = Managers::GameManager::Signals::ESwitchChapterMode;
  static constexpr const char* CaptionKey = "ui.mainmenu.map_chapter_choice";
  // The comics check counts chapters of this many levels, whatever the chapter length.
  static constexpr int32_t ComicsChapterLength = 15;

  Engine::Handle<::UI::Button> Button;
  Engine::Handle<::UI::Text> ChapterText;
  eMode Mode = eMode::Forward;
  static const Engine::FieldTable<UIChapterMapSwitchButton>& Fields();

  void Construct(DI::Resolver& resolver) override;
  void Construct(Chapters::ChapterServices services, const Managers::ComicsManager::ComicsManager& comicsManager);

  void OnLocalize();
  void HideButton();
  void OnButtonClick();
  void NextMap(int32_t chapter);
  int32_t GetChapterCount() const;
  int32_t GetChapters() const;
  int32_t CompletedBonusLevelsCount() const { return _progress ? _progress->CompletedBonusLevelsCount() : 0; }

  void OnDestroyed() override { _subscriptions.clear(); }

 private:
  std::optional<Chapters::ChapterServices> _services;
  std::optional<Chapters::ChapterProgress> _progress;
  const Managers::ComicsManager::ComicsManager* _comicsManager = nullptr;
  std::vector<Engine::Subscription> _subscriptions;
  bool _devModeFlag = false;
};

}  // namespace Game::UI::Buttons
