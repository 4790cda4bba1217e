#pragma once
// Pictures to PNG files (stb_image_write).
#include <string>

#include "engine/render/Image.h"

namespace tc::Screenshot {

// Writes the picture with its alpha as is; false, with one error line naming the path, when the file
// cannot be written or the picture is empty.
bool WritePng(const Image& image, const std::string& path);

}  // namespace tc::Screenshot
