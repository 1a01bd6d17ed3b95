/*
 * Decides at injection whether a menu button's shine should pulse, and runs the pulse. The first
 * Construct only resolves the services; the second hides the image, works out the chapter from the
 * completed levels and calls StartShine if that chapter's comics exists and has not been seen. The
 * chapter must also be the one right after the stored chapter.
 */
#include "windows/WindowManager/ButtonShineAnimationComponent.h"

#include "kernel/GameManager/IGameSettingsProvider.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/ComicsManager/ComicsManager.h"

namespace Game::UI::Windows {

namespace {

constexpr int32_t BonusChapter = 4;

float AlphaOf(const ::UI::Image& image) { return image.GetColor().a; }
void SetAlphaOf(::UI::Image& image, float alpha) {
  Engine::Color color = image.GetColor();
  color.a = alpha;
  image.SetColor(color);
}

}  // namespace

const Engine::FieldTable<ButtonShineAnimationComponent>& ButtonShineAnimationComponent::Fields() {
  static const Engine::FieldTable<ButtonShineAnimationComponent> table{
      {"Shine", &ButtonShineAnimationComponent::Shine}};
  return table;
}

void ButtonShineAnimationComponent::Construct(DI::Resolver& resolver) {
  Construct(resolver.Resolve<Managers::SaveManager::ISaveManager>(),
            resolver.Resolve<Managers::GameManager::IGameSettingsProvider>(),
            resolver.Resolve<Managers::LevelCompletedManager::LevelCompletedManager>(),
            resolver.Resolve<Managers::ComicsManager::ComicsManager>());
}

void ButtonShineAnimationComponent::Construct(
    Managers::SaveManager::ISaveManager& saveManager, const Managers::GameManager::IGameSettingsProvider& gameManager,
    Managers::LevelCompletedManager::LevelCompletedManager& levelCompletedManager,
    const Managers::ComicsManager::ComicsManager& comicsManager) {
  auto reference = saveManager.GetActiveStorageReference();
  _profileName = reference ? reference->DisplayName : std::string();
  // An image authored in the field table wins; the one on this object is only the fallback, and it
  // may be missing too.
  if (!Shine) Shine = Engine::Handle<::UI::Image>(GetGameObject().Get<::UI::Image>());
  // Hidden before the storage check, so with no active storage the method leaves the shine off.
  if (::UI::Image* shine = Shine.Get()) shine->GetGameObject().SetActive(false);

  Managers::SaveManager::ISaveStorage* storage = saveManager.GetActiveStorage();
  if (!storage) return;
  const auto& settings = gameManager.GetGameSettings();
  _completedBonusLevelsCount = 0;
  // Both ends of the bonus range are counted.
  for (int32_t level = settings.FirstBonusLevel; level <= settings.LastBonusLevel; ++level)
    if (levelCompletedManager.CheckCompliteLevel(_profileName, level)) ++_completedBonusLevelsCount;
  const int32_t currentChapter = storage->GetCurrentChapter();
  // In this chapter nothing is subtracted below, so completed bonus levels count towards the
  // chapter like the others.
  if (currentChapter == BonusChapter) _completedBonusLevelsCount = 0;

  const int32_t regular = levelCompletedManager.GetLevelCompletedCount(_profileName) - _completedBonusLevelsCount;
  // Whole division, so only full chapters count: 44 levels give 2 and 45 give 3. With 45, the
  // stored chapter has to be 2 for the shine to start.
  int32_t chapter = regular / LevelsPerChapter;
  const Managers::ComicsManager::ComicsSet* comics = comicsManager.GetComicsForChapter(chapter);
  bool seen = storage->Has("comics_" + std::to_string(chapter));
  // From this count on, the comics and its seen flag are taken one chapter further, while the
  // chapter compared with the stored one stays as it was.
  if (regular >= settings.FirstBonusLevel) {
    comics = comicsManager.GetComicsForChapter(chapter + 1);
    seen = storage->Has("comics_" + std::to_string(chapter + 1));
  }
  if (comics && !seen && chapter == currentChapter + 1) StartShine();
}

void ButtonShineAnimationComponent::StartShine() {
  ::UI::Image* shine = Shine.Get();
  if (!shine) return;
  shine->GetGameObject().SetActive(true);
  // A pulse already running would keep writing the same alpha, so it ends before the new one is
  // built.
  if (_pulse) _pulse.Kill();
  ::UI::Image* image = shine;
  auto getter = [image] { return AlphaOf(*image); };
  auto setter = [image](float alpha) { SetAlphaOf(*image, alpha); };
  Engine::Handle<Engine::Object> target(shine);
  _pulse = _tweens->CreateSequence();
  // The two halves run in turn, down to 0.5 and back up to 1, which makes one pulse 1.5 seconds
  // long. Ending at full alpha lets the next loop begin without a jump.
  _pulse.Append(Tween::ToFloat(*_tweens, target, getter, setter, DimAlpha, HalfPulseSeconds));
  _pulse.Append(Tween::ToFloat(*_tweens, target, getter, setter, 1.0f, HalfPulseSeconds));
  _pulse.SetLoops(-1);
  _pulse.SetTarget(target);
}

}  // namespace Game::UI::Windows
