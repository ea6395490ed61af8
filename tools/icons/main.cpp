// sr_icons OUTDIR: writes every icon and sprite of the game as OUTDIR/<name>.png.
// sr_icons --app-icon SIZE FILE: the program's icon alone at SIZE pixels, for the desktop.
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/icons/Icons.h"

namespace {

// The drawings are in units of the picture, so any size draws sharp.
int appIcon(int size, const std::filesystem::path& file) {
  for (const icons::Icon& icon : icons::allIcons()) {
    if (icon.name != "app_icon") continue;
    icons::Canvas canvas(size);
    icon.draw(canvas);
    if (canvas.writePng(file)) return 0;
    std::cerr << "sr_icons: cannot write " << file.string() << '\n';
    return 1;
  }
  std::cerr << "sr_icons: no app_icon\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--app-icon") {
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
      std::cerr << "sr_icons: the icon's size must be 16 to 1024 pixels\n";
      return 2;
    }
    return appIcon(size, argv[3]);
  }
  if (argc != 2) {
    std::cerr << "usage: sr_icons OUTDIR | sr_icons --app-icon SIZE FILE\n";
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
