/*
 * Shows one achievement as a name and one of two icons, and makes such rows. The factory gives a
 * row a child container, lets the installer fill it and keeps it for as long as the factory lives.
 * Construct finds the parts of the row, subscribes to the signals that can change it and draws it
 * once; after that the signals lead to the same two drawing methods.
 */
#include "windows/AchievementsWindow/UIAchivementDisplaySlot.h"

#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/AchievementManager/AchievementManager.h"
#include "rules/AchievementManager/Signals/AchievementsShowSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/SaveStorageReference.h"
#include "services/SocialPlatform/Signals/AchievementUnlockedSignal.h"
#include "windows/AchievementsWindow/UIAchievementsDisplaySlotInstaller.h"

namespace Game::UI::AchievementDisplay {

namespace {

// A missing child and a child without the component end in the same error, which names the row and
// the part. `typeName` serves the message only.
template <typename T>
T& RowPart(Engine::GameObject& row, const char* name, const char* typeName) {
  Engine::GameObject* part = row.Find(name);
  T* found = part ? part->Get<T>() : nullptr;
  if (!found) throw Engine::SceneDataError(row.Path() + ": an achievement row needs \"" + name + "\" with a " + typeName);
  return *found;
}

}  // namespace

UIAchivementDisplaySlot::Factory::Factory(DI::Container& scope, Engine::Prefab rowPrefab, Engine::Engine& engine)
    : _scope(scope), _rowPrefab(std::move(rowPrefab)), _engine(engine) {}

UIAchivementDisplaySlot::Factory::~Factory() = default;

UIAchivementDisplaySlot& UIAchivementDisplaySlot::Factory::Create(const std::string& achievementId) {
  std::unique_ptr<DI::Container> rowScope = _scope.CreateChild();
  UIAchievementsDisplaySlotInstaller installer(achievementId, _rowPrefab, _engine);
  rowScope->Install(installer);
  // Resolving is what creates the row and runs its Construct, so it has to come after the install
  // and before Initialize().
  UIAchivementDisplaySlot& slot = rowScope->Resolve<UIAchivementDisplaySlot>();
  rowScope->Initialize();
  // Stored last: if a step above throws, the unfinished scope is dropped and not kept.
  _rowScopes.push_back(std::move(rowScope));
  return slot;
}

UIAchivementDisplaySlot::UIAchivementDisplaySlot() = default;
UIAchivementDisplaySlot::~UIAchivementDisplaySlot() = default;

void UIAchivementDisplaySlot::Construct(DI::SignalBus& signalBus,
                                        Managers::AchievementManager::AchievementManager& achievementManager,
                                        Localization::LocalizationSystem& localizationSystem,
                                        Managers::SaveManager::ISaveManager& saveManager, std::string achieve, int) {
  _signalBus = &signalBus;
  _achievementManager = &achievementManager;
  _localizationSystem = &localizationSystem;
  _saveManager = &saveManager;
  AchievementID = std::move(achieve);
  Engine::GameObject& row = GetGameObject();
  _textField = &RowPart<::UI::Text>(row, "TextField", "Text");
  _iconUnblocked = &RowPart<::UI::Image>(row, "IconUnblocked", "Image");
  _iconBlocked = &RowPart<::UI::Image>(row, "IconBlocked", "Image");
  // Emptied first, so that a second Construct does not leave two sets of subscriptions behind.
  _subscriptions.clear();
  _subscriptions.push_back(
      signalBus.Subscribe<Managers::SocialPlatform::Signals::AchievementUnlockedSignal>([this] { ShowAchievement(); }));
  _subscriptions.push_back(
      signalBus.Subscribe<Managers::AchievementManager::Signals::AchievementsShowSignal>([this] { ShowAchievement(); }));
  _subscriptions.push_back(
      signalBus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { OnLocalize(); }));
  // Both calls use the pointers, the id and the parts set above, so they have to stay at the end.
  ShowAchievement();
  OnLocalize();
}

void UIAchivementDisplaySlot::Initialize() { OnLocalize(); }

// The text key is the prefix followed by the id: an id of "Builder" is looked up as
// "ui.window.achivements.Builder".
void UIAchivementDisplaySlot::OnLocalize() { _textField->SetText(_localizationSystem->_(NamePrefix + AchievementID)); }

// Asks for the status anew on each call and keeps no copy, so it suits any signal that might have
// changed it. With no active profile the lookup is made with an empty name.
void UIAchivementDisplaySlot::ShowAchievement() {
  static const std::string noProfile;
  const auto profile = _saveManager->GetActiveStorageReference();
  const bool unlocked = _achievementManager->IsAchievementUnlocked(AchievementID, profile ? profile->DisplayName : noProfile);
  // Both icons stay in place and only their alpha changes: unlocked gives 1 and 0, locked gives 0
  // and 1, so exactly one can be seen.
  _iconUnblocked->SetColor({1, 1, 1, unlocked ? 1.0f : 0.0f});
  _iconBlocked->SetColor({1, 1, 1, unlocked ? 0.0f : 1.0f});
}

}  // namespace Game::UI::AchievementDisplay
