/*
 * Keeps the main thread's state of each source in a slot and mirrors changes to the audio backend.
 * A setter finds the slot, returns early when the id is dead, changes the slot, then calls Send,
 * which packs the whole slot into one numbered command. Update goes the other way once a frame,
 * taking positions and ended clips from the backend's reports. The sequence number links the two
 * directions: a report counts only if it answers the last command sent for its slot.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace Audio {

std::vector<std::pair<std::string, std::string>> AudioSystem::DefaultGroups() {
  return {{"Sound", "SoundVolume"}, {"Music", "MusicVolume"}};
}

// The mixer's callback captures this, so the object has to stay at one address. Groups are added
// in the body, once _slots and the other members exist, in case adding one raises the callback.
AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend,
                         const std::vector<std::pair<std::string, std::string>>& groups)
    : _backend(std::move(backend)), _mixer([this](const AudioMixerGroup& g) { OnGroupGainChanged(g); }) {
  if (!_backend) throw std::invalid_argument("AudioSystem needs a backend (NullAudio when headless)");
  for (auto& [name, parameter] : groups) _mixer.AddGroup(name, parameter);
}

// Both engine callbacks capture this, so they are removed before the members go.
AudioSystem::~AudioSystem() { Uninstall(); }

void AudioSystem::Install(Engine::Engine& engine) {
  // Dropping an earlier hook first keeps a second Install from advancing the backend twice a
  // frame.
  Uninstall();
  _engine = &engine;
  // After the clock moved (hooks of order 0 run after the step's own work), before game code plays.
  _hook = engine.AddPhaseHook(Engine::FramePhase::Time, [this] { Update(_engine->Time().UnscaledDeltaTime()); });
  // No frame runs after quitting, and the engine may go first.
  _quitListener = engine.AddQuitListener([this] { Uninstall(); });
}

void AudioSystem::Uninstall() {
  _hook.Unsubscribe();
  _quitListener.Unsubscribe();
  _engine = nullptr;
}

void AudioSystem::Update(double dt) {
  // Backends append to the list and do not clear it, so last frame's reports have to go first.
  _progress.clear();
  _backend->Update(dt, _progress);
  for (const VoiceProgress& p : _progress) {
    // A report can name a slot freed since, hence the null check. Example: the device reports on
    // command 7, but a seek has already sent 8; the report is skipped and Time keeps the sought
    // value.
    Slot* slot = _slots.AtIndex(p.Slot);
    // Only a report on the newest command counts: anything older would undo a later seek or stop.
    if (!slot || slot->LastSequence != p.Sequence) continue;
    if (slot->Status != SourceStatus::Stopped) {
      slot->Position = p.Position;
      // Only a playing source can end by itself; a paused one takes the position but keeps its
      // status.
      if (slot->Status == SourceStatus::Playing && p.Status == SourceStatus::Stopped) {
        slot->Status = SourceStatus::Stopped;
        slot->Position = 0;
      }
    }
  }
}

// Sends nothing: the backend first hears of a slot with its first command.
SourceId AudioSystem::CreateSource() { return _slots.Insert(Slot{}); }

void AudioSystem::DestroySource(SourceId id) {
  Slot* slot = Find(id);
  if (!slot) return;
  // An empty clip with a stopped status tells the backend to let go of the voice. Send reads the
  // slot by index, so it has to run before Erase.
  slot->Clip.reset();
  slot->Status = SourceStatus::Stopped;
  Send(id.Index, true);
  _slots.Erase(id);
}

bool AudioSystem::IsValid(SourceId id) const { return Find(id) != nullptr; }

AudioSystem::Slot* AudioSystem::Find(SourceId id) { return _slots.Get(id); }

const AudioSystem::Slot* AudioSystem::Find(SourceId id) const { return _slots.Get(id); }

// A source without a group has a group gain of 1. Volume 0.5 in a group at 0.4 gives 0.2.
float AudioSystem::GainOf(const Slot& slot) const { return slot.Volume * (slot.Group ? slot.Group->Gain() : 1.0f); }

// The slot at index must be live, as the lookup is not checked here. Numbers start at 1, which
// leaves 0 for a slot that never sent a command. With reposition false the backend keeps its own
// position, so a volume or loop change does not jump back to the last frame's snapshot.
void AudioSystem::Send(uint32_t index, bool reposition) {
  Slot& slot = *_slots.AtIndex(index);
  VoiceCommand c;
  c.Slot = index;
  c.Sequence = ++_sequence;
  c.Clip = slot.Clip;
  c.Status = slot.Status;
  c.Loop = slot.Loop;
  c.Gain = GainOf(slot);
  c.Reposition = reposition;
  c.Position = slot.Position;
  slot.LastSequence = c.Sequence;
  _backend->Submit(c);
}

void AudioSystem::OnGroupGainChanged(const AudioMixerGroup& group) {
  _slots.ForEach([&](SourceId id, const Slot& slot) {
    // Stopped sources are skipped because their next Play computes the gain afresh.
    if (slot.Group == &group && slot.Status != SourceStatus::Stopped) Send(id.Index, false);
  });
}

void AudioSystem::SetClip(SourceId id, std::shared_ptr<const AudioClip> clip) {
  Slot* slot = Find(id);
  if (!slot) return;
  slot->Clip = std::move(clip);
  slot->Status = SourceStatus::Stopped;
  slot->Position = 0;
  Send(id.Index, true);
}

std::shared_ptr<const AudioClip> AudioSystem::Clip(SourceId id) const {
  const Slot* slot = Find(id);
  return slot ? slot->Clip : nullptr;
}

// Also restarts a source that is already playing or paused.
void AudioSystem::Play(SourceId id) {
  Slot* slot = Find(id);
  if (!slot || !slot->Clip) return;
  slot->Status = SourceStatus::Playing;
  slot->Position = 0;
  Send(id.Index, true);
}

void AudioSystem::Pause(SourceId id) {
  Slot* slot = Find(id);
  if (!slot || slot->Status != SourceStatus::Playing) return;
  slot->Status = SourceStatus::Paused;
  // The device's own position is the exact one; keep it rather than the last snapshot.
  Send(id.Index, false);
}

void AudioSystem::UnPause(SourceId id) {
  Slot* slot = Find(id);
  if (!slot || slot->Status != SourceStatus::Paused) return;
  slot->Status = SourceStatus::Playing;
  Send(id.Index, false);
}

void AudioSystem::Stop(SourceId id) {
  Slot* slot = Find(id);
  // SetTime can leave a stopped source at a nonzero position, so only one already at 0 has nothing
  // to do.
  if (!slot || (slot->Status == SourceStatus::Stopped && slot->Position == 0)) return;
  slot->Status = SourceStatus::Stopped;
  slot->Position = 0;
  Send(id.Index, true);
}

bool AudioSystem::IsPlaying(SourceId id) const {
  const Slot* slot = Find(id);
  return slot && slot->Status != SourceStatus::Stopped;
}

bool AudioSystem::IsPaused(SourceId id) const {
  const Slot* slot = Find(id);
  return slot && slot->Status == SourceStatus::Paused;
}

SourceStatus AudioSystem::Status(SourceId id) const {
  const Slot* slot = Find(id);
  return slot ? slot->Status : SourceStatus::Stopped;
}

float AudioSystem::Time(SourceId id) const {
  const Slot* slot = Find(id);
  return slot ? static_cast<float>(slot->Position) : 0.0f;
}

void AudioSystem::SetTime(SourceId id, float seconds) {
  Slot* slot = Find(id);
  if (!slot || !slot->Clip) return;
  // NaN would pass through clamp, since its comparisons are false. With a 3-second clip, -1
  // becomes 0 and 5 becomes 3.
  if (std::isnan(seconds)) seconds = 0;
  slot->Position = std::clamp<double>(seconds, 0.0, slot->Clip->Length());
  Send(id.Index, true);
}

bool AudioSystem::Loop(SourceId id) const {
  const Slot* slot = Find(id);
  return slot && slot->Loop;
}

void AudioSystem::SetLoop(SourceId id, bool loop) {
  Slot* slot = Find(id);
  if (!slot || slot->Loop == loop) return;
  slot->Loop = loop;
  Send(id.Index, false);
}

float AudioSystem::Volume(SourceId id) const {
  const Slot* slot = Find(id);
  return slot ? slot->Volume : 0.0f;
}

void AudioSystem::SetVolume(SourceId id, float volume) {
  Slot* slot = Find(id);
  if (!slot) return;
  if (std::isnan(volume)) volume = 0;
  volume = std::clamp(volume, 0.0f, 1.0f);
  // Compared after clamping, so 1.5 on a source already at 1 sends no command.
  if (slot->Volume == volume) return;
  slot->Volume = volume;
  Send(id.Index, false);
}

AudioMixerGroup* AudioSystem::Output(SourceId id) const {
  const Slot* slot = Find(id);
  return slot ? slot->Group : nullptr;
}

void AudioSystem::SetOutput(SourceId id, AudioMixerGroup* group) {
  Slot* slot = Find(id);
  if (!slot || slot->Group == group) return;
  // Gain changes reach the sources through _mixer's callback alone, so a group of another mixer
  // could fade without being heard here. The pointer is kept without ownership.
  if (group && &group->Mixer() != &_mixer)
    throw std::invalid_argument("The mixer group \"" + group->Name() + "\" belongs to another mixer");
  slot->Group = group;
  Send(id.Index, false);
}

std::vector<AudioSystem::SourceState> AudioSystem::Sources() const {
  std::vector<SourceState> out;
  _slots.ForEach([&](SourceId id, const Slot& s) {
    if (s.Status == SourceStatus::Stopped) return;
    out.push_back({id, s.Clip ? s.Clip->Name() : std::string(), s.Status, static_cast<float>(s.Position), s.Loop,
                   s.Volume, s.Group ? s.Group->Name() : std::string(), GainOf(s)});
  });
  return out;
}

}  // namespace Audio
