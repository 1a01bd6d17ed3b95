/*
 * Plays background music to match the game state. A state change picks a mode, then
 * UpdateMusicState stops the current track, chooses a clip name and asks the loader for it;
 * OnClipLoaded starts the track and fades it in. Tick polls the track and goes through the same
 * restart once it has stopped. Each restart raises a request number, which voids the answers to
 * earlier loads.
 */
#include "frame/Audio/MusicManager.h"

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "frame/Audio/PlayableAudio.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::AudioManager {

using GameManager::GameState;

namespace {
constexpr float ShortFadeSeconds = 0.2f;
constexpr float TrackFadeSeconds = 0.5f;
constexpr float ComicsVolume = 0.2f;
}  // namespace

MusicManager::MusicManager(IAudioLoader& audioLoader, AudioManager& audioManager,
                           const MusicManagerInstaller::MusicSettings& musicSettings, DI::SignalBus& signalBus,
                           Engine::IRandom& random)
    : _audioLoader(audioLoader),
      _audioManager(audioManager),
      _musicSettings(musicSettings),
      _signalBus(signalBus),
      _random(random) {}

void MusicManager::Initialize() {
  _stateSubscription = _signalBus.Subscribe<GameManager::Signals::GameStateChangedSignal>(
      [this](const GameManager::Signals::GameStateChangedSignal& s) { OnGameStateChanged(s); });
}

void MusicManager::Dispose() {
  _stateSubscription.Unsubscribe();
  _lifetime.Expire();
}

void MusicManager::FadeOut() {
  if (PlayableAudio* track = _currentPlayable.Get()) track->FadeFromTo(1.0f, 0.0f, ShortFadeSeconds, 0.0f);
}

void MusicManager::FadeIn(float delay) {
  if (PlayableAudio* track = _currentPlayable.Get()) track->FadeFromTo(0.0f, 1.0f, ShortFadeSeconds, delay);
}

void MusicManager::OnGameStateChanged(const GameManager::Signals::GameStateChangedSignal& signal) {
  // The order of the tests decides: entering Menu or PreGameplay comes before leaving Victory or
  // Comics, so going from Victory to PreGameplay starts gameplay music, not the menu track.
  if (signal.NewGameState == GameState::Menu) {
    _victoryAlreadyPlay = false;
    _currentMode = EMode::Menu;
    UpdateMusicState();
  } else if (signal.NewGameState == GameState::PreGameplay) {
    _currentMode = EMode::Gameplay;
    UpdateMusicState();
  } else if (signal.OldGameState == GameState::Victory || signal.OldGameState == GameState::Comics) {
    _victoryAlreadyPlay = false;
    _currentMode = EMode::Menu;
    UpdateMusicState();
  } else if (signal.NewGameState == GameState::Victory) {
    _currentMode = EMode::Victory;
    UpdateMusicState();
    // Set after the update, which would otherwise find the flag true and skip the track. When the
    // track ends, the restart from Tick does find it true, chooses no name and leaves silence.
    _victoryAlreadyPlay = true;
  } else if (signal.NewGameState == GameState::Comics) {
    _currentMode = EMode::Comics;
    UpdateMusicState();
  }
}

void MusicManager::UpdateMusicState() {
  // A kept track is stopped even when it already ended: it is not auto-released, so only Stop
  // gives its player back.
  if (_currentPlayable) _audioManager.Stop(_currentPlayable);
  _currentPlayable.Reset();
  // Raised before the early returns, so a pending load is voided even when music is disabled or
  // the mode has no track.
  ++_request;
  if (!_musicSettings.Enabled) return;

  std::string name;
  switch (_currentMode) {
    case EMode::Menu: name = _musicSettings.MenuMusic; break;
    case EMode::Gameplay: {
      const auto& tracks = _musicSettings.GameplayMusic;
      // An empty list has no index to draw; the name then stays empty and no load is made.
      if (!tracks.empty()) name = tracks[static_cast<size_t>(_random.Next(static_cast<int>(tracks.size())))];
      break;
    }
    case EMode::Comics: name = _musicSettings.ComicsMusic; break;
    case EMode::Victory:
      if (!_victoryAlreadyPlay) name = _musicSettings.VictoryMusic;
      break;
  }
  if (name.empty()) return;

  const uint64_t request = _request;
  const EMode mode = _currentMode;
  _audioLoader.LoadAudioClipAsync(name, [this, alive = _lifetime.Token(), request,
                                         mode](std::shared_ptr<const ::Audio::AudioClip> clip) {
    if (!alive.IsAlive() || request != _request) return;  // the music moved on meanwhile
    OnClipLoaded(std::move(clip), mode);
  });
}

void MusicManager::OnClipLoaded(std::shared_ptr<const ::Audio::AudioClip> clip, EMode mode) {
  if (!clip) return;
  // Played once rather than looped, even for the menu: the end of the track is what lets Tick
  // restart the music and draw another gameplay track.
  _currentPlayable = _audioManager.Play(std::move(clip), EPlayMode::Single, 0, true, EMixer::Music, false);
  PlayableAudio* track = _currentPlayable.Get();
  if (!track) return;
  track->FadeFromTo(0.0f, mode == EMode::Comics ? ComicsVolume : 1.0f, TrackFadeSeconds, 0.0f);
  if (mode == EMode::Menu || mode == EMode::Comics) track->SetRandomPosition();
}

void MusicManager::Tick() {
  PlayableAudio* track = _currentPlayable.Get();
  // With no track held, as during a load or after the victory track, nothing happens here, so the
  // music is not requested again every frame.
  if (track && !track->IsPlaying()) UpdateMusicState();
}

}  // namespace Game::Managers::AudioManager
