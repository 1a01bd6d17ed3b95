/*
 * Moves the chapter covers in and out by playing clips from coroutines. Construct gathers and
 * sorts the covers and must come before Initialize, which subscribes to ChapterUpdatedSignal and
 * brings in the stored chapter's cover. Each signal picks the clip player being left and the one
 * arriving, keeps them in _chapterCurrentAnimOb and _chapterAnimOb, and starts one PlayChapter
 * routine for each of the two. Those routines read both handles as shared state, so the handles
 * must be set before a routine starts.
 */
#include "map/Chapters/ChapterContainer.h"

#include <algorithm>
#include <stdexcept>

#include "map/Chapters/ChapterCover.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI::ChapterContainer {

namespace {

using Managers::GameManager::Signals::ChapterUpdatedSignal;
using Managers::GameManager::Signals::ESwitchChapterMode;

// An absent field leaves the list as it was, while a present one replaces it whole. An empty
// reference, or an object without a Button, is reported through Fail under the field's name.
void ReadButtons(ChapterContainer& container, const Engine::FieldReader& fields) {
  if (!fields.Has("ChapterButtons")) return;
  container.ChapterButtons.clear();
  for (Engine::GameObject* object : fields.ObjectRefs("ChapterButtons")) {
    if (!object || !object->Get<::UI::Button>()) fields.Fail("ChapterButtons", "refers to an object without a Button");
    container.ChapterButtons.emplace_back(object);
  }
}

}  // namespace

const char* ClipName(EChAnim animation) {
  switch (animation) {
    case EChAnim::RightDownloadChapters: return "RightDownloadChapters";
    case EChAnim::LeftUploadChapters: return "LeftUploadChapters";
  }
  // Both enumerators return above, so this is reached only by a value cast from outside the enum.
  throw std::out_of_range("Code should not be reached");
}

const Engine::FieldTable<ChapterContainer>& ChapterContainer::Fields() {
  // The list of plain entries is empty because ReadButtons reads the one authored field itself.
  static const Engine::FieldTable<ChapterContainer> table{{}, &ReadButtons};
  return table;
}

void ChapterContainer::Construct(DI::Resolver& resolver) {
  Construct(resolver.Resolve<DI::SignalBus>(), resolver.Resolve<Managers::SaveManager::ISaveManager>(),
            GetGameObject().GetAllInChildren<ChapterCover>(true));
}

void ChapterContainer::Construct(DI::SignalBus& signalBus, Managers::SaveManager::ISaveManager& saveManager,
                                 std::vector<ChapterCover*> chapteCovers) {
  // The check comes before the members are set, so a throw leaves a new container without a bus,
  // and Initialize then does nothing.
  if (chapteCovers.empty()) throw std::invalid_argument("chapteCovers");
  _signalBus = &signalBus;
  _saveManager = &saveManager;
  // A cover's place after this sort is its chapter index in GetChapterToIndex, so renaming a
  // cover's object can change the chapter it stands for. Covers with equal names keep the order
  // they arrived in.
  std::stable_sort(chapteCovers.begin(), chapteCovers.end(), [](const ChapterCover* a, const ChapterCover* b) {
    return a->GetGameObject().Name() < b->GetGameObject().Name();
  });
  _covers = std::move(chapteCovers);
}

void ChapterContainer::Initialize() {
  // Without a bus this returns before _initialized is set, so a call made after Construct can
  // still do the work. Once it has run, further calls return here and do not subscribe twice.
  if (_initialized || !_signalBus) return;
  _initialized = true;
  _chapterUpdated = _signalBus->Subscribe<ChapterUpdatedSignal>(
      [this](const ChapterUpdatedSignal& signal) { OnChapterUpdated(signal); });
  LoadSaveChapter();
}

int32_t ChapterContainer::GetCurrentChapter() const {
  const auto* storage = _saveManager->GetActiveStorage();
  // Without an active storage the first cover stands in, as chapter 0.
  return storage ? storage->GetCurrentChapter() : 0;
}

ChapterCover* ChapterContainer::GetChapterToIndex(int32_t chapterIndex) const {
  if (chapterIndex < 0 || chapterIndex >= static_cast<int32_t>(_covers.size())) return nullptr;
  return _covers[static_cast<size_t>(chapterIndex)];
}

Animation::ClipPlayer* ChapterContainer::AnimationOf(int32_t chapter) const {
  ChapterCover* cover = GetChapterToIndex(chapter);
  return cover ? cover->Animation() : nullptr;
}

void ChapterContainer::Start(Engine::Routine routine) { GetGameObject().GetWorld().Routines().Start(std::move(routine), this); }

void ChapterContainer::LoadSaveChapter() {
  // Only the incoming handle is set here. When the menu opens no cover is being left, so
  // _chapterCurrentAnimOb is empty and PlayChapter has no bobbing to stop.
  _chapterAnimOb = Engine::Handle<Animation::ClipPlayer>(AnimationOf(GetCurrentChapter()));
  Start(BackwardChapter(ClipName(EChAnim::LeftUploadChapters), _chapterAnimOb.Get()));
}

void ChapterContainer::OnChapterUpdated(const ChapterUpdatedSignal& signal) {
  if (signal.EMode != ESwitchChapterMode::Forward && signal.EMode != ESwitchChapterMode::Backward)
    throw std::out_of_range("EMode");
  // The storage still holds the chapter being left.
  _chapterCurrentAnimOb = Engine::Handle<Animation::ClipPlayer>(AnimationOf(GetCurrentChapter()));
  _chapterAnimOb = Engine::Handle<Animation::ClipPlayer>(AnimationOf(signal.Chapter));
  // The direction decides which cover gets which clip. Going from chapter 1 to 2 in Forward mode,
  // cover 2 plays RightDownloadChapters from its end and cover 1 plays LeftUploadChapters from its
  // end. Going from 2 to 1 in Backward mode, cover 2 leaves on RightDownloadChapters and cover 1
  // enters on LeftUploadChapters, both played forwards.
  if (signal.EMode == ESwitchChapterMode::Backward) {
    Start(BackwardChapter(ClipName(EChAnim::RightDownloadChapters), _chapterCurrentAnimOb.Get()));
    Start(BackwardChapter(ClipName(EChAnim::LeftUploadChapters), _chapterAnimOb.Get()));
  } else {
    Start(ForwardChapter(ClipName(EChAnim::RightDownloadChapters), _chapterAnimOb.Get()));
    Start(ForwardChapter(ClipName(EChAnim::LeftUploadChapters), _chapterCurrentAnimOb.Get()));
  }
}

void ChapterContainer::SetButtonsInteractable(bool interactable) {
  for (size_t i = 0; i < ChapterButtons.size() && i < 2; ++i)
    if (Engine::GameObject* object = ChapterButtons[i].Get())
      if (auto* button = object->Get<::UI::Button>()) button->SetInteractable(interactable);
}

Engine::Routine ChapterContainer::BackwardChapter(std::string animationName, Animation::ClipPlayer* animOb) {
  return PlayChapter(std::move(animationName), animOb, false);
}

Engine::Routine ChapterContainer::ForwardChapter(std::string animationName, Animation::ClipPlayer* animOb) {
  return PlayChapter(std::move(animationName), animOb, true);
}

// The clip name is taken by value so that the coroutine owns its copy, whatever becomes of the
// caller's string.
Engine::Routine ChapterContainer::PlayChapter(std::string animationName, Animation::ClipPlayer* animOb, bool backwards) {
  if (!animOb) throw std::invalid_argument("animOb");
  SetButtonsInteractable(false);
  // Forwards the outgoing cover stops bobbing before its clip starts, backwards after.
  if (!backwards)
    if (auto* current = _chapterCurrentAnimOb.Get()) current->Stop(FloatClip);
  animOb->Play(animationName, backwards ? Animation::ClipPlayer::Backwards : Animation::ClipPlayer::Forwards);
  if (backwards)
    if (auto* current = _chapterCurrentAnimOb.Get()) current->Stop(FloatClip);
  co_await Engine::Seconds{animOb->Length(animationName)};
  SetButtonsInteractable(true);
  // After the wait the cover is reached through its handle again, not through the raw animOb
  // pointer, and an empty handle is skipped. On a page turn both routines come here, and both
  // start the bobbing on the incoming cover, never on the one that left.
  if (auto* incoming = _chapterAnimOb.Get()) incoming->Play(FloatClip);
  co_await Engine::NextFrame{};
}

}  // namespace Game::UI::ChapterContainer
