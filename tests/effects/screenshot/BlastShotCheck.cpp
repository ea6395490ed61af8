// blast_shot_check SHOT.png fire|smoke: checks a screenshot of the blast yard for what a player
// must see of the explosion: the fireball's orange glow early on, its grey smoke later. Neither
// colour is anywhere in the yard, its truck, their shadows or the sky without the blast.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <cstdlib>
#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[2], "fire") != 0 && std::strcmp(argv[2], "smoke") != 0)) {
    std::cerr << "usage: blast_shot_check SHOT.png fire|smoke\n";
    return 2;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* rgb = stbi_load(argv[1], &w, &h, &n, 3);
  if (!rgb) {
    std::cerr << "blast_shot_check: cannot read " << argv[1] << '\n';
    return 2;
  }
  const bool fire = std::strcmp(argv[2], "fire") == 0;
  long found = 0;
  for (long i = 0; i < long(w) * h; ++i) {
    const int r = rgb[i * 3], g = rgb[i * 3 + 1], b = rgb[i * 3 + 2];
    if (fire ? (r > 230 && g > 90 && g < 215 && b < 120) : (r >= 60 && r < 130 && std::abs(r - g) < 10 && std::abs(r - b) < 12)) ++found;
  }
  stbi_image_free(rgb);
  const long wanted = long(w) * h / 200;  // half a percent of the screen, a few thousand pixels at 720p
  std::cout << (found >= wanted ? "ok    " : "FAIL  ") << argv[2] << ": " << found << " pixels, at least " << wanted << '\n';
  return found >= wanted ? 0 : 1;
}
