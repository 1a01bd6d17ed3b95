#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/IAudioBackend.h"

namespace Audio {

class SoftwareMixer;

// The SDL audio device: SDL's thread calls back into our mixer for every buffer, commands reach it
// through the mixer's locked queue, and each frame the main thread reads one snapshot of the
// positions. Works under SDL_AUDIODRIVER=dummy too. Destroy it before SDL itself is shut down.
class SdlAudio final : public IAudioBackend {
 public:
  // Opens the default output device as float stereo; throws std::runtime_error with SDL's message
  // when there is none.
  explicit SdlAudio(int preferredRate = 48000, int bufferFrames = 1024);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Submit(const VoiceCommand& command) override;
  void Update(double dt, std::vector<VoiceProgress>& progress) override;
  bool IsHeadless() const override { return false; }

  int DeviceRate() const;
  const std::string& DriverName() const { return _driver; }

 private:
  static void Callback(void* self, uint8_t* stream, int length);
  std::unique_ptr<SoftwareMixer> _mixer;
  uint32_t _device = 0;
  std::string _driver;
};

}  // namespace Audio
