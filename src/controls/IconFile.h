// Icon and cursor files (.ico, .cur) and animated cursors (.ani, their first frame), as both
// control sets read them: which image of the file is used, where its hot spot is, and the
// decoding of the bitmap (DIB) form of an image. An image stored as PNG is left to the control
// set's PNG decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orvane {

struct IconEntry {
    std::size_t offset = 0, size = 0;  // the image's bytes in the file
    int width = 0, height = 0;         // as the directory says (0 there means 256)
    bool cursor = false;               // a .cur: the hot spot counts
    int hotX = 0, hotY = 0;            // from the directory, for a cursor
    bool png = false;                  // the image is a PNG file, not a DIB
};

// True when the bytes begin as an icon or cursor file does (reserved 0, type 1 or 2).
bool LooksLikeIconFile(std::string_view bytes);
// True when the bytes begin as an animated cursor ("RIFF" ... "ACON").
bool LooksLikeAniFile(std::string_view bytes);

// The image used from an icon or cursor file: the largest entry whose bytes lie inside the
// file (the first of equals). Nothing when the bytes are no such file or no entry fits.
std::optional<IconEntry> PickIconEntry(std::string_view bytes);

// The bytes of the first frame ("icon" chunk) of an animated cursor, an icon or cursor file of
// its own; the chunks are walked without recursion. Nothing when there is none.
std::optional<std::string_view> AniFirstFrame(std::string_view bytes);

struct IconImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;  // rows top-down, 0xAARRGGBB
};

// Decodes a DIB as stored in icon and cursor files: BITMAPINFOHEADER (width, twice the height,
// 1, 4, 8, 24 or 32 bits a pixel, no compression), the palette, the colour rows bottom-up, then
// the 1-bit transparency mask (1 is transparent). A 32-bit image with any alpha keeps its alpha
// and ignores the mask. At most 1024 pixels a side. Nothing when the data cannot be one.
std::optional<IconImage> DecodeIconDib(std::string_view dib);

}  // namespace orvane
