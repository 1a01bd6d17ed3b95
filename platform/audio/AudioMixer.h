#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"

namespace Audio {

// The mixer: output groups, each attenuated by one exposed parameter in decibels from -80 (silence)
// to 0 (full).
class AudioMixer {
 public:
  static constexpr float SilenceDecibels = -80.0f;
  static constexpr float FullDecibels = 0.0f;

  // 10^(dB/20); -80 dB and below is silence.
  static float DecibelsToGain(float decibels);

  // `onGainChanged` is told after a group's gain changed.
  explicit AudioMixer(std::function<void(const AudioMixerGroup&)> onGainChanged = {})
      : _onGainChanged(std::move(onGainChanged)) {}
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // A new group at 0 dB. Names and parameters must be unique (std::invalid_argument otherwise).
  AudioMixerGroup& AddGroup(std::string name, std::string volumeParameter);
  AudioMixerGroup* FindGroup(std::string_view name) const;
  const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

  // Sets an exposed parameter, clamped to -80..0 dB. False (and nothing changes) when no group
  // exposes it.
  bool SetFloat(std::string_view parameter, float decibels);
  bool GetFloat(std::string_view parameter, float& decibels) const;

 private:
  AudioMixerGroup* FindByParameter(std::string_view parameter) const;
  std::function<void(const AudioMixerGroup&)> _onGainChanged;
  std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
};

}  // namespace Audio
