#pragma once
#include <memory>

#include "platform/audio/SourceId.h"
#include "platform/core/Component.h"

namespace Audio {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

// A sound-playing component: one source of the audio system, freed with the component. Disabling it
// (or its object) stops it. A paused source counts as playing.
class AudioSource final : public Engine::Component {
 public:
  // `system` must outlive the component.
  explicit AudioSource(AudioSystem& system);
  ~AudioSource() override;

  void SetClip(std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> Clip() const;
  // From the beginning.
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool IsPlaying() const;
  bool IsPaused() const;
  // Seconds into the clip; a seek is clamped to the clip's length.
  float Time() const;
  void SetTime(float seconds);
  bool Loop() const;
  void SetLoop(bool loop);
  float Volume() const;
  void SetVolume(float volume);
  AudioMixerGroup* OutputAudioMixerGroup() const;
  void SetOutputAudioMixerGroup(AudioMixerGroup* group);

  SourceId SourceHandle() const { return _id; }
  AudioSystem& System() const { return _system; }

  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  AudioSystem& _system;
  SourceId _id;
};

}  // namespace Audio
