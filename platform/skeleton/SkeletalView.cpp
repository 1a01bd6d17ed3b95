/*
 * Plays a skeleton's animations and shows them as atlas sprites. Whichever comes first of the
 * start hook, an update, a name change or a request for the state runs Initialize, which hands the
 * skeleton to the animation state. From then on Update moves the state's time and LateUpdate turns
 * that time into a frame, touching the image or renderer only when the frame's name changes.
 */
#include "platform/skeleton/SkeletalView.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/SkeletalRenderer.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/ui/Image.h"

namespace Skeleton {

SkeletalView::SkeletalView(SkeletonLibrary& library, const Engine::ITime& time, Engine::ILog& log)
    : _library(library), _time(time), _log(log) {
  // The state reports unknown names here; the set lets each distinct name through to the log once,
  // however often it is asked for.
  _state.SetUnknownAnimationHandler([this](const std::string& name) {
    if (!_reportedNames.insert(name).second) return;
    _log.Warning(Describe() + " has no animation \"" + name + "\"; the current animation goes on");
  });
}

std::string SkeletalView::Describe() const {
  return "skeleton \"" + _skeletonName + "\" on \"" + GetGameObject().Name() + "\"";
}

std::string SkeletalView::AnimationName() const {
  if (!_initialized) return _startAnimation;
  return _state.Current().AnimationName();
}

void SkeletalView::SetAnimationName(const std::string& name) {
  if (!_initialized) {
    // Initialize plays the stored name itself, so there is nothing left to do after it.
    _startAnimation = name;
    Initialize();
    return;
  }
  // Without this, asking again for the running animation would restart it from its beginning.
  if (name == AnimationName()) return;
  const SkeletonData* skeleton = _state.GetSkeleton().get();
  const AnimationData* animation = skeleton ? skeleton->FindAnimation(name) : nullptr;
  _state.Play(name, animation && animation->Loop);
}

void SkeletalView::Initialize() {
  if (_initialized) return;
  // Set before the lookup, so a missing skeleton is logged once and not searched for again each
  // frame.
  _initialized = true;
  auto skeleton = _library.Find(_skeletonName);
  if (!skeleton) {
    _log.Error("No skeleton \"" + _skeletonName + "\" for \"" + GetGameObject().Name() + "\"; it shows nothing");
    return;
  }
  // On a canvas the frames go to the element's image; in the world to a sprite renderer.
  if (!GetGameObject().Get<::UI::Image>()) {
    auto* renderer = GetGameObject().Get<Render::SpriteRenderer>();
    if (!renderer) renderer = &GetGameObject().Add<SkeletalRenderer>();
    renderer->SetFlipX(_initialFlipX);
  }
  _state.SetSkeleton(std::move(skeleton));
  if (!_startAnimation.empty()) {
    // An unknown name gives no data and so no loop; Play still gets it, and reports it through the
    // handler.
    const AnimationData* animation = _state.GetSkeleton()->FindAnimation(_startAnimation);
    _state.Play(_startAnimation, animation && animation->Loop);
  }
  ShowFrame();
}

AnimationState& SkeletalView::GetAnimationState() {
  Initialize();
  return _state;
}

void SkeletalView::Update() {
  Initialize();
  _state.Update(_time.DeltaTime() * _timeScale);
}

void SkeletalView::LateUpdate() { ShowFrame(); }

void SkeletalView::ShowFrame() {
  const AnimationData* animation = _state.CurrentAnimation();
  // With nothing playing, the last frame shown stays.
  if (!animation) return;
  const size_t count = animation->Frames.size();
  // Four frames over 2 seconds: at 1.25 s this gives 2.5, so index 2. At exactly 2 s it gives 4,
  // which the next line brings back to 3, the last frame.
  size_t index =
      static_cast<size_t>(_state.CurrentAnimationTime() / animation->DurationSeconds * static_cast<float>(count));
  if (index >= count) index = count - 1;
  const std::string& frame = animation->Frames[index];
  if (frame == _shownFrame) return;
  if (auto* image = GetGameObject().Get<::UI::Image>()) {
    image->SetAtlasSprite({_state.GetSkeleton()->Atlas, frame});
  } else if (auto* renderer = GetGameObject().Get<Render::SpriteRenderer>()) {
    renderer->SetAtlasSprite({_state.GetSkeleton()->Atlas, frame});
  } else {
    // Leaves _shownFrame unset, so the frame is tried again once the object has something to draw
    // it.
    return;
  }
  _shownFrame = frame;
}

}  // namespace Skeleton
