#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/IAudioBackend.h"

namespace Audio {

class AudioClip;

// Mixes the voices into interleaved float stereo at the device's rate. The main thread submits
// commands and reads progress; the device's thread calls Mix. Clips are converted to the device's
// rate and to stereo when they are first submitted, and kept for the run, so the mixing thread
// never converts, and never frees a clip.
class SoftwareMixer {
 public:
  explicit SoftwareMixer(int deviceRate);
  SoftwareMixer(const SoftwareMixer&) = delete;
  SoftwareMixer& operator=(const SoftwareMixer&) = delete;

  int DeviceRate() const { return _deviceRate; }

  // Main thread.
  void Submit(const VoiceCommand& command);
  // Main thread: the progress published by the last Mix.
  void ReadProgress(std::vector<VoiceProgress>& out);

  // Mixing thread: writes `frames` stereo frames (2 × frames floats) into `out`.
  void Mix(float* out, int frames);

 private:
  struct DeviceClip {
    std::vector<float> Stereo;
    int64_t Frames = 0;
  };
  struct Command {
    VoiceCommand Voice;
    std::shared_ptr<const DeviceClip> Clip;
  };
  struct MixVoice {
    std::shared_ptr<const DeviceClip> Clip;
    SourceStatus Status = SourceStatus::Stopped;
    bool Loop = false;
    float TargetGain = 1;
    float CurrentGain = 1;
    int64_t Frame = 0;
    uint64_t Sequence = 0;
  };

  std::shared_ptr<const DeviceClip> Convert(const std::shared_ptr<const AudioClip>& clip);
  void Apply(const Command& command);

  const int _deviceRate;
  // Main thread only.
  struct CacheEntry {
    std::shared_ptr<const AudioClip> Source;
    std::shared_ptr<const DeviceClip> Converted;
  };
  std::unordered_map<const AudioClip*, CacheEntry> _cache;
  // Guarded by _mutex.
  std::mutex _mutex;
  std::vector<Command> _pending;
  std::vector<VoiceProgress> _published;
  // Mixing thread only.
  std::vector<Command> _applying;
  std::vector<MixVoice> _voices;
  std::vector<VoiceProgress> _progress;
};

}  // namespace Audio
