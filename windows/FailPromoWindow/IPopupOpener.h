#pragma once
#include <memory>
#include <string>

#include "services/Analytics/AnalyticsEnums.h"

namespace Render {
class Sprite;
}

namespace Game::UI::Windows::FailPromoWindow {

// What the offer puts in the popup it opens over itself when the coins fall short.
struct PopupRequest {
  std::string HeaderText;
  std::string MessageText;
  std::string OkText;
  Analytics::EScreenType ScreenType = Analytics::EScreenType::NoGemsPopup;
  std::shared_ptr<const Render::Sprite> Sprite;
};

// Opens the game's generic popup with those texts and that picture, over the windows open now.
class IPopupOpener {
 public:
  virtual ~IPopupOpener() = default;
  virtual void OpenPopup(const PopupRequest& request) = 0;
};

}  // namespace Game::UI::Windows::FailPromoWindow
