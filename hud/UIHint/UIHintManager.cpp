#include "hud/UIHint/UIHintManager.h"

#include <algorithm>

#include "platform/di/Container.h"

namespace Game::UI {

IUIHint& UIHintManager::GetHint(IHintProvider& owner, UIHintType type) {
  _hints.push_back({&owner, type, std::make_unique<UIHint>()});
  UIHint& hint = *_hints.back().Hint;
  hint.SetType(type);
  return hint;
}

void UIHintManager::RemoveHint(IUIHint& hint) {
  std::erase_if(_hints, [&hint](const Shown& shown) { return shown.Hint.get() == &hint; });
}

int UIHintManager::Count(UIHintType type) const {
  return static_cast<int>(std::count_if(_hints.begin(), _hints.end(), [type](const Shown& shown) { return shown.Type == type; }));
}

void UIHintManagerInstaller::InstallBindings(DI::Container& container) {
  container.BindInterfacesAndSelfTo<UIHintManager, IUIHintManager>().AsSingle();
}

}  // namespace Game::UI
