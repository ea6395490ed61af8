/*
 * Checks how WAV bytes become an AudioClip: which formats are decoded to 16-bit samples, and which
 * files are refused and with what words. The Wav helper writes a small valid file by default, and
 * each test changes the few parts it is about before calling bytes(). Most tests hand those bytes
 * straight to fromWav; the two about files write them to the build directory and go through load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "AudioFixture.h"

using engine::AudioClip;

namespace {

// The parts of a WAV file, each one a test can spoil.
struct Wav {
  std::string riff = "RIFF", wave = "WAVE";
  // In a WAV header code 1 is integer PCM and 3 is float.
  std::uint16_t code = 1, channels = 1, bits = 16;
  std::uint32_t rate = 22050;
  // Eight zero bytes are four silent samples in the default 16-bit mono.
  std::vector<std::uint8_t> data = std::vector<std::uint8_t>(8, 0);
  // Any negative value means the true size is written.
  std::int64_t claimedData = -1;  // the data chunk's size field, when it lies
  bool withFmt = true, withData = true, dataFirst = false, oddChunkBefore = false;
  std::size_t keep = SIZE_MAX;  // bytes of the file kept, to truncate it

  // Nothing is checked for sense here, so contradictory headers can be built on purpose.
  std::vector<std::uint8_t> bytes() const {
    std::vector<std::uint8_t> out;
    // WAV numbers are little-endian: the low byte goes first, and 0x1234 is stored as 34 12.
    auto u16 = [&](unsigned v) { out.push_back(std::uint8_t(v)), out.push_back(std::uint8_t(v >> 8)); };
    auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    // Copies exactly four characters, so a replacement tag must have at least four.
    auto tag = [&](const std::string& t) { out.insert(out.end(), t.begin(), t.begin() + 4); };
    auto fmt = [&] {
      tag("fmt "), u32(16), u16(code), u16(channels), u32(rate);
      // Bytes per second, then bytes per frame: 22050 Hz, one channel and 16 bits give 44100 and
      // 2.
      u32(rate * channels * bits / 8), u16(channels * bits / 8), u16(bits);
    };
    auto dataChunk = [&] {
      tag("data"), u32(claimedData >= 0 ? std::uint32_t(claimedData) : std::uint32_t(data.size()));
      out.insert(out.end(), data.begin(), data.end());
    };
    // The RIFF size stays 0 in every file built here, so the tests that load one also show that
    // the loader does not go by it.
    tag(riff), u32(0), tag(wave);
    // The size says 3 while 4 bytes follow. A reader that skipped only 3 would land on the padding
    // and misread the next tag.
    if (oddChunkBefore) tag("LIST"), u32(3), out.insert(out.end(), {'a', 'b', 'c', 0});  // padded to even
    if (dataFirst && withData) dataChunk();
    if (withFmt) fmt();
    if (!dataFirst && withData) dataChunk();
    // Only ever shortens. Keeping 10 bytes cuts into "WAVE"; keeping 16 leaves "fmt " without its
    // size.
    if (keep < out.size()) out.resize(keep);
    return out;
  }
};

std::vector<std::uint8_t> le16(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  // The cast to unsigned comes before the shift so that negative values split into their two's
  // complement bytes: -2 becomes FE FF.
  for (int v : values) out.push_back(std::uint8_t(v)), out.push_back(std::uint8_t(unsigned(v) >> 8));
  return out;
}

std::vector<std::uint8_t> floats(std::initializer_list<float> values) {
  std::vector<std::uint8_t> out;
  for (float v : values) {
    std::uint32_t u;
    // memcpy takes the float's bits without breaking aliasing rules. 0.5 is 0x3F000000 and is
    // written as 00 00 00 3F.
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(u >> (8 * i)));
  }
  return out;
}

}  // namespace

TEST(AudioClip, LoadsAWavFileWithItsExactLength) {
  Wav wav;
  wav.data.assign(11025 * 2, 0);  // half a second of 16-bit mono at 22050 Hz
  // Bytes 2 and 3 are the second sample, read back below as samples()[1]. A loader that swapped
  // the bytes would give 0x3412.
  wav.data[2] = 0x34, wav.data[3] = 0x12;
  const auto file = std::filesystem::path(SR_BINARY_DIR) / "audio_half_second.wav";
  const auto bytes = wav.bytes();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before load opens it.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

  const auto clip = AudioClip::load(file, "audio/half.wav");
  EXPECT_EQ(clip->name(), "audio/half.wav");
  EXPECT_EQ(clip->frames(), 11025u);
  // 11025 / 22050 is exactly 0.5 in binary, so plain equality holds.
  EXPECT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->rate(), 22050);
  EXPECT_EQ(clip->samples()[1], 0x1234);
}

TEST(AudioClip, DecodesEverySampleFormatTo16Bit) {
  struct Case {
    const char* what;
    std::uint16_t code, channels, bits;
    std::vector<std::uint8_t> data;
    std::vector<std::int16_t> samples;
  };
  // Eight-bit values become (v - 128) * 256, so 255 gives 32512. Floats are scaled by 32767 and
  // rounded: 0.5 gives 16383.5 and so 16384, and -1 gives -32767, not -32768. 2 is clamped first,
  // and NaN becomes silence.
  const Case cases[] = {
      {"8-bit is unsigned around 128", 1, 1, 8, {0, 128, 255}, {-32768, 0, 32512}},
      {"16-bit stereo interleaves", 1, 2, 16, le16({-2, 3, 32767, -32768}), {-2, 3, 32767, -32768}},
      {"float is clamped to -1..1", 3, 1, 32, floats({0.5f, -1.f, 2.f, NAN}), {16384, -32767, 32767, 0}},
      {"extensible float", 0xFFFE, 1, 32, floats({0.25f}), {8192}},
  };
  for (const Case& c : cases) {
    Wav wav;
    wav.code = c.code, wav.channels = c.channels, wav.bits = c.bits, wav.data = c.data;
    auto bytes = wav.bytes();
    if (c.code == 0xFFFE) {  // grow fmt to the 40-byte extensible form, sub-format float
      const std::vector<std::uint8_t> ext = {22, 0, 32, 0, 4, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0x10, 0,
                                             0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
      // Offset 36 is the end of the plain fmt chunk: 12 bytes of RIFF header, 8 of chunk header
      // and 16 of format. The 24 bytes put in here make those 16 into 40.
      bytes.insert(bytes.begin() + 36, ext.begin(), ext.end());
      // Offset 16 is the low byte of the fmt size, right after the 12-byte header and the tag; the
      // size must grow with the chunk or the reader would look for the next tag inside it.
      bytes[16] = 40;
    }
    const auto clip = AudioClip::fromWav(bytes, "c");
    EXPECT_EQ(clip->samples(), c.samples) << c.what;
    EXPECT_EQ(clip->channels(), c.channels) << c.what;
  }
}

TEST(AudioClip, SkipsOtherChunksAndRoundTripsThroughItsOwnWav) {
  Wav wav;
  wav.oddChunkBefore = true;
  wav.data = le16({100, -100, 7});
  const auto clip = AudioClip::fromWav(wav.bytes(), "c");
  EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{100, -100, 7}));
  // Compared with the first decoding, so toWav and fromWav must agree on samples and rate.
  const auto again = AudioClip::fromWav(clip->toWav(), "c");
  EXPECT_EQ(again->samples(), clip->samples());
  EXPECT_EQ(again->rate(), clip->rate());
}

TEST(AudioClip, RefusesBadFilesWithTheReason) {
  struct Case {
    const char* what;
    Wav wav;
    const char* reason;
  };
  // Starts each case from a valid file, so the one change made is what gets it refused.
  auto with = [](auto change) {
    Wav w;
    change(w);
    return w;
  };
  // The 24-bit case also gets 9 bytes, three whole samples, so that only the depth is at fault. A
  // missing fmt chunk and a late one give the same reason, since in both the data is met before
  // its format is known.
  const Case cases[] = {
      {"not RIFF", with([](Wav& w) { w.riff = "RIFX"; }), "not a RIFF file"},
      {"RIFF but not WAVE", with([](Wav& w) { w.wave = "AVI "; }), "not WAVE"},
      {"empty", with([](Wav& w) { w.keep = 0; }), "truncated"},
      {"cut in the header", with([](Wav& w) { w.keep = 10; }), "truncated"},
      {"cut in a chunk header", with([](Wav& w) { w.keep = 16; }), "truncated"},
      {"compressed", with([](Wav& w) { w.code = 2; }), "unsupported format code 2"},
      {"24-bit", with([](Wav& w) { w.bits = 24, w.data.assign(9, 0); }), "24-bit PCM"},
      {"zero channels", with([](Wav& w) { w.channels = 0; }), "zero channels"},
      {"surround", with([](Wav& w) { w.channels = 6; }), "6 channels"},
      {"zero rate", with([](Wav& w) { w.rate = 0; }), "sample rate of zero"},
      {"data past the end", with([](Wav& w) { w.claimedData = 4000; }), "data chunk of 4000 bytes runs past the end"},
      {"no fmt", with([](Wav& w) { w.withFmt = false; }), "before the fmt chunk"},
      {"no data", with([](Wav& w) { w.withData = false; }), "no data chunk"},
      {"data before fmt", with([](Wav& w) { w.dataFirst = true; }), "before the fmt chunk"},
  };
  for (const Case& c : cases) {
    try {
      AudioClip::fromWav(c.wav.bytes(), "bad");
      // Reached only when nothing was thrown. It does not end the loop, so the remaining cases
      // still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.reason)) << c.what;
    }
  }
}

TEST(AudioClip, ALoadErrorNamesTheFile) {
  Wav wav;
  wav.riff = "OggS";
  const auto file = std::filesystem::path(SR_BINARY_DIR) / "audio_not_wav.wav";
  const auto bytes = wav.bytes();
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // The message must hold both the path on disk and the reason; the clip name "x" is not asked
  // for.
  EXPECT_THAT([&] { AudioClip::load(file, "x"); },
              ::testing::ThrowsMessage<std::runtime_error>(::testing::AllOf(
                  ::testing::HasSubstr("audio_not_wav.wav"), ::testing::HasSubstr("not a RIFF file"))));
  // A file that is not there must be told apart from one with bad content.
  EXPECT_THAT([&] { AudioClip::load(file.string() + ".missing", "x"); },
              ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr("cannot open")));
}
