/*
 * Works out whether one chapter is closed and shows it through the lock image and the tint of the
 * cover. Construct stores the services, subscribes to two signals and builds the progress, then
 * runs OnDevModeChanged once for the first picture. Both signals lead to that same method, which
 * works everything out afresh from the current settings, profile and developer flag.
 */
#include "map/Chapters/ChapterCover.h"

#include "frame/DevModeManager/DevModeManager.h"
#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/GameManager/Signals/UpdateAllChaptersSignal.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Image.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::UI::ChapterContainer {

const Engine::FieldTable<ChapterCover>& ChapterCover::Fields() {
  static const Engine::FieldTable<ChapterCover> table{
      {"Number", &ChapterCover::Number}, {"Cover", &ChapterCover::Cover}, {"Lock", &ChapterCover::Lock}};
  return table;
}

void ChapterCover::Construct(DI::Resolver& resolver) { Construct(Chapters::ChapterServices::From(resolver)); }

void ChapterCover::Construct(Chapters::ChapterServices services) {
  // Dropping the old subscriptions first keeps a second Construct from refreshing the cover twice
  // for one signal.
  _subscriptions.clear();
  _services.emplace(services);
  auto& bus = services.SignalBus;
  _subscriptions.push_back(bus.Subscribe<Helpers::DevModeManager::Signals::DevModeChangedSignal>([this] { OnDevModeChanged(); }));
  _subscriptions.push_back(bus.Subscribe<Managers::GameManager::Signals::UpdateAllChaptersSignal>([this] { OnDevModeChanged(); }));
  // The progress must exist before the call below, which dereferences it.
  _progress.emplace(services.SaveManager, services.LevelCompletedManager, services.GameSettings.GetGameSettings());
  OnDevModeChanged();
}

void ChapterCover::OnDevModeChanged() {
  const int32_t length = _services->GameSettings.GetGameSettings().ChapterLength;
  // The profile active now: a profile switch on the menu refreshes the covers.
  auto reference = _services->SaveManager.GetActiveStorageReference();
  const int32_t progress = _progress->ProgressOf(reference ? reference->DisplayName : std::string());
  // Number 0 is never locked. With a ChapterLength of 20, cover 2 needs a progress of 40: at 39 it
  // is locked, at 40 it opens.
  _locked = Number != 0 && !_services->DevModeManager.DevModeFlag && progress < length * Number;
  if (::UI::Image* lock = Lock.Get()) lock->GetGameObject().SetActive(_locked);
  if (::UI::Image* cover = Cover.Get()) cover->SetColor(_locked ? ClosedTint : Engine::Color::White());
}

Animation::ClipPlayer* ChapterCover::Animation() const { return GetGameObject().Get<Animation::ClipPlayer>(); }

}  // namespace Game::UI::ChapterContainer
