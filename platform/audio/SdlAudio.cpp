/*
 * Opens an SDL output device and connects it to a software mixer. Submit and Update pass through
 * to the mixer on the main thread, while SDL's thread pulls mixed samples through Callback.
 */
#include "platform/audio/SdlAudio.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/audio/SoftwareMixer.h"

namespace Audio {

SdlAudio::SdlAudio(int preferredRate, int bufferFrames) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    throw std::runtime_error(std::string("SDL audio could not start: ") + SDL_GetError());
  SDL_AudioSpec want{};
  want.freq = preferredRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The mixer can follow any rate; SDL converts the rest.
  _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (_device == 0) {
    // Copied before the subsystem is shut down, as later SDL calls may replace the message.
    std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error("SDL could not open an audio device: " + error);
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  _driver = driver ? driver : "";
  // SDL opens the device paused, so the mixer is in place before the first callback uses it. It
  // takes the rate SDL granted, which can differ from the one asked for.
  _mixer = std::make_unique<SoftwareMixer>(have.freq);
  SDL_PauseAudioDevice(_device, 0);
}

SdlAudio::~SdlAudio() {
  // Closing waits for the callback to return, so the mixer outlives every call into it.
  SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, uint8_t* stream, int length) {
  auto* audio = static_cast<SdlAudio*>(self);
  // Length is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
  audio->_mixer->Mix(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

void SdlAudio::Submit(const VoiceCommand& command) { _mixer->Submit(command); }

void SdlAudio::Update(double, std::vector<VoiceProgress>& progress) { _mixer->ReadProgress(progress); }

int SdlAudio::DeviceRate() const { return _mixer->DeviceRate(); }

}  // namespace Audio
