#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "platform/context/IInjectable.h"
#include "kernel/GameManager/Signals/ChapterUpdatedSignal.h"

namespace DI {
class SignalBus;
}
namespace Engine {
template <typename T>
class FieldTable;
}
namespace UI {
class Button;
}
namespace Animation {
class ClipPlayer;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::UI::ChapterContainer {

class ChapterCover;

// The names of the clips the covers play.
enum class EChAnim : int32_t { RightDownloadChapters = 0, LeftUploadChapters = 1 };

// Slides the menu's chapter covers: the current cover comes in when the menu opens, and each page
// turn sends the old cover out and brings the new one in, both at once; while they move, the first
// two chapter buttons (the pager's arrows) cannot be pressed, so no second turn starts. The cover on show bobs ("FloatChapter") between turns.
class ChapterContainer final : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr const char* FloatClip = "FloatChapter";

  // The buttons that are dead while a cover moves, the first two of them (the pager's arrows):
  // authored as references to their objects.
  std::vector<Engine::Handle<Engine::GameObject>> ChapterButtons;
  static const Engine::FieldTable<ChapterContainer>& Fields();

  void Construct(DI::Resolver& resolver) override;
  // Throws std::invalid_argument ("chapteCovers") without covers. The covers are taken in the order
  // of their objects' names.
  void Construct(DI::SignalBus& signalBus, Managers::SaveManager::ISaveManager& saveManager,
                 std::vector<ChapterCover*> chapteCovers);

  // Subscribes to the pager and brings the stored chapter's cover in.
  void Initialize();
  void LoadSaveChapter();
  int32_t GetCurrentChapter() const;
  // None outside the covers.
  ChapterCover* GetChapterToIndex(int32_t chapterIndex) const;
  const std::vector<ChapterCover*>& ChapterCoversContainer() const { return _covers; }

  void OnChapterUpdated(const Managers::GameManager::Signals::ChapterUpdatedSignal& signal);

  void OnStart() override { Initialize(); }
  void OnDestroyed() override { _chapterUpdated = {}; }

 private:
  // Plays the clip on `animOb` forwards (Backward) or backwards from its end (Forward) and keeps the
  // buttons dead for its length; throws std::invalid_argument ("animOb") for a cover without clips.
  Engine::Routine BackwardChapter(std::string animationName, Animation::ClipPlayer* animOb);
  Engine::Routine ForwardChapter(std::string animationName, Animation::ClipPlayer* animOb);
  Engine::Routine PlayChapter(std::string animationName, Animation::ClipPlayer* animOb, bool backwards);
  void SetButtonsInteractable(bool interactable);
  Animation::ClipPlayer* AnimationOf(int32_t chapter) const;
  void Start(Engine::Routine routine);

  DI::SignalBus* _signalBus = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  std::vector<ChapterCover*> _covers;
  Engine::Handle<Animation::ClipPlayer> _chapterAnimOb;
  Engine::Handle<Animation::ClipPlayer> _chapterCurrentAnimOb;
  Engine::Subscription _chapterUpdated;
  bool _initialized = false;
};

// The clip name of `animation`.
const char* ClipName(EChAnim animation);

}  // namespace Game::UI::ChapterContainer
