#pragma once
#include <memory>
#include <set>
#include <string>

#include "platform/core/Component.h"
#include "platform/skeleton/AnimationState.h"

namespace Engine {
class ILog;
class ITime;
}  // namespace Engine

namespace Render {
class SpriteRenderer;
}

namespace Skeleton {

class SkeletonLibrary;
struct SkeletonData;

// A skeleton in the world or on a canvas: its animation state, stepped once a frame on the scaled
// frame time times the view's time scale times the entry's, and drawn as simple frames: the current
// animation's frame goes, as a sprite of the skeleton's atlas, to the interface image of the same
// object when it has one (a character in a window), else to its sprite renderer (a SkeletalRenderer
// added when there is none). A name the skeleton lacks is logged once and leaves the current animation playing.
class SkeletalView final : public Engine::Component {
 public:
  SkeletalView(SkeletonLibrary& library, const Engine::ITime& time, Engine::ILog& log);

  // Authored: the skeleton, by name; the animation it starts with (empty: none); the view's time
  // scale; whether it starts mirrored along x.
  const std::string& SkeletonName() const { return _skeletonName; }
  void SetSkeletonName(std::string name) { _skeletonName = std::move(name); }
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale; }
  bool InitialFlipX() const { return _initialFlipX; }
  void SetInitialFlipX(bool flip) { _initialFlipX = flip; }
  // The animation the view starts with, looping as its data says; read at initialising.
  void SetStartAnimation(std::string name) { _startAnimation = std::move(name); }

  // The current entry's animation; before the view is initialised, the one it will start with.
  std::string AnimationName() const;
  // Initialises the view when that is not done yet, then plays `name` with the loop flag its data
  // gives, unless it is the current animation already.
  void SetAnimationName(const std::string& name);

  // Finds the skeleton, sets the flip and starts the authored animation; only the first call acts
  // (the start hook makes it, unless a caller did before).
  void Initialize();
  bool IsInitialized() const { return _initialized; }
  // Track 0 and its entries; initialises the view first.
  AnimationState& GetAnimationState();
  // The skeleton shown; null before initialising or when it was not found.
  const std::shared_ptr<const SkeletonData>& GetSkeleton() const { return _state.GetSkeleton(); }

  void OnStart() override { Initialize(); }
  void Update() override;
  // The frame goes to the renderer after every frame hook, so times set in them show this frame.
  void LateUpdate() override;

 private:
  void ShowFrame();
  std::string Describe() const;

  SkeletonLibrary& _library;
  const Engine::ITime& _time;
  Engine::ILog& _log;
  std::string _skeletonName;
  std::string _startAnimation;
  float _timeScale = 1;
  bool _initialFlipX = false;
  bool _initialized = false;
  AnimationState _state;
  std::set<std::string> _reportedNames;
  std::string _shownFrame;
};

}  // namespace Skeleton
