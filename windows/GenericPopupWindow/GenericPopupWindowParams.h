#pragma once
#include <functional>
#include <memory>
#include <string>

#include "services/Analytics/AnalyticsEnums.h"

namespace Render {
class Sprite;
}

namespace Game::UI::Windows {

// What a popup notice shows, already in the player's language: the one argument of
// GenericPopupWindow's Show.
struct GenericPopupWindowParams {
  std::string HeaderText;
  std::string MessageText;
  // The OK button's label.
  std::string OkText;
  // The analytics screen this notice reports itself as.
  Analytics::EScreenType ScreenType = Analytics::EScreenType::Briefing;
  std::shared_ptr<const Render::Sprite> Sprite;
  // Run by OK before the notice closes; none for a notice that only informs.
  std::function<void()> OkCallback;
};

}  // namespace Game::UI::Windows
