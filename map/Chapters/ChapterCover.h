#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "map/Chapters/ChapterProgress.h"
#include "map/Chapters/ChapterServices.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"

namespace Engine {
template <typename T>
class FieldTable;
}
namespace UI {
class Image;
}
namespace Animation {
class ClipPlayer;
}

namespace Game::UI::ChapterContainer {

// One chapter's cover on the menu: its picture tinted grey under a lock while the chapter is
// closed, white without the lock once it is open. It refreshes when developer mode switches and
// when the profile changes, keeping the bonus count it took when it was built.
class ChapterCover final : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr Engine::Color ClosedTint{0.5f, 0.5f, 0.5f, 1};

  int Number = 0;
  Engine::Handle<::UI::Image> Cover;
  Engine::Handle<::UI::Image> Lock;
  static const Engine::FieldTable<ChapterCover>& Fields();

  void Construct(DI::Resolver& resolver) override;
  void Construct(Chapters::ChapterServices services);
  void OnDevModeChanged();

  bool IsLocked() const { return _locked; }
  // The clip player on the cover's object that moves it; none when it has none.
  Animation::ClipPlayer* Animation() const;

  void OnDestroyed() override { _subscriptions.clear(); }

 private:
  std::optional<Chapters::ChapterServices> _services;
  std::optional<Chapters::ChapterProgress> _progress;
  std::vector<Engine::Subscription> _subscriptions;
  bool _locked = false;
};

}  // namespace Game::UI::ChapterContainer
