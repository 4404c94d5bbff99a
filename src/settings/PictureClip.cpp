/*
 * Copies a rectangle of a picture, found by its bitmap handle, into a new buffer that starts out
 * opaque black. Source pixels overwrite the black only where the rectangle and the source overlap.
 */
#include "settings/PictureClip.h"

namespace orvane {

PicturePtr CPictureClip::CreatePictureClip(const std::uint32_t& hBmp, const std::int16_t& x,
                                           const std::int16_t& y, const std::int16_t& cx,
                                           const std::int16_t& cy) {
    if (hBmp == 0) return nullptr;
    PicturePtr source = Picture::FromHandle(hBmp);
    if (!source) return nullptr;
    // A negative size counts as 0, so the buffer's size below cannot wrap to a huge unsigned
    // number.
    int width = cx < 0 ? 0 : cx, height = cy < 0 ? 0 : cy;
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), 0xFF000000u);
    for (int row = 0; row < height; ++row) {
        // The sum is an int: 32767 + 10 stays positive where 16 bits would wrap.
        int sy = y + row;
        if (sy < 0 || sy >= source->Height()) continue;
        for (int col = 0; col < width; ++col) {
            int sx = x + col;
            if (sx < 0 || sx >= source->Width()) continue;
            pixels[std::size_t(row) * std::size_t(width) + std::size_t(col)] =
                source->Pixel(sx, sy);
        }
    }
    auto clip = std::make_shared<Picture>(width, height, std::move(pixels));
    clip->source = source->source;
    return clip;
}

}  // namespace orvane
