#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Audio {

class AudioClip;

// Decodes a RIFF/WAVE file: integer PCM of 8, 16, 24 or 32 bits and float of 32 or 64 bits (plain or
// extensible format), 1 to 8 channels. Files come from downloads too, so every size is checked
// against the bytes present. Returns null with `error` set when the file is not one of those.
std::shared_ptr<const AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string name, std::string& error);

}  // namespace Audio
