#pragma once
#include <functional>
#include <memory>
#include <string>

#include "kernel/Interfaces/ResourceStack.h"

namespace Audio {
class AudioClip;
}

namespace Game::Managers::AudioManager {

// Where clips come from, by name. The callback runs on the main thread in a later frame with the
// clip, or with null when there is none; never after the loader was disposed.
class IAudioLoader {
 public:
  using ClipCallback = std::function<void(std::shared_ptr<const ::Audio::AudioClip>)>;
  virtual ~IAudioLoader() = default;
  // The clip "Assets/Audio/Content/<clipName>.wav".
  virtual void LoadAudioClipAsync(std::string clipName, ClipCallback callback) = 0;
  // The pickup sound of a resource: its own for Food and Wood, "Universal" for the rest.
  virtual void LoadResourcesAudioClipAsync(Entities::Enums::EResourceType resourceType, ClipCallback callback) = 0;
};

}  // namespace Game::Managers::AudioManager
