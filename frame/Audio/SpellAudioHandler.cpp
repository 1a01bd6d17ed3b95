/*
 * Turns spell signals into one-shot sounds on the sound mixer. The constructor requests the clips,
 * which arrive through callbacks and fill a map, and then subscribes to the two signals. A started
 * spell is mapped to its click by ClipOf, while a ready spell uses the same chime whatever its
 * type. Both end in Play, which looks the clip up in the map. Dispose cuts off the signals as well
 * as the pending loads.
 */
#include "frame/Audio/SpellAudioHandler.h"

#include <stdexcept>

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "kernel/SpellManager/Signals/SpellReadySignal.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "platform/audio/AudioClip.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::AudioManager {

using SpellManager::ESpellType;
using SpellManager::Signals::SpellReadySignal;
using SpellManager::Signals::SpellStartedSignal;

// The names are also the asset names under "Spells/", so changing one changes which clip is
// loaded.
std::string ToString(ESpellAudioClips clip) {
  switch (clip) {
    case ESpellAudioClips::AccelerationClick: return "AccelerationClick";
    case ESpellAudioClips::AdditionalResourcesClick: return "AdditionalResourcesClick";
    case ESpellAudioClips::AdditionalWorkerClick: return "AdditionalWorkerClick";
    case ESpellAudioClips::BonusResourcesClick: return "BonusResourcesClick";
    case ESpellAudioClips::SpellReady: return "SpellReady";
  }
  // Reached by a value without a case above. The constructor calls this for each index below
  // ESpellAudioClipsCount, so a new clip needs its case here or construction throws.
  throw std::invalid_argument("no spell clip " + std::to_string(static_cast<int32_t>(clip)));
}

SpellAudioHandler::SpellAudioHandler(IAudioLoader& audioLoader, AudioManager& audioManager, DI::SignalBus& signalBus)
    : _audioManager(audioManager) {
  // Each callback holds its own copy of the token and checks it before touching the handler,
  // because a load can finish after Dispose.
  Engine::LifetimeToken alive = _lifetime.Token();
  for (int32_t i = 0; i < ESpellAudioClipsCount; ++i) {
    auto value = static_cast<ESpellAudioClips>(i);
    audioLoader.LoadAudioClipAsync("Spells/" + ToString(value),
                                   [this, alive, value](std::shared_ptr<const ::Audio::AudioClip> clip) {
                                     if (alive.IsAlive()) _clips[value] = std::move(clip);
                                   });
  }
  _startedSubscription = signalBus.Subscribe<SpellStartedSignal>([this](const SpellStartedSignal& s) {
    // A type without a click gives nullopt and stays silent.
    if (auto clip = ClipOf(s.SpellType)) Play(*clip);
  });
  _readySubscription =
      signalBus.Subscribe<SpellReadySignal>([this](const SpellReadySignal&) { Play(ESpellAudioClips::SpellReady); });
}

SpellAudioHandler::~SpellAudioHandler() = default;

void SpellAudioHandler::Dispose() {
  _startedSubscription.Unsubscribe();
  _readySubscription.Unsubscribe();
  // From here on, clips that arrive late are dropped instead of being stored.
  _lifetime.Expire();
}

std::optional<ESpellAudioClips> SpellAudioHandler::ClipOf(ESpellType spellType) {
  switch (spellType) {
    case ESpellType::Acceleration: return ESpellAudioClips::AccelerationClick;
    case ESpellType::AdditionalResources: return ESpellAudioClips::AdditionalResourcesClick;
    case ESpellType::AdditionalWorker: return ESpellAudioClips::AdditionalWorkerClick;
    case ESpellType::BonusResources: return ESpellAudioClips::BonusResourcesClick;
  }
  // A number cast to ESpellType that matches no case ends up here.
  return std::nullopt;
}

void SpellAudioHandler::Play(ESpellAudioClips clip) {
  auto it = _clips.find(clip);
  // Covers both a clip that has not arrived and a load that delivered null.
  if (it == _clips.end() || !it->second) return;
  _audioManager.Play(it->second, EPlayMode::Single, 0, false, EMixer::Sound, true);
}

}  // namespace Game::Managers::AudioManager
