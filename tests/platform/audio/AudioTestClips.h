#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

// Clips made in code: `seconds` long at `rate`, mono, every sample `value`.
inline std::shared_ptr<const Audio::AudioClip> MakeClip(std::string name, double seconds, int rate = 1000,
                                                        float value = 0.5f, int channels = 1) {
  auto frames = static_cast<size_t>(seconds * rate + 0.5);
  return std::make_shared<const Audio::AudioClip>(std::move(name), rate, channels,
                                                  std::vector<float>(frames * channels, value));
}
