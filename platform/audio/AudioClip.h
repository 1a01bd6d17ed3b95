#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Audio {

// A decoded sound: interleaved float samples in -1..1 at the clip's own rate and channel count.
// Immutable once made; shared between sources, loaders and the mixing thread.
class AudioClip {
 public:
  // `samples` holds whole frames (a multiple of `channels`); a trailing partial frame is dropped.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& Name() const { return _name; }
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return _channels; }
  int64_t FrameCount() const { return _frameCount; }
  // Seconds.
  float Length() const { return _length; }
  const std::vector<float>& Samples() const { return _samples; }

 private:
  std::string _name;
  int _sampleRate;
  int _channels;
  std::vector<float> _samples;
  int64_t _frameCount;
  float _length;
};

}  // namespace Audio
