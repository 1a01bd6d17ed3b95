/*
 * Draws a level's stand on the map and turns clicks and the Accept key into selecting or starting
 * that level. A selection goes out through Select, which stores the level and fires
 * LevelSettingsUpdatedSignal; it comes back through OnLevelSettingsUpdated, where a stand redraws
 * itself and the chosen one scrolls into view. Pictures load asynchronously, so a drawing made
 * before they arrive is repeated from the remembered selection. Progress, on which both the look
 * and the right to select rest, needs the profile name and the bonus count that Construct sets.
 */
#include "map/LevelButton/UILevelButton.h"

#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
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

namespace Game::UI::LevelButton {

using Managers::InputManager::Signals::InputKeyDownSignal;
using Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal;
using PlayerActionTypes = Managers::GamepadInputManager::PlayerActionTypes;

namespace {

// Does nothing when the handle no longer leads to an image. A null sprite is passed on, as happens
// for a stand drawn before its picture has arrived.
void Show(const Engine::Handle<::UI::Image>& image, const std::shared_ptr<const Render::Sprite>& sprite) {
  if (auto* i = image.Get()) i->SetSprite(sprite);
}

}  // namespace

const Engine::FieldTable<UILevelButton>& UILevelButton::Fields() {
  static const Engine::FieldTable<UILevelButton> table{
      {"Level", &UILevelButton::Level},     {"Button", &UILevelButton::Button}, {"Current", &UILevelButton::Current},
      {"Enable", &UILevelButton::Enable},   {"Hero", &UILevelButton::Hero},     {"Number", &UILevelButton::Number}};
  return table;
}

void UILevelButton::Construct(DI::Resolver& resolver) {
  MapServices services = ResolveMapServices(resolver, _owned, true);
  // The strip comes from the stand's own parents, not from the resolver, so it is filled in before
  // the services are copied.
  services.Scroll = GetGameObject().GetInParent<UIScrollContent>();
  Construct(services);
}

void UILevelButton::Construct(const MapServices& services) {
  _services = services;
  auto& bus = *_services.SignalBus;
  AddClickWithSound(Button.Get(), bus, [this] { OnButtonClick(); }, _clicks);
  _subscriptions.push_back(bus.Subscribe<InputKeyDownSignal>([this](const InputKeyDownSignal& s) { OnInputDown(s); }));
  auto* storage = _services.SaveManager->GetActiveStorage();
  _chapter = storage ? storage->GetCurrentChapter() : 0;
  _subscriptions.push_back(
      bus.Subscribe<LevelSettingsUpdatedSignal>([this](const LevelSettingsUpdatedSignal& s) { OnLevelSettingsUpdated(s.Level); }));
  // Loading may start before the profile name is known because _drawn is still false: a picture
  // that arrives at once is only kept, and the drawing below uses it.
  LoadImage();
  _profileName = ActiveProfileName(*_services.SaveManager);
  const auto& settings = _services.Settings->GetGameSettings();
  _completedBonusLevelsCount = CountCompletedBonusLevels(*_services.Records, _profileName, settings, _chapter);
  _constructed = true;
  // The first drawing comes after the profile name and the bonus count, since SetImage works out
  // Progress from both. With no active storage it draws as if level 0 were selected.
  OnLevelSettingsUpdated(storage ? storage->GetCurrentLevel() : 0);
  if (auto* number = Number.Get()) number->SetText(StandLabel(Level, _chapter, settings));
  // Taken once here; later progress does not change what IsActive returns, while a click checks
  // Progress afresh.
  _isActive = Progress() >= Level || IsDevMode(_services.DevMode);
}

void UILevelButton::OnCreated() {
  // Built from scene data, every component of the scene was constructed before this.
  if (_constructed && !_initialized) Initialize();
}

// Select stores the level that is already current; what matters is its signal, which makes the
// listening stands draw the selection. The flag is set first, so OnCreated does not run this a
// second time.
void UILevelButton::Initialize() {
  _initialized = true;
  auto* storage = _services.SaveManager->GetActiveStorage();
  if (!storage || storage->GetCurrentLevel() != Level) return;
  if (Progress() >= Level || IsDevMode(_services.DevMode)) Select();
}

// Completed levels without the bonus ones: 7 completed, 2 of them bonus levels, give 5. Level
// numbers start at 0, so 5 means levels 0 to 4 are done and level 5 is open.
int32_t UILevelButton::Progress() const {
  return _services.Records->GetLevelCompletedCount(_profileName) - _completedBonusLevelsCount;
}

void UILevelButton::Select() {
  if (auto* storage = _services.SaveManager->GetActiveStorage()) storage->SetCurrentLevel(Level);
  _services.SignalBus->Fire(LevelSettingsUpdatedSignal{Level});
}

void UILevelButton::LoadImage() {
  _dictionary.fill(nullptr);
  if (!_services.Icons) return;
  // The callback holds a handle, not `this`, because a picture can arrive after the stand is gone.
  // Index i is also the StandType value SpriteOf looks up, so StandTypeNames must keep the order
  // of that enum.
  Engine::Handle<UILevelButton> self(this);
  for (size_t i = 0; i < StandTypeNames.size(); ++i) {
    _services.Icons->GetIconToStringAsync(std::string(StandTypeNames[i]), [self, i](std::shared_ptr<const Render::Sprite> sprite) {
      UILevelButton* stand = self.Get();
      if (!stand) return;
      stand->_dictionary[i] = std::move(sprite);
      // A picture that comes after the stand was drawn shows at once, not at the next selection.
      if (stand->_drawn) stand->SetImage(stand->_drawnFor);
    });
  }
}

void UILevelButton::OnLevelSettingsUpdated(int32_t level) {
  SetImage(level);
  ShowSelected(Current, Hero, Enable, level == Level);
  if (level == Level) ScrollTo(GetGameObject(), _services.Scroll);
}

void UILevelButton::SetImage(int32_t level) {
  _drawn = true;
  _drawnFor = level;
  // With progress 5, level 4 shows its stars, level 5 the plain stand and level 6 the question
  // mark. Dev mode opens a stand for selection but does not change this look.
  const int32_t progress = Progress();
  const bool piece = _services.Puzzles->IsLevelGetPuzzlePart(_profileName, Level);
  // Only the selected stand needs its lit picture; the others get theirs when they are selected
  // and drawn again.
  if (level == Level) Show(Current, SpriteOf(piece ? StandType::Stand_Light_Puzzle : StandType::Stand_Light));
  StandType look = StandType::Question;
  if (progress == Level) {
    look = piece ? StandType::Stand_puzzle : StandType::Stand;
  } else if (progress > Level) {
    switch (_services.Records->IsLevelGetStar(_profileName, Level)) {
      case 1: look = piece ? StandType::Star1_puzzle : StandType::Star1; break;
      case 2: look = piece ? StandType::Star2_puzzle : StandType::Star2; break;
      case 3: look = piece ? StandType::Star3_puzzle : StandType::Star3; break;
      default: look = piece ? StandType::Stand_puzzle : StandType::Stand; break;
    }
  }
  Show(Enable, SpriteOf(look));
}

void UILevelButton::OnInputDown(const InputKeyDownSignal& signal) {
  if (signal.ActionType != PlayerActionTypes::Accept || signal.IsSomeWindowOpen) return;
  auto* storage = _services.SaveManager->GetActiveStorage();
  // A comics number other than -1 means the gamepad walk rests on a comics stand, so Accept must
  // not start the level stored beside it.
  if (!storage || storage->GetCurrentLevel() != Level || storage->GetCurrentComics() != -1) return;
  OnButtonClick();
}

// The first click selects and a second one starts. The start needs no check of progress, as the
// level is already the stored one; selecting another level needs it open or dev mode on.
void UILevelButton::OnButtonClick() {
  auto* storage = _services.SaveManager->GetActiveStorage();
  if (!storage) return;
  if (storage->GetCurrentLevel() == Level) {
    StartLevel();
    return;
  }
  if (Progress() < Level && !IsDevMode(_services.DevMode)) return;
  Select();
}

void UILevelButton::StartLevel() { LaunchFromStand(_services, Level); }

void UILevelButton::OnDestroyed() {
  // The handlers capture `this`, so they are dropped before the component goes.
  _subscriptions.clear();
  _clicks.clear();
  if (auto* button = Button.Get()) button->RemoveAllListeners();
}

}  // namespace Game::UI::LevelButton
