/*
 * Turns queued voice commands into mixed stereo samples on the device's thread. Submit converts
 * the clip and queues the command; Mix takes the queue, applies it, adds up the playing voices and
 * publishes their positions for ReadProgress. The two threads meet only in the pending and
 * published lists, under one mutex that is held for a swap, an append or a copy.
 */
#include "platform/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace Audio {

SoftwareMixer::SoftwareMixer(int deviceRate) : _deviceRate(deviceRate > 0 ? deviceRate : 48000) {
  _voices.reserve(256);
  _progress.reserve(256);
}

// The cache is keyed by address, and each entry also holds the source clip, so that address cannot
// be reused by another clip while the entry exists.
std::shared_ptr<const SoftwareMixer::DeviceClip> SoftwareMixer::Convert(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return nullptr;
  auto it = _cache.find(clip.get());
  if (it != _cache.end()) return it->second.Converted;

  auto converted = std::make_shared<DeviceClip>();
  const int channels = clip->Channels();
  const int64_t sourceFrames = clip->FrameCount();
  const std::vector<float>& in = clip->Samples();
  // Source frames per device frame: 24000 Hz on a 48000 Hz device gives 0.5, so 100 frames become
  // 200.
  const double step = static_cast<double>(clip->SampleRate()) / _deviceRate;
  const int64_t frames = sourceFrames == 0 ? 0 : std::max<int64_t>(1, static_cast<int64_t>(std::llround(sourceFrames / step)));
  converted->Frames = frames;
  converted->Stereo.resize(static_cast<size_t>(frames * 2));
  auto sample = [&](int64_t frame, int channel) {
    // The last frame has no successor and blends with itself. A mono clip feeds both sides, and
    // channels past the second are ignored.
    frame = std::min(frame, sourceFrames - 1);
    return in[static_cast<size_t>(frame * channels + std::min(channel, channels - 1))];
  };
  // Linear interpolation is enough for the short synthesised clips of a casual game.
  for (int64_t f = 0; f < frames; ++f) {
    double at = f * step;
    int64_t i = static_cast<int64_t>(at);
    float t = static_cast<float>(at - static_cast<double>(i));
    for (int c = 0; c < 2; ++c) {
      float a = sample(i, c), b = sample(i + 1, c);
      converted->Stereo[static_cast<size_t>(f * 2 + c)] = a + (b - a) * t;
    }
  }
  _cache.emplace(clip.get(), CacheEntry{clip, converted});
  return converted;
}

void SoftwareMixer::Submit(const VoiceCommand& command) {
  // Conversion runs before the lock, so the mixing thread never waits for it.
  Command c{command, Convert(command.Clip)};
  std::lock_guard lock(_mutex);
  _pending.push_back(std::move(c));
}

void SoftwareMixer::ReadProgress(std::vector<VoiceProgress>& out) {
  std::lock_guard lock(_mutex);
  out.insert(out.end(), _published.begin(), _published.end());
}

void SoftwareMixer::Apply(const Command& command) {
  const VoiceCommand& c = command.Voice;
  if (c.Slot >= _voices.size()) _voices.resize(c.Slot + 1);
  MixVoice& v = _voices[c.Slot];
  bool starts = v.Status == SourceStatus::Stopped && c.Status != SourceStatus::Stopped;
  v.Clip = command.Clip;
  v.Status = command.Clip ? c.Status : SourceStatus::Stopped;
  v.Loop = c.Loop;
  v.TargetGain = c.Gain;
  if (starts) v.CurrentGain = c.Gain;  // no ramp from what the slot played before
  if (c.Reposition) v.Frame = static_cast<int64_t>(std::llround(c.Position * _deviceRate));
  if (v.Status == SourceStatus::Stopped) v.Frame = 0;
  // A position equal to the length is allowed; Mix then loops or stops the voice before reading a
  // sample.
  if (v.Clip) v.Frame = std::clamp<int64_t>(v.Frame, 0, v.Clip->Frames);
  v.Sequence = c.Sequence;
}

void SoftwareMixer::Mix(float* out, int frames) {
  {
    // Swapping keeps the lock short and leaves both vectors their capacity for reuse.
    std::lock_guard lock(_mutex);
    _applying.swap(_pending);
  }
  for (const Command& c : _applying) Apply(c);
  _applying.clear();

  std::fill(out, out + frames * 2, 0.0f);
  for (MixVoice& v : _voices) {
    if (v.Status != SourceStatus::Playing || !v.Clip) continue;
    const float* src = v.Clip->Stereo.data();
    const int64_t length = v.Clip->Frames;
    // Gain changes (fades) ramp across the buffer instead of stepping.
    const float from = v.CurrentGain, to = v.TargetGain;
    for (int i = 0; i < frames; ++i) {
      if (v.Frame >= length) {
        if (v.Loop && length > 0) {
          v.Frame = 0;
        } else {
          v.Status = SourceStatus::Stopped;
          v.Frame = 0;
          break;
        }
      }
      // In a 4-frame buffer from gain 0 to 1 the steps are 0, 0.25, 0.5 and 0.75; the next buffer
      // starts at 1.
      float g = from + (to - from) * (static_cast<float>(i) / frames);
      out[i * 2] += src[v.Frame * 2] * g;
      out[i * 2 + 1] += src[v.Frame * 2 + 1] * g;
      ++v.Frame;
    }
    v.CurrentGain = to;
  }
  // Several voices can add up to more than full scale.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);

  _progress.clear();
  for (uint32_t slot = 0; slot < _voices.size(); ++slot) {
    const MixVoice& v = _voices[slot];
    // Sequence 0 marks a slot that was resized into being but has had no command.
    if (v.Sequence == 0) continue;
    _progress.push_back({slot, v.Sequence, static_cast<double>(v.Frame) / _deviceRate, v.Status});
  }
  std::lock_guard lock(_mutex);
  _published.swap(_progress);
}

}  // namespace Audio
