#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/audio/IAudioBackend.h"

namespace Audio {

// The headless device: nothing is heard, positions advance by each frame's dt, and tests read what
// would be heard.
class NullAudio final : public IAudioBackend {
 public:
  struct Voice {
    uint32_t Slot = 0;
    std::string ClipName;
    SourceStatus Status = SourceStatus::Stopped;
    bool Loop = false;
    float Gain = 1;
    double Position = 0;
  };

  void Submit(const VoiceCommand& command) override;
  void Update(double dt, std::vector<VoiceProgress>& progress) override;
  bool IsHeadless() const override { return true; }

  // The voices that are playing or paused, by slot.
  std::vector<Voice> Voices() const;
  // Only the playing ones (not paused).
  std::vector<Voice> Audible() const;

 private:
  struct State {
    VoiceCommand Command;
    double Position = 0;
  };
  std::map<uint32_t, State> _voices;
};

}  // namespace Audio
