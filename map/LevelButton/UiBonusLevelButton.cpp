/*
 * Runs the stand of a chapter's bonus level: its caption, its picture and the clicks or Accept key
 * that select and then start it. Whether it is open depends on the chapter's jigsaw, not on the
 * count of completed levels. A selection is stored and announced with LevelSettingsUpdatedSignal,
 * and the stand's own handler for that signal does the drawing. Construct draws nothing itself, so
 * the picture waits for the first such signal.
 */
#include "map/LevelButton/UiBonusLevelButton.h"

#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "map/LevelButton/UIScrollContent.h"
#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI::BonusLevelButton {

using Managers::InputManager::Signals::InputKeyDownSignal;
using Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal;
using PlayerActionTypes = Managers::GamepadInputManager::PlayerActionTypes;

const Engine::FieldTable<UiBonusLevelButton>& UiBonusLevelButton::Fields() {
  static const Engine::FieldTable<UiBonusLevelButton> table{
      {"Level", &UiBonusLevelButton::Level},   {"Button", &UiBonusLevelButton::Button},
      {"Current", &UiBonusLevelButton::Current}, {"Enable", &UiBonusLevelButton::Enable},
      {"Hero", &UiBonusLevelButton::Hero},     {"Number", &UiBonusLevelButton::Number}};
  return table;
}

void UiBonusLevelButton::Construct(DI::Resolver& resolver) {
  MapServices services = LevelButton::ResolveMapServices(resolver, _owned, true);
  // Looked up among the stand's parents before the services are copied, as ScrollTo is later given
  // this strip.
  services.Scroll = GetGameObject().GetInParent<LevelButton::UIScrollContent>();
  Construct(services);
}

void UiBonusLevelButton::Construct(const MapServices& services) {
  _services = services;
  auto& bus = *_services.SignalBus;
  LevelButton::AddClickWithSound(Button.Get(), bus, [this] { OnButtonClick(); }, _subscriptions);
  auto* storage = _services.SaveManager->GetActiveStorage();
  _chapter = storage ? storage->GetCurrentChapter() : 0;
  _subscriptions.push_back(
      bus.Subscribe<LevelSettingsUpdatedSignal>([this](const LevelSettingsUpdatedSignal& s) { OnLevelSettingsUpdated(s.Level); }));
  // The language signal is optional: where the bus does not declare it, the caption is set once by
  // the OnLocalize call below and stays.
  if (bus.IsDeclared<Localization::Signals::LocalizationChangedSignal>())
    _subscriptions.push_back(bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { OnLocalize(); }));
  _subscriptions.push_back(bus.Subscribe<InputKeyDownSignal>([this](const InputKeyDownSignal& s) { OnInputDown(s); }));
  LoadImage();
  OnLocalize();
  // Set after LoadImage has begun, which works because _drawn is false until the first selection
  // signal: no early picture can ask for the jigsaw of an unnamed profile. IsJigsawComplete below
  // does need the name.
  _profileName = LevelButton::ActiveProfileName(*_services.SaveManager);
  _isActive = IsJigsawComplete();
}

void UiBonusLevelButton::LoadImage() {
  _dictionary.fill(nullptr);
  if (!_services.Icons) return;
  // A handle instead of `this` lets a picture that arrives after the stand is gone be dropped.
  Engine::Handle<UiBonusLevelButton> self(this);
  for (size_t i = 0; i < StandTypeNames.size(); ++i) {
    _services.Icons->GetIconToStringAsync(std::string(StandTypeNames[i]), [self, i](std::shared_ptr<const Render::Sprite> sprite) {
      UiBonusLevelButton* stand = self.Get();
      if (!stand) return;
      stand->_dictionary[i] = std::move(sprite);
      // Redraws only a stand already drawn; before that the picture just waits in its slot.
      if (stand->_drawn) stand->SetImage();
    });
  }
}

void UiBonusLevelButton::OnLocalize() {
  if (auto* number = Number.Get(); number && _services.Localization)
    number->SetText(_services.Localization->_("ui.mainmenu.bonuslevel"));
}

bool UiBonusLevelButton::IsJigsawComplete() const { return _services.Puzzles->IsPuzzleCompleted(_profileName, _chapter); }

// The picture is set on every selection, whichever level it is for, so a jigsaw completed since
// the last one shows. Only the stand's own level brings the scroll.
void UiBonusLevelButton::OnLevelSettingsUpdated(int32_t level) {
  SetImage();
  LevelButton::ShowSelected(Current, Hero, Enable, level == Level);
  if (level == Level) LevelButton::ScrollTo(GetGameObject(), _services.Scroll);
}

void UiBonusLevelButton::SetImage() {
  _drawn = true;
  StandType look = StandType::Question;
  // Stars count only when the jigsaw is complete and the level has been completed. A completed
  // level with a star result outside 1 to 3 keeps the plain bonus stand, and an incomplete jigsaw
  // leaves the question mark, in dev mode too.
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
  // Accept acts only on the stand that is already selected, so through OnButtonClick it always
  // starts the level and never just selects it.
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
  // The jigsaw is asked about again here instead of using _isActive, which keeps its value from
  // Construct.
  if (!IsJigsawComplete() && !LevelButton::IsDevMode(_services.DevMode)) return;
  storage->SetCurrentLevel(Level);
  _services.SignalBus->Fire(LevelSettingsUpdatedSignal{Level});
}

// The chapter passed is the one read at Construct, the same one the jigsaw check uses.
void UiBonusLevelButton::StartLevel() { LevelButton::LaunchFromStand(_services, Level, _chapter); }

void UiBonusLevelButton::OnDestroyed() {
  // The handlers capture `this` and must not outlive the component.
  _subscriptions.clear();
  if (auto* button = Button.Get()) button->RemoveAllListeners();
}

}  // namespace Game::UI::BonusLevelButton
