// sr_icons OUTDIR: writes every icon and sprite of the game as OUTDIR/<name>.png.
#include <iostream>

#include "tools/icons/Icons.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sr_icons OUTDIR\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  int failed = 0;
  for (const icons::Icon& icon : icons::allIcons()) {
    icons::Canvas canvas(icon.size);
    icon.draw(canvas);
    if (!canvas.writePng(out / (icon.name + ".png"))) {
      std::cerr << "sr_icons: cannot write " << (out / (icon.name + ".png")).string() << '\n';
      ++failed;
    }
  }
  std::cout << "sr_icons: " << icons::allIcons().size() - std::size_t(failed) << " pictures in " << out.string() << '\n';
  return failed ? 1 : 0;
}
