#pragma once

namespace Audio {
class AudioSystem;
}
namespace Engine {
class Engine;
}
namespace Tween {
class TweenSystem;
}
namespace Game::Localization {
class IDeviceLanguage;
}

namespace Game {

// The platform services sound, music and texts are built with. All must outlive the registries'
// use; the audio system must also outlive the engine's world (see Audio::AudioSystem).
struct AudioPlatform {
  ::Engine::Engine& Engine;
  ::Audio::AudioSystem& Audio;
  ::Tween::TweenSystem& Tweens;
  const Localization::IDeviceLanguage& DeviceLanguage;
};

}  // namespace Game
