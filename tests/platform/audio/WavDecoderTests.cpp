/*
 * Feeds DecodeWav files built in memory and checks the clip, or the reason it gives for having
 * none. Well-formed input covers the sample formats and an extra chunk; damaged input is made by
 * overwriting header fields of a good file at their byte offsets. A refusal is a null clip plus an
 * error text that names the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavDecoder.h"
#include "tests/platform/audio/WavBytes.h"

using Audio::DecodeWav;

namespace {

struct FormatCase {
  int Tag;
  int Bits;
  double Tolerance;
};

}  // namespace

TEST(WavDecoder, EverySupportedSampleFormatDecodesToTheSameValues) {
  // These values are exact in a float, so the tolerances need to cover just the rounding of each
  // format. One 8-bit step is about 0.008, hence 1/100 there. Six samples in two channels make 3
  // frames.
  const std::vector<double> samples = {0.0, 0.5, -0.5, 0.25, -1.0, 0.75};
  for (FormatCase c : {FormatCase{1, 8, 1.0 / 100}, FormatCase{1, 16, 1e-4}, FormatCase{1, 24, 1e-6},
                       FormatCase{1, 32, 1e-8}, FormatCase{3, 32, 1e-7}, FormatCase{3, 64, 1e-7}}) {
    SCOPED_TRACE("tag " + std::to_string(c.Tag) + ", " + std::to_string(c.Bits) + " bits");
    std::string error;
    auto clip = DecodeWav(WavBytes::Make(samples, 2, 22050, c.Bits, c.Tag), "Other/ButtonClick", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Name(), "Other/ButtonClick");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->FrameCount(), 3);
    ASSERT_EQ(clip->Samples().size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(clip->Samples()[i], samples[i], c.Tolerance) << i;
  }
}

TEST(WavDecoder, LengthIsFramesOverRateAndChunksBeforeTheDataAreSkippedWithTheirPadding) {
  auto bytes = WavBytes::Constant(0.5, 0.5, 8000);
  // Insert an odd-sized "LIST" chunk (padded to even) between "fmt " and "data".
  std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Offset 36 is where "data" begins: 12 bytes of RIFF header, 8 of chunk header and 16 of format.
  // The chunk claims 3 bytes but occupies 4; a decoder that ignored the padding would look for the
  // next tag one byte early.
  bytes.insert(bytes.begin() + 36, list.begin(), list.end());
  std::string error;
  auto clip = DecodeWav(bytes, "music", error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
  EXPECT_EQ(clip->FrameCount(), 4000);
}

TEST(WavDecoder, BrokenOrHostileFilesAreRefusedWithAReason) {
  const auto good = WavBytes::Make({0.1, 0.2, 0.3, 0.4}, 1, 8000, 16);
  // Returns a copy of the good file with the bytes from `at` overwritten. The length doesn't
  // change, so a patch has to fit inside the file.
  auto with = [&](size_t at, std::vector<uint8_t> patch) {
    auto b = good;
    std::copy(patch.begin(), patch.end(), b.begin() + static_cast<long>(at));
    return b;
  };
  struct Case {
    const char* What;
    std::vector<uint8_t> Bytes;
    const char* Reason;
  };
  // Offsets in the format chunk: 16 its size, 20 the format tag, 22 channels, 24 sample rate, 32
  // block size, 34 bits. A mono 16-bit file needs a block size of 2, so 7 contradicts the other
  // fields.
  const std::vector<Case> cases = {
      {"empty", {}, "no RIFF/WAVE header"},
      {"not RIFF", with(0, {'R', 'I', 'F', 'X'}), "no RIFF/WAVE header"},
      {"format chunk larger than the file", with(16, {0xFF, 0xFF, 0xFF, 0x7F}), "broken format chunk"},
      {"compressed", with(20, {2, 0}), "compressed data"},
      {"no channels", with(22, {0, 0}), "0 channels"},
      {"twelve bits", with(34, {12, 0}), "12-bit samples"},
      {"block size that does not fit", with(32, {7, 0}), "block size 7"},
      {"zero sample rate", with(24, {0, 0, 0, 0}), "sample rate 0"},
      {"no data chunk", std::vector<uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(DecodeWav(c.Bytes, "x.wav", error), nullptr) << c.What;
    EXPECT_NE(error.find(c.Reason), std::string::npos) << c.What << ": " << error;
    EXPECT_NE(error.find("\"x.wav\""), std::string::npos) << c.What << ": " << error;
  }
}

TEST(WavDecoder, ADataChunkThatClaimsMoreThanIsThereKeepsTheWholeFrames) {
  auto b = WavBytes::Make({0.1, 0.2, 0.3, 0.4}, 1, 8000, 16);
  b[40] = 0xFF;  // data size 255 + ...
  b[41] = 0xFF;
  // The header now claims 65535 bytes while 7 remain: three whole 16-bit frames and one odd byte,
  // which is dropped.
  b.pop_back();  // and half a sample short
  std::string error;
  auto clip = DecodeWav(b, "streamed", error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->FrameCount(), 3);
}
