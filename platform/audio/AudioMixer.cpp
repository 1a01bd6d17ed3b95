/*
 * Holds the groups and turns the decibel value set on a group's parameter into the linear gain it
 * stores. SetFloat finds the group by parameter, clamps and converts the value, then calls the
 * callback if the gain moved.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Audio {

float AudioMixer::DecibelsToGain(float decibels) {
  if (!(decibels > SilenceDecibels)) return 0.0f;  // NaN is silence too
  // Values above 0 dB count as 0, so the gain never exceeds 1; -20 dB gives 0.1.
  return std::pow(10.0f, std::min(decibels, FullDecibels) / 20.0f);
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, std::string volumeParameter) {
  if (FindGroup(name)) throw std::invalid_argument("The mixer already has a group \"" + name + "\"");
  if (FindByParameter(volumeParameter))
    throw std::invalid_argument("The mixer already exposes the parameter \"" + volumeParameter + "\"");
  _groups.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name), std::move(volumeParameter)));
  return *_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (auto& g : _groups)
    if (g->Name() == name) return g.get();
  return nullptr;
}

AudioMixerGroup* AudioMixer::FindByParameter(std::string_view parameter) const {
  for (auto& g : _groups)
    if (g->VolumeParameter() == parameter) return g.get();
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  AudioMixerGroup* group = FindByParameter(parameter);
  if (!group) return false;
  // NaN would pass through clamp unchanged, so it is replaced first.
  if (std::isnan(decibels)) decibels = SilenceDecibels;
  group->_decibels = std::clamp(decibels, SilenceDecibels, FullDecibels);
  float gain = DecibelsToGain(group->_decibels);
  // Both fields are updated before the callback, which therefore reads the new values. Setting 5
  // dB on a group at 0 dB clamps back to 0 and calls nothing.
  if (gain != group->_gain) {
    group->_gain = gain;
    if (_onGainChanged) _onGainChanged(*group);
  }
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  AudioMixerGroup* group = FindByParameter(parameter);
  if (!group) return false;
  decibels = group->_decibels;
  return true;
}

}  // namespace Audio
