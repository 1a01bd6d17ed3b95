/*
 * A thin handle on a source that lives in the audio system: the constructor obtains an id, and
 * every call passes that id on. Clip, volume, time and play state are read back from the system,
 * with no copy kept here. The system must outlive this component, whose destructor still calls it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"

namespace Audio {

AudioSource::AudioSource(AudioSystem& system) : _system(system), _id(system.CreateSource()) {}

// The id is given up here and not in OnDestroyed, which only stops the sound.
AudioSource::~AudioSource() { _system.DestroySource(_id); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) { _system.SetClip(_id, std::move(clip)); }
std::shared_ptr<const AudioClip> AudioSource::Clip() const { return _system.Clip(_id); }
void AudioSource::Play() { _system.Play(_id); }
void AudioSource::Pause() { _system.Pause(_id); }
void AudioSource::UnPause() { _system.UnPause(_id); }
void AudioSource::Stop() { _system.Stop(_id); }
bool AudioSource::IsPlaying() const { return _system.IsPlaying(_id); }
bool AudioSource::IsPaused() const { return _system.IsPaused(_id); }
float AudioSource::Time() const { return _system.Time(_id); }
void AudioSource::SetTime(float seconds) { _system.SetTime(_id, seconds); }
bool AudioSource::Loop() const { return _system.Loop(_id); }
void AudioSource::SetLoop(bool loop) { _system.SetLoop(_id, loop); }
float AudioSource::Volume() const { return _system.Volume(_id); }
void AudioSource::SetVolume(float volume) { _system.SetVolume(_id, volume); }
AudioMixerGroup* AudioSource::OutputAudioMixerGroup() const { return _system.Output(_id); }
void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) { _system.SetOutput(_id, group); }

// Disabling stops the sound and does not merely pause it.
void AudioSource::OnDisabled() { _system.Stop(_id); }

// Silent from the moment of destruction, not from when the memory goes.
void AudioSource::OnDestroyed() { _system.Stop(_id); }

}  // namespace Audio
