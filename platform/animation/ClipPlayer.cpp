/*
 * Keeps a list of clips, each paired with its own sampler, and moves one time value through the
 * entry that _current points at. Play picks the entry, sets the start time and writes the first
 * pose; Update then feeds frame time to Evaluate, which moves the time, decides whether the clip
 * has ended and samples again. Entries are never removed, so _current stays a valid index once
 * Play has set it.
 */
#include "platform/animation/ClipPlayer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Animation {

ClipPlayer::ClipPlayer(const Engine::ITime& time, Engine::ILog& log) : _time(time), _log(log) {}

int ClipPlayer::Find(std::string_view name) const {
  for (size_t i = 0; i < _clips.size(); ++i)
    if (_clips[i].Clip->Name == name) return static_cast<int>(i);
  return -1;
}

void ClipPlayer::AddClip(std::shared_ptr<const ClipData> clip) {
  if (!clip) return;
  const int at = Find(clip->Name);
  if (at < 0) {
    _clips.push_back({std::move(clip), {}, false});
    return;
  }
  // The new clip takes over the same index, so playback halts here; the next Play binds the new
  // entry to its own curves.
  if (at == _current) _playing = false;
  _clips[static_cast<size_t>(at)] = {std::move(clip), {}, false};
}

const ClipData* ClipPlayer::FindClip(std::string_view name) const {
  const int at = Find(name);
  return at < 0 ? nullptr : _clips[static_cast<size_t>(at)].Clip.get();
}

float ClipPlayer::Length(std::string_view name) const {
  const ClipData* clip = FindClip(name);
  return clip ? clip->Length : 0.0f;
}

void ClipPlayer::Play(std::string_view name, float speed) {
  const int at = Find(name);
  if (at < 0) {
    _log.Warning("ClipPlayer on \"" + GetGameObject().Path() + "\" has no clip \"" + std::string(name) + "\"");
    return;
  }
  _current = at;
  _speed = speed;
  Entry& entry = _clips[static_cast<size_t>(at)];
  _clipTime = speed < 0 ? entry.Clip->Length : 0.0;
  _playing = true;
  // Makes the first pose get written even where it equals the last one this sampler wrote, since
  // other code may have changed the objects in between.
  if (entry.Bound) entry.Sampler.Reset();
  SampleCurrent();
}

void ClipPlayer::Stop(std::string_view name) {
  if (_current >= 0 && _clips[static_cast<size_t>(_current)].Clip->Name == name) _playing = false;
}

void ClipPlayer::Stop() { _playing = false; }

bool ClipPlayer::IsPlaying(std::string_view name) const {
  return _playing && _clips[static_cast<size_t>(_current)].Clip->Name == name;
}

const std::string& ClipPlayer::CurrentClip() const {
  static const std::string none;
  return _current < 0 ? none : _clips[static_cast<size_t>(_current)].Clip->Name;
}

void ClipPlayer::Update() { Evaluate(_time.DeltaTime()); }

void ClipPlayer::Evaluate(float seconds) {
  // Written as a negated comparison so that a NaN step is dropped along with zero and negative
  // ones.
  if (!_playing || !(seconds > 0)) return;
  const ClipData& clip = *_clips[static_cast<size_t>(_current)].Clip;
  const double length = clip.Length;
  _clipTime += static_cast<double>(seconds) * _speed;
  if (clip.Loop) {
    // fmod keeps the sign of the time, so backwards play needs the extra length: in a 2 s clip,
    // 0.5 s less a step of 1 s gives -0.5, which becomes 1.5.
    _clipTime = std::fmod(_clipTime, length);
    if (_clipTime < 0) _clipTime += length;
  } else if (_clipTime >= length) {
    _clipTime = length;
    _playing = false;
  } else if (_clipTime <= 0) {
    _clipTime = 0;
    _playing = false;
  }
  SampleCurrent();
}

void ClipPlayer::SampleCurrent() {
  Entry& entry = _clips[static_cast<size_t>(_current)];
  if (!entry.Bound) {
    // Set whatever Bind finds, so a missing child is logged once per added clip and is not looked
    // up again on later plays.
    entry.Bound = true;
    entry.Sampler.Bind(*entry.Clip, GetGameObject(), _log,
                       "ClipPlayer on \"" + GetGameObject().Path() + "\": clip \"" + entry.Clip->Name + "\"");
  }
  entry.Sampler.Sample(*entry.Clip, static_cast<float>(_clipTime));
}

}  // namespace Animation
