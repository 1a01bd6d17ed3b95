#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationData.h"
#include "platform/animation/ClipSampler.h"
#include "platform/core/Component.h"

namespace Engine {
class ILog;
class ITime;
}  // namespace Engine

namespace Animation {

// Plays named clips on its object, one at a time, without a state graph: a clip started forwards
// runs from 0 to its length, one started backwards from its length down to 0; a looping clip comes
// round until it is stopped or another clip is played, any other clip ends at its far end and holds
// that pose. Steps once a frame (the component phase) on the scaled frame time, while the object is
// active. Clips' moments are not called: a clip player only moves things.
class ClipPlayer final : public Engine::Component {
 public:
  static constexpr float Forwards = 1;
  static constexpr float Backwards = -1;

  ClipPlayer(const Engine::ITime& time, Engine::ILog& log);

  // A second clip of a name replaces the first.
  void AddClip(std::shared_ptr<const ClipData> clip);
  const ClipData* FindClip(std::string_view name) const;
  // The clip's length in seconds; 0 for a clip the player lacks.
  float Length(std::string_view name) const;

  // Starts the clip at `speed` times the frame time: from 0 when the speed is 0 or above, from its
  // end when below; its pose at that moment is applied at once. An unknown clip is logged as a
  // warning and changes nothing.
  void Play(std::string_view name, float speed = Forwards);
  // Stops the clip when it is the one playing, keeping its pose; another clip plays on.
  void Stop(std::string_view name);
  void Stop();
  bool IsPlaying() const { return _playing; }
  bool IsPlaying(std::string_view name) const;
  // The clip played last (empty before any), and where in it, in seconds.
  const std::string& CurrentClip() const;
  float Time() const { return static_cast<float>(_clipTime); }

  void Update() override;
  // One step of `seconds` of frame time.
  void Evaluate(float seconds);

 private:
  struct Entry {
    std::shared_ptr<const ClipData> Clip;
    ClipSampler Sampler;
    bool Bound = false;
  };
  int Find(std::string_view name) const;
  void SampleCurrent();

  const Engine::ITime& _time;
  Engine::ILog& _log;
  std::vector<Entry> _clips;
  int _current = -1;
  double _clipTime = 0;
  float _speed = Forwards;
  bool _playing = false;
};

}  // namespace Animation
