#pragma once
#include <cstdint>
#include <string>

namespace Game::Managers::AudioManager {

// SpellAudioHandler::ESpellAudioClips: each value names the clip "Spells/" followed by its name.
enum class ESpellAudioClips : int32_t {
  AccelerationClick = 0,
  AdditionalResourcesClick = 1,
  AdditionalWorkerClick = 2,
  BonusResourcesClick = 3,
  SpellReady = 4,
};

constexpr int32_t ESpellAudioClipsCount = 5;

// The value's name ("SpellReady"); throws for a value outside the enumeration.
std::string ToString(ESpellAudioClips clip);

}  // namespace Game::Managers::AudioManager
