/*
 * Checks a sound's format, then derives its frame count and length from the samples.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>

namespace Audio {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples)) {
  if (_sampleRate <= 0 || _channels <= 0)
    throw std::invalid_argument("AudioClip \"" + _name + "\": the sample rate and channel count must be positive");
  // Integer division drops a partial frame: 7 samples in 2 channels make 3 frames, and the resize
  // keeps 6 samples.
  _frameCount = static_cast<int64_t>(_samples.size()) / _channels;
  _samples.resize(static_cast<size_t>(_frameCount * _channels));
  _length = static_cast<float>(static_cast<double>(_frameCount) / _sampleRate);
}

}  // namespace Audio
