// sr_synth OUTDIR: synthesises the game's sound clips as 16-bit mono WAV files into OUTDIR.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/synth/AnimalSounds.h"
#include "tools/synth/HazardSounds.h"
#include "tools/synth/Sounds.h"

// Exits with 2 for a wrong argument count and 1 at the first failed write, leaving clips already
// written in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sr_synth OUTDIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  // The error_code overload reports failure without throwing; ec is not read, so an unusable
  // directory shows up when the first file is written.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::vector<synth::Sound> all = synth::sounds();
  all.insert(all.end(), synth::hazardSounds().begin(), synth::hazardSounds().end());
  all.insert(all.end(), synth::animalSounds().begin(), synth::animalSounds().end());
  for (const synth::Sound& sound : all) {
    const auto clip = sound.make();
    const auto bytes = clip->toWav();
    std::ofstream out(dir / sound.file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Catches a failed open too, since writing to an unopened stream leaves it in a failed state.
    if (!out) {
      std::cerr << "sr_synth: cannot write " << (dir / sound.file).string() << '\n';
      return 1;
    }
    std::cout << sound.file << "  " << clip->length() << " s\n";
  }
  return 0;
}
