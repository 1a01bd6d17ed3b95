/*
 * Simulates playback without a device by keeping the last command and a running position for each
 * slot. Submit replaces the command, and Update moves playing voices on by dt and reports every
 * voice kept.
 */
#include "platform/audio/NullAudio.h"

#include <cmath>

#include "platform/audio/AudioClip.h"

namespace Audio {

void NullAudio::Submit(const VoiceCommand& command) {
  State& state = _voices[command.Slot];
  state.Command = command;
  // Without Reposition the position carries on, so pausing or changing gain loses nothing.
  if (command.Reposition) state.Position = command.Position;
  if (command.Status == SourceStatus::Stopped) state.Position = 0;
  if (!command.Clip && command.Status == SourceStatus::Stopped) _voices.erase(command.Slot);
}

void NullAudio::Update(double dt, std::vector<VoiceProgress>& progress) {
  for (auto& [slot, state] : _voices) {
    VoiceCommand& c = state.Command;
    if (c.Status == SourceStatus::Playing && c.Clip) {
      state.Position += dt;
      double length = c.Clip->Length();
      if (state.Position >= length) {
        if (c.Loop && length > 0) {
          // Keeps the overshoot: at 2.2 seconds in a 2-second loop, playback goes on from 0.2. An
          // empty clip stops even when looping.
          state.Position = std::fmod(state.Position, length);
        } else {
          // Changing the stored command keeps later updates from advancing the voice, while its
          // sequence still matches.
          c.Status = SourceStatus::Stopped;
          state.Position = 0;
        }
      }
    }
    progress.push_back({slot, c.Sequence, state.Position, c.Status});
  }
}

std::vector<NullAudio::Voice> NullAudio::Voices() const {
  std::vector<Voice> out;
  for (auto& [slot, state] : _voices) {
    const VoiceCommand& c = state.Command;
    if (c.Status == SourceStatus::Stopped || !c.Clip) continue;
    out.push_back({slot, c.Clip->Name(), c.Status, c.Loop, c.Gain, state.Position});
  }
  return out;
}

std::vector<NullAudio::Voice> NullAudio::Audible() const {
  std::vector<Voice> out;
  for (auto& v : Voices())
    if (v.Status == SourceStatus::Playing) out.push_back(v);
  return out;
}

}  // namespace Audio
