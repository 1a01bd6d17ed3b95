#include "map/LevelButton/UiBonusLevelButton.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/LevelSettingsManager/ELevelType.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "kernel/WindowManager/Signals/EnablePlayButtonSignal.h"
#include "map/Buttons/LevelPackCheck.h"
#include "map/LevelButton/UIScrollContent.h"
#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI::BonusLevelButton {

using Managers::InputManager::Signals::InputKeyDownSignal;
using Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal;
using PlayerActionTypes = Managers::GamepadInputManager::PlayerActionTypes;

namespace {

void SetActive(const Engine::Handle<::UI::Image>& image, bool active) {
  if (auto* i = image.Get()) i->GetGameObject().SetActive(active);
}

}  // namespace

const Engine::FieldTable<UiBonusLevelButton>& UiBonusLevelButton::Fields() {
  static const Engine::FieldTable<UiBonusLevelButton> table{
      {"Level", &UiBonusLevelButton::Level},   {"Button", &UiBonusLevelButton::Button},
      {"Current", &UiBonusLevelButton::Current}, {"Enable", &UiBonusLevelButton::Enable},
      {"Hero", &UiBonusLevelButton::Hero},     {"Number", &UiBonusLevelButton::Number}};
  return table;
}

void UiBonusLevelButton::Construct(DI::Resolver& resolver) {
  MapServices services = LevelButton::ResolveMapServices(resolver, _owned, true);
  services.Scroll = GetGameObject().GetInParent<LevelButton::UIScrollContent>();
  Construct(services);
}

void UiBonusLevelButton::Construct(const MapServices& services) {
  _services = services;
  auto& bus = *_services.SignalBus;
  if (auto* button = Button.Get()) {
    _subscriptions.push_back(button->AddListener([this] { OnButtonClick(); }));
    _subscriptions.push_back(button->AddListener([&bus] {
      bus.Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
    }));
  }
  auto* storage = _services.SaveManager->GetActiveStorage();
  _chapter = storage ? storage->GetCurrentChapter() : 0;
  _subscriptions.push_back(
      bus.Subscribe<LevelSettingsUpdatedSignal>([this](const LevelSettingsUpdatedSignal& s) { OnLevelSettingsUpdated(s.Level); }));
  if (bus.IsDeclared<Localization::Signals::LocalizationChangedSignal>())
    _subscriptions.push_back(bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { OnLocalize(); }));
  _subscriptions.push_back(bus.Subscribe<InputKeyDownSignal>([this](const InputKeyDownSignal& s) { OnInputDown(s); }));
  LoadImage();
  OnLocalize();
  _profileName = LevelButton::ActiveProfileName(*_services.SaveManager);
  _isActive = IsJigsawComplete();
}

void UiBonusLevelButton::LoadImage() {
  _dictionary.fill(nullptr);
  if (!_services.Icons) return;
  Engine::Handle<UiBonusLevelButton> self(this);
  for (size_t i = 0; i < StandTypeNames.size(); ++i) {
    _services.Icons->GetIconToStringAsync(std::string(StandTypeNames[i]), [self, i](std::shared_ptr<const Render::Sprite> sprite) {
      UiBonusLevelButton* stand = self.Get();
      if (!stand) return;
      stand->_dictionary[i] = std::move(sprite);
      if (stand->_drawn) stand->SetImage();
    });
  }
}

void UiBonusLevelButton::OnLocalize() {
  if (auto* number = Number.Get(); number && _services.Localization)
    number->SetText(_services.Localization->_("ui.mainmenu.bonuslevel"));
}

bool UiBonusLevelButton::IsJigsawComplete() const { return _services.Puzzles->IsPuzzleCompleted(_profileName, _chapter); }

void UiBonusLevelButton::OnLevelSettingsUpdated(int32_t level) {
  SetImage();
  const bool selected = level == Level;
  SetActive(Current, selected);
  SetActive(Hero, selected);
  SetActive(Enable, !selected);
  if (selected && _services.Scroll) {
    if (auto* rect = GetGameObject().Get<::UI::RectTransform>()) {
      Engine::Vec2 at = rect->AnchoredPosition();
      _services.Scroll->SetAlignment({-at.x, -at.y, 0});
    }
  }
}

void UiBonusLevelButton::SetImage() {
  _drawn = true;
  StandType look = StandType::Question;
  if (IsJigsawComplete()) {
    look = StandType::BonusStand;
    if (_services.Records->CheckCompliteLevel(_profileName, Level)) {
      switch (_services.Records->IsLevelGetStar(_profileName, Level)) {
        case 3: look = StandType::BonusStar3; break;
        case 2: look = StandType::BonusStar2; break;
        case 1: look = StandType::BonusStar1; break;
        default: break;
      }
    }
  }
  if (auto* enable = Enable.Get()) enable->SetSprite(SpriteOf(look));
}

void UiBonusLevelButton::OnInputDown(const InputKeyDownSignal& signal) {
  if (signal.ActionType != PlayerActionTypes::Accept || signal.IsSomeWindowOpen) return;
  auto* storage = _services.SaveManager->GetActiveStorage();
  if (!storage || storage->GetCurrentLevel() != Level) return;
  OnButtonClick();
}

void UiBonusLevelButton::OnButtonClick() {
  auto* storage = _services.SaveManager->GetActiveStorage();
  if (!storage) return;
  if (storage->GetCurrentLevel() == Level) {
    StartLevel();
    return;
  }
  if (!IsJigsawComplete() && !LevelButton::IsDevMode(_services.DevMode)) return;
  storage->SetCurrentLevel(Level);
  _services.SignalBus->Fire(LevelSettingsUpdatedSignal{Level});
}

void UiBonusLevelButton::StartLevel() {
  // As for a level stand: nothing leaves the map for a level that no pack on the device holds.
  if (_services.PackCheck && !_services.PackCheck->EnsureOnDevice(Level)) return;
  auto* storage = _services.SaveManager->GetActiveStorage();
  storage->SetTypeLevel(Managers::LevelSettingsManager::ELevelType::Current);
  _services.SignalBus->Fire(Windows::Signals::EnablePlayButtonSignal{false});
  storage->SetCurrentChapter(_chapter);
  _services.GameManager->ChangeState(Managers::GameManager::GameState::LevelLoading);
}

void UiBonusLevelButton::OnDestroyed() {
  _subscriptions.clear();
  if (auto* button = Button.Get()) button->RemoveAllListeners();
}

}  // namespace Game::UI::BonusLevelButton
