#pragma once
#include <string>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Animation {
class Animator;
}
namespace Audio {
class AudioSource;
}
namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::UI::ComicsSwitcher {

// One panel of a comics screen: an animation that lasts as long as its sound, and a caption. It
// waits hidden until the screen plays it.
class Comics final : public Engine::Component, public Context::IInjectable {
 public:
  // A panel counts as played once its animation is this far through.
  static constexpr float EndNormalizedTime = 0.95f;

  // The panel's animation (its first layer's current state) and its sound source with the clip.
  Engine::Handle<Animation::Animator> _animator;
  Engine::Handle<Audio::AudioSource> _audio;
  // The caption's localisation key.
  std::string _text;
  // Whether the screen's overlay fades out before the panel and in after it.
  bool _isNeedFadeIn = false;
  bool _isNeedFadeOut = false;
  // Authored under the members' names.
  static const Engine::FieldTable<Comics>& Fields();

  void Construct(DI::Resolver& resolver) override;
  // Times the animation to the sound (when both have a length) and hides the panel. Runs once;
  // the screen may call it before the panel's own injection, which then does nothing.
  void Construct();
  // Shows the panel and its animation and starts the sound.
  void Play();
  // Stops the sound and hides the panel and its animation.
  void Stop();
  // The sound plays and the animation is short of its end.
  bool IsPlaying() const;
  const std::string& GetComicsText() const { return _text; }
  bool IsNeedFadeIn() const { return _isNeedFadeIn; }
  bool IsNeedFadeOut() const { return _isNeedFadeOut; }

 private:
  bool _constructed = false;
};

}  // namespace Game::UI::ComicsSwitcher
