/*
 * Teaches the component registry to create an audio source and to fill it from scene fields. The
 * factory binds the source to the system; the reader then sets output, loop and volume before the
 * clip, which is read and decoded on the spot.
 */
#include "platform/audio/RegisterComponents.h"

#include <algorithm>
#include <cctype>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"

namespace Audio {

void RegisterComponents(Engine::ComponentRegistry& registry, AudioSystem& system, const Engine::IPackagedData& packaged,
                        Engine::ILog& log) {
  registry.RegisterFactory(
      "AudioSource", [&system] { return std::make_unique<AudioSource>(system); },
      [&system, &packaged, &log](Engine::Component& c, const Engine::FieldReader& f) {
        // The cast relies on the factory above, registered under the same name, making this type.
        auto& source = static_cast<AudioSource&>(c);
        if (f.Has("output")) {
          std::string name = f.String("output");
          AudioMixerGroup* group = system.Mixer().FindGroup(name);
          if (!group) f.Fail("output", "no mixer group \"" + name + "\"");
          source.SetOutputAudioMixerGroup(group);
        }
        source.SetLoop(f.Bool("loop", false));
        source.SetVolume(f.Float("volume", 1.0f));
        if (f.Has("clip")) {
          // Asset paths compare in lower case.
          std::string path = f.String("clip");
          // Taking unsigned char matters: tolower is undefined for negative char values.
          std::transform(path.begin(), path.end(), path.begin(), [](unsigned char ch) { return std::tolower(ch); });
          std::string error;
          auto bytes = packaged.ReadBytes(path);
          auto clip = bytes ? DecodeWav(*bytes, path, error) : nullptr;
          // DecodeWav fills error only when there were bytes to decode, so a missing file gets its
          // message here.
          if (!bytes) error = "\"" + path + "\" is not in the packaged data";
          if (!clip) log.Error(f.Where() + ": clip " + error);
          // After a failure this sets a null clip, and Play then does nothing.
          source.SetClip(std::move(clip));
        }
      });
}

}  // namespace Audio
