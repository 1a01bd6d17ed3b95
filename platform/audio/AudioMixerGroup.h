#pragma once
#include <string>

namespace Audio {

class AudioMixer;

// One output group of a mixer ("Sound", "Music"). Its loudness is the mixer parameter it exposes,
// in decibels. Owned by its mixer; its address is stable for the mixer's life.
class AudioMixerGroup {
 public:
  AudioMixerGroup(AudioMixer& mixer, std::string name, std::string volumeParameter)
      : _mixer(mixer), _name(std::move(name)), _volumeParameter(std::move(volumeParameter)) {}
  AudioMixerGroup(const AudioMixerGroup&) = delete;
  AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

  AudioMixer& Mixer() const { return _mixer; }
  const std::string& Name() const { return _name; }
  const std::string& VolumeParameter() const { return _volumeParameter; }
  float VolumeDecibels() const { return _decibels; }
  // The linear factor the group applies to its sources: 10^(dB/20), and 0 at -80 dB.
  float Gain() const { return _gain; }

 private:
  friend class AudioMixer;
  AudioMixer& _mixer;
  std::string _name;
  std::string _volumeParameter;
  float _decibels = 0;
  float _gain = 1;
};

}  // namespace Audio
