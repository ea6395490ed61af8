/*
 * Writes a play to a binary file and reads it back bit for bit. The file is a 20-byte header
 * followed by a body whose last four bytes are a checksum of the rest. load() checks the magic,
 * version, length and checksum in that order before it reads a single field. The fields carry no
 * names or tags, so save() and load() must handle them in the same order and widths, and a change
 * to either needs the other changed and a new version number.
 */
#include "tools/autopilot/PlayRecord.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace tools {
namespace {

// The closing line-end pair is spoilt by a copy that converts line ends, so such a file fails at
// the first check.
constexpr char kMagic[8] = {'S', 'R', 'P', 'L', 'A', 'Y', '\r', '\n'};
constexpr std::size_t kHeaderSize = 8 + 4 + 8;  // magic, version, body length

// Bitwise CRC-32, lowest bit first. Subtracting the low bit from zero gives a mask of all ones or
// all zeros, so the polynomial is mixed in only when that bit was set. The text "123456789" gives
// 0xCBF43926.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

class Writer {
 public:
  template <class T> void put(T v) {
    std::uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));  // little-endian machines only, as the game's platforms are
    bytes.insert(bytes.end(), b, b + sizeof(T));
  }
  void text(const std::string& s) {
    // The length takes two bytes, so a text must stay within 65535 bytes.
    put(std::uint16_t(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  std::vector<std::uint8_t> bytes;
};

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t n, const std::string& file) : p_(data), end_(data + n), file_(file) {}
  template <class T> T get() {
    need(sizeof(T));
    T v;
    // Copied rather than cast, because fields follow each other without padding and may lie
    // unaligned.
    std::memcpy(&v, p_, sizeof(T));
    p_ += sizeof(T);
    return v;
  }
  std::string text() {
    const std::size_t n = get<std::uint16_t>();
    need(n);
    std::string s(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return s;
  }
  bool atEnd() const { return p_ == end_; }

 private:
  void need(std::size_t n) {
    // Compares with what is left instead of moving the pointer first, so a huge count can't carry
    // it past the end.
    if (std::size_t(end_ - p_) < n) throw RecordError(file_ + ": corrupt play record (its contents do not add up)");
  }
  const std::uint8_t* p_;
  const std::uint8_t* end_;
  std::string file_;
};

void putInput(Writer& w, const game::DriveInput& in) {
  w.put(in.throttle);
  w.put(in.brake);
  w.put(in.steer);
  w.put(std::uint8_t(in.handbrake ? 1 : 0));
}

// Compares the floats' bits, not their values: 0 and -0 count as different, and a NaN equals
// itself, so a repeat restores exactly what was recorded.
bool same(const game::DriveInput& a, const game::DriveInput& b) {
  return std::memcmp(&a.throttle, &b.throttle, 4) == 0 && std::memcmp(&a.brake, &b.brake, 4) == 0 &&
         std::memcmp(&a.steer, &b.steer, 4) == 0 && a.handbrake == b.handbrake;
}

}  // namespace

void PlayRecord::save(const std::filesystem::path& file) const {
  Writer body;
  body.put(seed);
  body.put(std::int32_t(level));
  body.put(std::int32_t(truck));
  body.put(std::uint32_t(frames.size()));
  // Carried across frames, not reset in each. load() must start from the same default input, or a
  // first step marked as a repeat would come back different.
  game::DriveInput last;
  for (const RecordedFrame& f : frames) {
    body.put(f.dt);
    // Counts of presses take one byte and the count of steps two, so a frame may hold at most 255
    // presses in each list and 65535 steps.
    body.put(std::uint8_t(f.pressedBefore.size()));
    for (const std::string& p : f.pressedBefore) body.text(p);
    body.put(std::uint8_t(f.pressedDuring.size()));
    for (const std::string& p : f.pressedDuring) body.text(p);
    body.put(std::uint16_t(f.steps.size()));
    for (const game::DriveInput& in : f.steps) {
      const bool repeat = same(in, last);  // most steps hold what the last one did
      // A repeated step costs this one byte; a changed one costs 14, with three floats and the
      // handbrake after it.
      body.put(std::uint8_t(repeat ? 1 : 0));
      if (!repeat) putInput(body, in);
      last = in;
    }
  }
  body.put(std::int32_t(reason));
  for (float v : position) body.put(v);
  for (float v : rotation) body.put(v);
  body.put(std::int32_t(timeLeft));
  // The sum is worked out before put() appends it, so it covers everything ahead of itself. The
  // body length in the header does include these four bytes.
  body.put(crc32(body.bytes.data(), body.bytes.size()));

  Writer head;
  for (char c : kMagic) head.put(c);
  head.put(kVersion);
  head.put(std::uint64_t(body.bytes.size()));
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(head.bytes.data()), std::streamsize(head.bytes.size()));
  out.write(reinterpret_cast<const char*>(body.bytes.data()), std::streamsize(body.bytes.size()));
  // A failed open makes the writes fail too, so this also catches a file that could not be opened.
  if (!out) throw RecordError(file.string() + ": cannot write the play record");
}

PlayRecord PlayRecord::load(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RecordError(name + ": no such play record (cannot open it)");
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 8) != 0)
    throw RecordError(name + ": not a Supply Run play record");
  if (bytes.size() < kHeaderSize) throw RecordError(name + ": truncated play record (its header is cut short)");
  Reader head(bytes.data() + 8, kHeaderSize - 8, name);
  const auto version = head.get<std::uint32_t>();
  if (version != kVersion)
    throw RecordError(name + ": a play record of version " + std::to_string(version) + "; this game reads version " +
                      std::to_string(kVersion));
  const auto length = head.get<std::uint64_t>();
  // The header size is taken from the file's size, already known to be large enough, rather than
  // added to the stored length, which could overflow.
  if (bytes.size() - kHeaderSize < length)
    throw RecordError(name + ": truncated play record (" + std::to_string(bytes.size() - kHeaderSize) + " of " +
                      std::to_string(length) + " bytes)");
  // From here the length matches the file exactly and has room for the checksum, so length - 4
  // can't wrap below zero.
  if (bytes.size() - kHeaderSize > length || length < 4)
    throw RecordError(name + ": corrupt play record (its length is wrong)");
  const std::uint8_t* body = bytes.data() + kHeaderSize;
  std::uint32_t stored;
  std::memcpy(&stored, body + length - 4, 4);
  if (crc32(body, std::size_t(length - 4)) != stored) throw RecordError(name + ": corrupt play record (checksum mismatch)");

  // The reader ends before the checksum, which lets atEnd() tell whether the fields used up the
  // whole body.
  Reader r(body, std::size_t(length - 4), name);
  PlayRecord rec;
  rec.seed = r.get<std::uint64_t>();
  rec.level = r.get<std::int32_t>();
  rec.truck = r.get<std::int32_t>();
  const auto frameCount = r.get<std::uint32_t>();
  game::DriveInput last;
  // A frame count larger than the data makes a read throw, so the loop can't run on past the body.
  for (std::uint32_t i = 0; i < frameCount; ++i) {
    RecordedFrame f;
    f.dt = r.get<float>();
    for (int n = r.get<std::uint8_t>(); n > 0; --n) f.pressedBefore.push_back(r.text());
    for (int n = r.get<std::uint8_t>(); n > 0; --n) f.pressedDuring.push_back(r.text());
    for (int n = r.get<std::uint16_t>(); n > 0; --n) {
      // Zero means new values follow; otherwise the last input stands and is added again.
      if (r.get<std::uint8_t>() == 0) {
        last.throttle = r.get<float>();
        last.brake = r.get<float>();
        last.steer = r.get<float>();
        last.handbrake = r.get<std::uint8_t>() != 0;
      }
      f.steps.push_back(last);
    }
    rec.frames.push_back(std::move(f));
  }
  rec.reason = r.get<std::int32_t>();
  for (float& v : rec.position) v = r.get<float>();
  for (float& v : rec.rotation) v = r.get<float>();
  rec.timeLeft = r.get<std::int32_t>();
  if (!r.atEnd()) throw RecordError(name + ": corrupt play record (bytes left over)");
  return rec;
}

}  // namespace tools
