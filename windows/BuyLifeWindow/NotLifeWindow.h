#pragma once
#include "windows/BuyLifeWindow/BuyLifeWindow.h"

namespace Game::UI::Windows::BuyLifeWindow {

// The refill for a player without lives: the same restore, and once a life is back a play button
// in its place that goes on to the level (the briefing, or the level again after a lost one).
class NotLifeWindow final : public BuyLifeWindow {
 public:
  // Beside the refill window's parts: "Panel/PlayButton" with its "Label".
  void Show(const std::vector<std::any>& args) override;
  void Init() override;
  void Localize() override;
  void OnCancelClick() override;
  void OnRestoreClick() override;
  void OnLifesChanged(const Managers::LifesManager::Signals::LifesChangedSignal& signal) override;
  void OnPlayClick();

  ::UI::Button& PlayButton() const { return *_playButton; }

 private:
  void ShowBriefingInMenu();
  void SwapButtons(bool play);

  ::UI::Button* _playButton = nullptr;
  ::UI::Text* _playText = nullptr;
};

}  // namespace Game::UI::Windows::BuyLifeWindow
