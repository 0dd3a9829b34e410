// curbside_icons: paints the game's icon at each size the desktop uses and writes them as PNG into an
// icon theme folder, as the build installs it:
//   curbside_icons OUT_DIR ICON_NAME SIZE...   writes OUT_DIR/hicolor/SxS/apps/ICON_NAME.png
// Exits 1 with a message when a size is not a number from 8 to 1024 or a file cannot be written.

#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "content/ui/AppIcon.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUT_DIR ICON_NAME SIZE...\n", argv[0]);
    return 1;
  }
  const std::filesystem::path out = argv[1];
  const std::string name = argv[2];
  for (int i = 3; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    if (end == argv[i] || *end != '\0' || size < 8 || size > 1024) {
      std::fprintf(stderr, "%s: a size is a number of pixels from 8 to 1024, not '%s'\n", argv[0], argv[i]);
      return 1;
    }
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = out / "hicolor" / folder / "apps";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const std::filesystem::path file = dir / (name + ".png");
    const auto icon = content::ui::AppIcon(static_cast<int>(size));
    if (error || stbi_write_png(file.c_str(), icon->width, icon->height, 4, icon->rgba.data(), icon->width * 4) == 0) {
      std::fprintf(stderr, "%s: cannot write %s%s%s\n", argv[0], file.c_str(), error ? ": " : "",
                   error ? error.message().c_str() : "");
      return 1;
    }
  }
  return 0;
}
