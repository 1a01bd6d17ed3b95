/*
 * Draws one booster's slot as locked, empty, ready or selected and turns taps into selecting or
 * unselecting the booster. Signals about game state, level settings and booster counts lead to
 * UpdateState, which finds the booster again, hides the images and enters one state. Taps act on
 * the state last drawn and switch between ready and selected directly. Construct fills the image
 * table and the listeners, so it must precede Initialize, which requests the icons and draws the
 * first state.
 */
#include "hud/UIBooster/UIBoosterSlot.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "kernel/BoosterManager/IBooster.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rules/BoosterManager/Signals/BoosterCountChangedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI {

namespace {
// The key under which each template image is kept: its name, but "Count" for "CountBack".
std::string KeyOf(const std::string& name) { return name == "CountBack" ? "Count" : name; }
}  // namespace

void UIBoosterSlot::Construct(Managers::BoosterManager::IBooster& booster, ::UI::Button& button, ::UI::Text* count,
                              const std::vector<::UI::Image*>& images, Managers::SaveManager::ISaveManager& saveManager,
                              DI::SignalBus& signalBus, IUIIconLocator* iconLocator) {
  _booster = &booster;
  // Stored apart from the booster so that GetBoosterType still answers when the lookup finds none.
  _type = booster.BalanceSettings().Type;
  _selectButton = Engine::Handle<Engine::Component>(&button);
  _countBoosters = Engine::Handle<Engine::Component>(count);
  _saveManager = &saveManager;
  _signalBus = &signalBus;
  _uiIconLocator = iconLocator;
  for (::UI::Image* image : images)
    if (image) _images.Add(KeyOf(image->GetGameObject().Name()), image);
  _clicks.push_back(button.AddListener([this] { OnSelectClick(); }));
  // A second listener, separate from the selection, so the click sounds in every state, also on a
  // locked slot.
  _clicks.push_back(button.AddListener([this] {
    _signalBus->Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  }));
  _subscriptions.push_back(
      signalBus.Subscribe<Managers::GameManager::Signals::GameStateChangedSignal>([this] { UpdateState(); }));
  _subscriptions.push_back(
      signalBus.Subscribe<Managers::LevelSettingsManager::Signals::LevelSettingsInitializedSignal>([this] { UpdateState(); }));
  _subscriptions.push_back(
      signalBus.Subscribe<Managers::BoosterManager::Signals::BoosterCountChangedSignal>([this] { UpdateState(); }));
}

void UIBoosterSlot::Initialize() {
  auto set = [this](const char* key) {
    // The icon may arrive after the slot is destroyed, so the token is captured by value and
    // tested before anything reached through `this`.
    return [this, key, alive = _alive.Token()](std::shared_ptr<const Render::Sprite> sprite) {
      if (!alive.IsAlive() || !sprite) return;  // an icon that never came leaves the picture it had
      if (auto* image = GetImage(key)) image->SetSprite(std::move(sprite));
    };
  };
  // Without an icon source (no packaged pictures) the slot keeps the pictures its template has.
  if (_uiIconLocator) {
    _uiIconLocator->GetBoosterIconAsync(*_booster, "", set("IconOn"));
    _uiIconLocator->GetBoosterIconAsync(*_booster, "Off", set("IconOff"));
  }
  UpdateState();
}

Managers::BoosterManager::BoosterType UIBoosterSlot::GetBoosterType() const { return _type; }

// With a lookup set, the stored pointer is replaced on each call, possibly by null; without one,
// the booster given to Construct stays. Callers must stop on false before they use the booster.
bool UIBoosterSlot::Live() {
  if (_find) _booster = _find();
  return _booster != nullptr;
}

::UI::RectTransform& UIBoosterSlot::GetRectTransform() { return *GetGameObject().Get<::UI::RectTransform>(); }

::UI::Image* UIBoosterSlot::GetImage(const std::string& key) const {
  return _images.Get(key);
}

::UI::Text* UIBoosterSlot::CountText() const { return static_cast<::UI::Text*>(_countBoosters.Get()); }
::UI::Button* UIBoosterSlot::SelectButton() const { return static_cast<::UI::Button*>(_selectButton.Get()); }

void UIBoosterSlot::Show(const char* key, bool shown) {
  if (auto* image = GetImage(key)) image->GetGameObject().SetActive(shown);
}

void UIBoosterSlot::SetCount(bool shown) {
  if (!_booster) return;
  if (auto* text = CountText()) text->SetText(shown ? std::to_string(_booster->Settings().CountBooster) : "");
}

void UIBoosterSlot::UpdateState() {
  if (!Live()) return;
  // The state methods mostly show images and rely on this to clear those of the previous state.
  _images.HideAll();
  auto* storage = _saveManager->GetActiveStorage();
  const int level = storage ? storage->GetCurrentLevel() : 0;
  // The order of the tests decides: locked beats empty, and empty beats selected. With an unlock
  // level of 5, level 4 gives Lock whatever the count; level 5 with count 0 gives Empty, and with
  // count 3 gives Select or None. Without an active storage the level counts as 0.
  if (level < _booster->BalanceSettings().UnlockLevel)
    LockState();
  else if (_booster->Settings().CountBooster <= 0)
    EmptyState();
  else if (_booster->IsSelected())
    // A booster the level's start will spend shows as chosen, whatever made the slot look again.
    SelectState();
  else
    NoneState();
}

void UIBoosterSlot::LockState() {
  _state = EState::Lock;
  SetCount(false);
  Show("IconOff", true);
  Show("Lock", true);
  Show("Arrow", false);
}

void UIBoosterSlot::NoneState() {
  _state = EState::None;
  SetCount(true);
  Show("IconOn", true);
  Show("Count", true);
  // A tap can come here straight from SelectState without HideAll, so the arrow must be hidden
  // explicitly.
  Show("Arrow", false);
}

void UIBoosterSlot::SelectState() {
  _state = EState::Select;
  SetCount(true);
  Show("IconOn", true);
  Show("Count", true);
  Show("Arrow", true);
}

void UIBoosterSlot::EmptyState() {
  _state = EState::Empty;
  SetCount(false);
  Show("IconOn", true);
  Show("EmptyContent", true);
  Show("Count", false);
  Show("Arrow", false);
}

void UIBoosterSlot::OnSelectClick() {
  // Refreshes the pointer before Select or Unselect, as the booster may have been remade since the
  // slot was drawn.
  if (!Live()) return;
  switch (_state) {
    case EState::None:
      _booster->Select();
      if (_additionalCallback) {
        // The tutorial's call may clear itself: it runs from a copy.
        auto callback = _additionalCallback;
        callback();
      }
      // Drawn after the callback, so the slot ends up as selected even if the callback made it
      // redraw.
      SelectState();
      break;
    case EState::Select:
      _booster->Unselect();
      NoneState();
      break;
    case EState::Lock: break;
    // Looks again in case the count has grown since. The tap itself selects nothing; a slot that
    // turns ready needs another one.
    case EState::Empty: UpdateState(); break;
  }
}

// The listeners and subscriptions capture `this`, so they are dropped here; expiring the token
// turns icon callbacks still on their way into no-ops.
void UIBoosterSlot::OnDestroyed() {
  _clicks.clear();
  _subscriptions.clear();
  _alive.Expire();
}

}  // namespace Game::UI
