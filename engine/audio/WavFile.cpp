// The WAV (RIFF/WAVE) file format of audio clips: PCM 8 or 16 bit or IEEE float 32, mono or stereo.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// Little-endian reads that never run past the buffer.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t left() const { return bytes_.size() - at_; }
  std::size_t at() const { return at_; }
  // The caller must keep `at` within the buffer: left() subtracts unsigned values, so a position
  // past the end would wrap to a huge count and need() would accept it.
  void seek(std::size_t at) { at_ = at; }
  std::string tag(const char* what) {
    need(4, what);
    std::string t(reinterpret_cast<const char*>(bytes_.data() + at_), 4);
    at_ += 4;
    return t;
  }
  std::uint32_t u32(const char* what) {
    need(4, what);
    const std::uint8_t* p = bytes_.data() + at_;
    at_ += 4;
    // Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24 as
    // an int would reach the sign bit. Bytes 44 AC 00 00 read as 44100.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
  }
  std::uint16_t u16(const char* what) {
    need(2, what);
    const std::uint8_t* p = bytes_.data() + at_;
    at_ += 2;
    return std::uint16_t(p[0] | p[1] << 8);
  }

 private:
  void need(std::size_t n, const char* what) const {
    if (left() < n) throw std::runtime_error(std::string("truncated: the file ends inside the ") + what);
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

struct Format {
  std::uint16_t code = 0, channels = 0, bits = 0, blockAlign = 0;
  std::uint32_t rate = 0;
};

// Reads the fields in file order and throws on any format sampleAt cannot decode. It may leave
// bytes of a longer chunk unread, as fromWav finds the next chunk from the declared size and not
// from the reader's position.
Format readFormat(Reader& r, std::uint32_t size) {
  if (size < 16) throw std::runtime_error("truncated: the fmt chunk holds " + std::to_string(size) + " bytes, not 16");
  Format f;
  f.code = r.u16("fmt chunk");
  f.channels = r.u16("fmt chunk");
  f.rate = r.u32("fmt chunk");
  r.u32("fmt chunk");  // byte rate: follows from the rest
  f.blockAlign = r.u16("fmt chunk");
  f.bits = r.u16("fmt chunk");
  // An extensible header shorter than 40 bytes keeps its extensible code and is refused just
  // below.
  if (f.code == kExtensible && size >= 40) {
    r.u16("fmt chunk");  // extension size
    r.u16("fmt chunk");  // valid bits
    r.u32("fmt chunk");  // channel mask
    f.code = r.u16("fmt chunk");  // the sub-format GUID starts with the plain format code
  }
  if (f.code != kPcm && f.code != kFloat)
    throw std::runtime_error("unsupported format code " + std::to_string(f.code) + " (only PCM and IEEE float)");
  if (f.channels == 0) throw std::runtime_error("the fmt chunk gives zero channels");
  if (f.channels > 2)
    throw std::runtime_error("unsupported: " + std::to_string(f.channels) + " channels (only mono and stereo)");
  if (f.rate == 0) throw std::runtime_error("the fmt chunk gives a sample rate of zero");
  const bool supported = (f.code == kPcm && (f.bits == 8 || f.bits == 16)) || (f.code == kFloat && f.bits == 32);
  if (!supported)
    throw std::runtime_error("unsupported: " + std::to_string(f.bits) + "-bit " + (f.code == kPcm ? "PCM" : "float") +
                             " (PCM 8 or 16 bit, float 32 bit)");
  // For 16-bit stereo this expects 2 * 16 / 8 = 4. Since channels and bits are already known to be
  // nonzero, passing also means blockAlign is nonzero, which the division in fromWav relies on.
  if (f.blockAlign != f.channels * f.bits / 8)
    throw std::runtime_error("the block size " + std::to_string(f.blockAlign) + " does not match " +
                             std::to_string(f.channels) + " channel(s) of " + std::to_string(f.bits) + " bits");
  return f;
}

// Switching on the bit count alone is enough, because readFormat lets 32 bits through only for
// float, and 8 or 16 only for PCM.
std::int16_t sampleAt(const Format& f, const std::uint8_t* p) {
  switch (f.bits) {
    // Moves the midpoint to zero and scales up: 0 gives -32768, 128 gives 0 and 255 gives 32512.
    case 8: return std::int16_t((int(p[0]) - 128) * 256);  // 8-bit WAV is unsigned
    case 16: return std::int16_t(p[0] | p[1] << 8);
    default: {
      const std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                              std::uint32_t(p[3]) << 24;
      float v;
      static_assert(sizeof v == sizeof u);
      std::memcpy(&v, &u, sizeof v);
      // std::clamp would pass a NaN on to lround, which has no defined value for it. Infinities
      // become silence too, not full scale.
      if (!std::isfinite(v)) v = 0;
      // The scale is symmetric: -1 gives -32767, 1 gives 32767, and 0.5 gives 16383.5, rounded to
      // 16384.
      return std::int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
    }
  }
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, std::uint16_t(v));
  put16(out, std::uint16_t(v >> 16));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

}  // namespace

// Walks the chunks until a data chunk, which is decoded and returned at once, so anything after it
// is ignored. Chunks with other ids are skipped, a repeated fmt chunk replaces the earlier one,
// and every failure leaves as a std::runtime_error.
std::shared_ptr<AudioClip> AudioClip::fromWav(std::span<const std::uint8_t> bytes, const std::string& name) {
  Reader r(bytes);
  if (r.tag("RIFF header") != "RIFF") throw std::runtime_error("not a RIFF file");
  r.u32("RIFF header");  // the declared size is often wrong; the chunks tell
  if (r.tag("RIFF header") != "WAVE") throw std::runtime_error("a RIFF file but not WAVE");
  std::optional<Format> format;
  for (;;) {
    // Only a file that stops exactly on a chunk boundary gets here; one to seven stray bytes fail
    // as a truncated chunk header instead.
    if (r.left() == 0) throw std::runtime_error(format ? "no data chunk" : "no fmt chunk");
    const std::string id = r.tag("chunk header");
    const std::uint32_t size = r.u32("chunk header");
    const std::size_t body = r.at();
    // Once this holds, the whole body lies inside the buffer, which the direct reads of the data
    // chunk depend on.
    if (size > r.left())
      throw std::runtime_error("the " + id + " chunk of " + std::to_string(size) + " bytes runs past the end of the file");
    if (id == "fmt ") {
      format = readFormat(r, size);
    } else if (id == "data") {
      if (!format) throw std::runtime_error("the data chunk comes before the fmt chunk");
      // With 4-byte frames, a 10-byte chunk gives 2 frames and its last 2 bytes are ignored.
      const std::size_t frames = size / format->blockAlign;  // a torn last frame is dropped
      const std::size_t width = format->bits / 8;
      std::vector<std::int16_t> samples(frames * format->channels);
      // These reads bypass the Reader's checks. They stay in range because samples.size() * width
      // equals frames * blockAlign, which is at most size. Stereo samples stay interleaved.
      for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = sampleAt(*format, bytes.data() + body + i * width);
      std::shared_ptr<AudioClip> clip(new AudioClip(format->channels, int(format->rate), std::move(samples)));
      clip->path = name;
      return clip;
    }
    // A 5-byte body at offset 100 puts the next header at 106. The clamp below accepts a last
    // chunk whose padding byte is absent.
    const std::size_t next = body + size + (size & 1u);  // chunks are padded to an even size
    r.seek(std::min(next, bytes.size()));
  }
}

std::vector<std::uint8_t> AudioClip::toWav() const {
  const auto dataBytes = std::uint32_t(samples_.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // Counts all that follows this field: 4 bytes of WAVE, 24 of fmt chunk and 8 of data header make
  // 36, plus the samples. The 8 bytes up to here bring the header to 44.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, kPcm);
  put16(out, std::uint16_t(channels_));
  put32(out, std::uint32_t(rate_));
  // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
  put32(out, std::uint32_t(rate_ * channels_ * 2));
  put16(out, std::uint16_t(channels_ * 2));
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (std::int16_t s : samples_) put16(out, std::uint16_t(s));
  return out;
}

}  // namespace engine
