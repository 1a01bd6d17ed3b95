/*
 * Decodes a WAV file held in memory into a clip of float samples. DecodeWav walks the chunks to
 * find the format and the data, checks the format, and only then converts each sample with
 * ReadSample. A failure returns null and puts the reason in error; success clears error.
 */
#include "platform/audio/WavDecoder.h"

#include <cstring>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Audio {

namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;
constexpr int MaxChannels = 8;
constexpr uint32_t MaxSampleRate = 384000;
// A clip bigger than this is a broken or hostile file, not a game sound.
constexpr size_t MaxDataBytes = size_t(256) << 20;

// Builds the value byte by byte, so neither the host's byte order nor the pointer's alignment
// matters.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

struct Format {
  uint16_t Tag = 0;
  int Channels = 0;
  uint32_t SampleRate = 0;
  int BitsPerSample = 0;
  int BlockAlign = 0;
};

// Expects a format that passed DecodeWav's checks: any float that is not 32-bit is read as 64-bit,
// and any other PCM width as 32-bit. PCM is scaled to -1 up to just under 1, while float samples
// are passed on unclamped.
float ReadSample(const uint8_t* p, const Format& f) {
  if (f.Tag == FormatFloat) {
    if (f.BitsPerSample == 32) {
      float v;
      uint32_t bits = U32(p);
      std::memcpy(&v, &bits, sizeof v);
      return v;
    }
    uint64_t bits = uint64_t(U32(p)) | (uint64_t(U32(p + 4)) << 32);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return static_cast<float>(v);
  }
  switch (f.BitsPerSample) {
    // 0 becomes -1, 128 becomes 0 and 255 becomes about 0.992.
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;  // 8-bit WAV is unsigned
    case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
    case 24: {
      // The three bytes go to the top of the word, so the shift back down extends the sign: FF FF
      // FF gives -1, not 16777215.
      int32_t v = static_cast<int32_t>(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
      return static_cast<float>(v / 8388608.0);
    }
    default: return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
  }
}

}  // namespace

std::shared_ptr<const AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string name, std::string& error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<const AudioClip> {
    error = "\"" + name + "\" is not a supported WAV file: " + why;
    return nullptr;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail("no RIFF/WAVE header");

  Format format;
  bool hasFormat = false;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t at = 12;
  // Runs only while a full 8-byte chunk header is left, so its id and size can be read.
  while (at + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + at;
    uint32_t size = U32(chunk + 4);
    size_t available = bytes.size() - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below span 16 bytes, which must lie inside both the chunk and the file.
      if (size < 16 || size > available) return fail("broken format chunk");
      format.Tag = U16(chunk + 8);
      format.Channels = U16(chunk + 10);
      format.SampleRate = U32(chunk + 12);
      format.BlockAlign = U16(chunk + 20);
      format.BitsPerSample = U16(chunk + 22);
      if (format.Tag == FormatExtensible) {
        // The sub-format starts 24 bytes into the chunk body, so the shorter layout does not reach
        // it.
        if (size < 40) return fail("broken extensible format chunk");
        format.Tag = U16(chunk + 8 + 24);  // the first two bytes of the sub-format GUID
      }
      hasFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Some writers leave the size open when streaming; take what is there.
      dataSize = size > available ? available : size;
      data = chunk + 8;
      // The walk ends at the samples, so a format chunk has to come before them.
      break;
    }
    // A 5-byte chunk moves on by 8 + 5 + 1 = 14 bytes. A size that runs past the end of the file
    // simply ends the loop.
    at += 8 + size_t(size) + (size & 1);  // chunks are padded to even sizes
  }
  if (!hasFormat) return fail("no format chunk");
  if (!data) return fail("no data chunk");
  if (format.Tag != FormatPcm && format.Tag != FormatFloat) return fail("compressed data (format " + std::to_string(format.Tag) + ")");
  if (format.Channels < 1 || format.Channels > MaxChannels) return fail(std::to_string(format.Channels) + " channels");
  if (format.SampleRate < 1 || format.SampleRate > MaxSampleRate)
    return fail("sample rate " + std::to_string(format.SampleRate));
  bool bitsOk = format.Tag == FormatFloat ? (format.BitsPerSample == 32 || format.BitsPerSample == 64)
                                          : (format.BitsPerSample == 8 || format.BitsPerSample == 16 ||
                                             format.BitsPerSample == 24 || format.BitsPerSample == 32);
  if (!bitsOk) return fail(std::to_string(format.BitsPerSample) + "-bit samples");
  const int bytesPerSample = format.BitsPerSample / 8;
  const int frameBytes = bytesPerSample * format.Channels;
  // Samples must be tightly packed: 16-bit stereo needs a block of 4 bytes. The checks above also
  // make frameBytes at least 1, so the division below cannot be by zero.
  if (format.BlockAlign != frameBytes) return fail("block size " + std::to_string(format.BlockAlign));
  if (dataSize > MaxDataBytes) return fail("more than 256 MB of samples");

  // Rounds down, dropping a partial last frame: 10 bytes of 16-bit stereo give 2 frames, and the
  // last 2 bytes are ignored.
  const size_t frames = dataSize / frameBytes;
  std::vector<float> samples(frames * format.Channels);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = ReadSample(data + i * bytesPerSample, format);
  error.clear();
  return std::make_shared<const AudioClip>(std::move(name), static_cast<int>(format.SampleRate), format.Channels,
                                           std::move(samples));
}

}  // namespace Audio
