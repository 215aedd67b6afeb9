/*
 * Encodes an SFML image as PNG bytes in memory: stb_image_write hands its output in chunks to a
 * callback that appends each chunk to one string.
 */
#include "selftest/png_encoding.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace {

void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
}

}  // namespace

std::string encodePng(const sf::Image& image) {
    const sf::Vector2u size = image.getSize();
    if (size.x == 0 || size.y == 0) return {};
    std::string bytes;
    const int width = int(size.x);
    // Rows are packed RGBA at four bytes a pixel, so the row stride is width * 4.
    if (!stbi_write_png_to_func(appendBytes, &bytes, width, int(size.y), 4, image.getPixelsPtr(), width * 4))
        return {};
    return bytes;
}
