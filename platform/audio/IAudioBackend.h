#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/SourceStatus.h"

namespace Audio {

class AudioClip;

// The whole state of one source as the main thread wants it heard; the newest command of a slot
// replaces everything before it. Positions travel only when Reposition is set (play from 0, seek).
struct VoiceCommand {
  uint32_t Slot = 0;
  uint64_t Sequence = 0;  // grows with every command of the run
  std::shared_ptr<const AudioClip> Clip;
  SourceStatus Status = SourceStatus::Stopped;
  bool Loop = false;
  float Gain = 1;  // the source's volume times its group's gain
  bool Reposition = false;
  double Position = 0;  // seconds
};

// Where the device stands with one slot, as of the last command it had applied (Sequence).
struct VoiceProgress {
  uint32_t Slot = 0;
  uint64_t Sequence = 0;
  double Position = 0;
  SourceStatus Status = SourceStatus::Stopped;  // Stopped after a clip that does not loop reached its end
};

// Where sources are heard: the SDL device, or nothing (headless). Called on the main thread only.
class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual void Submit(const VoiceCommand& command) = 0;
  // Once a frame: `dt` seconds have passed. Fills `progress` with the slots it plays or has played.
  virtual void Update(double dt, std::vector<VoiceProgress>& progress) = 0;
  virtual bool IsHeadless() const = 0;
};

}  // namespace Audio
