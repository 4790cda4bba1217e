/*
 * Checks that the buffer holds four values per pixel before stb_image_write reads it, and reports
 * either failure by log line and false.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace tc::Screenshot {

bool WritePng(const Image& image, const std::string& path) {
  // A 4x2 picture needs 32 values; widening first keeps the product from overflowing int.
  if (image.empty() ||
      image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    Log::Error("screenshot: nothing to write to '", path, "' (the frame is empty)");
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    Log::Error("screenshot: cannot write '", path, "' (missing folder or no permission?)");
    return false;
  }
  return true;
}

}  // namespace tc::Screenshot
