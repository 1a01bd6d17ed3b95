#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/IAudioBackend.h"
#include "platform/audio/SourceId.h"
#include "platform/audio/SourceStatus.h"
#include "platform/core/SlotMap.h"
#include "platform/core/Subscription.h"

namespace Engine {
class Engine;
}

namespace Audio {

class AudioClip;

// Owns the sources and the mixer of the run and talks to the device. The main thread's view of a
// source changes at once with every call (Play, then IsPlaying, is true); the device hears the
// change through a command, and once a frame Update takes the device's positions back, so a clip
// that does not loop reads as stopped from the frame in which it reached its end.
// A paused source counts as playing. Main thread only. Every AudioSource calls into the system, so
// the system outlives the engine's world: make it before the engine's first scene, destroy it after
// the engine.
class AudioSystem {
 public:
  // A source as the tests and tools see it.
  struct SourceState {
    SourceId Id;
    std::string ClipName;
    SourceStatus Status = SourceStatus::Stopped;
    float Position = 0;
    bool Loop = false;
    float Volume = 1;
    std::string Group;  // empty: straight to the output
    float Gain = 1;     // what is heard: Volume times the group's gain
  };

  // The mixer groups the game routes to, with the parameter each exposes.
  static std::vector<std::pair<std::string, std::string>> DefaultGroups();

  explicit AudioSystem(std::unique_ptr<IAudioBackend> backend,
                       const std::vector<std::pair<std::string, std::string>>& groups = DefaultGroups());
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Updates in the engine's time step from now on (after the clock, before anything plays), until
  // the engine quits or Uninstall.
  void Install(Engine::Engine& engine);
  void Uninstall();
  // One frame: `dt` seconds passed. Install calls it; tests may call it themselves.
  void Update(double dt);

  SourceId CreateSource();
  // Stops and frees the source; the id and every copy of it read as none from now on.
  void DestroySource(SourceId id);
  bool IsValid(SourceId id) const;

  // Changing the clip stops the source and rewinds it.
  void SetClip(SourceId id, std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> Clip(SourceId id) const;
  // From the beginning; nothing without a clip.
  void Play(SourceId id);
  void Pause(SourceId id);
  void UnPause(SourceId id);
  // Stops and rewinds.
  void Stop(SourceId id);
  // Playing or paused.
  bool IsPlaying(SourceId id) const;
  bool IsPaused(SourceId id) const;
  SourceStatus Status(SourceId id) const;
  // Seconds into the clip; a seek is clamped to the clip's length.
  float Time(SourceId id) const;
  void SetTime(SourceId id, float seconds);
  bool Loop(SourceId id) const;
  void SetLoop(SourceId id, bool loop);
  // 0 to 1 (clamped).
  float Volume(SourceId id) const;
  void SetVolume(SourceId id, float volume);
  // Null sends the source straight to the output. The group must belong to this system's mixer.
  AudioMixerGroup* Output(SourceId id) const;
  void SetOutput(SourceId id, AudioMixerGroup* group);

  AudioMixer& Mixer() { return _mixer; }
  IAudioBackend& Backend() { return *_backend; }
  // The sources that are playing or paused, in slot order.
  std::vector<SourceState> Sources() const;
  int SourceCount() const { return static_cast<int>(_slots.Size()); }

 private:
  struct Slot {
    std::shared_ptr<const AudioClip> Clip;
    SourceStatus Status = SourceStatus::Stopped;
    double Position = 0;
    bool Loop = false;
    float Volume = 1;
    AudioMixerGroup* Group = nullptr;
    uint64_t LastSequence = 0;
  };
  Slot* Find(SourceId id);
  const Slot* Find(SourceId id) const;
  float GainOf(const Slot& slot) const;
  void Send(uint32_t index, bool reposition);
  void OnGroupGainChanged(const AudioMixerGroup& group);

  std::unique_ptr<IAudioBackend> _backend;
  AudioMixer _mixer;
  Engine::SlotMap<Slot, SourceId> _slots;
  std::vector<VoiceProgress> _progress;
  uint64_t _sequence = 0;
  Engine::Engine* _engine = nullptr;
  Engine::Subscription _hook;
  Engine::Subscription _quitListener;
};

}  // namespace Audio
