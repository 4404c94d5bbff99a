/*
 * Finds and decodes the images in icon, cursor and animated cursor bytes. An animated cursor
 * yields its first frame, which can go to the directory pick; that gives the offset and size of
 * one image, and those bytes suit the DIB decoder unless marked as PNG. The functions share no
 * state. The little-endian readers check no bounds, so their callers test the length before
 * reading.
 */
#include "controls/IconFile.h"

#include <algorithm>

namespace orvane {
namespace {

std::uint32_t U8(std::string_view d, std::size_t at) {
    return static_cast<unsigned char>(d[at]);
}
std::uint32_t U16(std::string_view d, std::size_t at) {
    return U8(d, at) | U8(d, at + 1) << 8;
}
std::uint32_t U32(std::string_view d, std::size_t at) {
    return U16(d, at) | U16(d, at + 2) << 16;
}

}  // namespace

bool LooksLikeIconFile(std::string_view d) {
    return d.size() >= 6 && U16(d, 0) == 0 && (U16(d, 2) == 1 || U16(d, 2) == 2);
}

bool LooksLikeAniFile(std::string_view d) {
    return d.size() >= 12 && d.substr(0, 4) == "RIFF" && d.substr(8, 4) == "ACON";
}

std::optional<IconEntry> PickIconEntry(std::string_view d) {
    if (!LooksLikeIconFile(d)) return std::nullopt;
    const std::uint32_t type = U16(d, 2);
    const std::size_t count = U16(d, 4);
    if (count == 0 || 6 + count * 16 > d.size()) return std::nullopt;
    std::optional<IconEntry> best;
    int bestArea = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t e = 6 + i * 16;
        const int w = U8(d, e) == 0 ? 256 : int(U8(d, e));
        const int h = U8(d, e + 1) == 0 ? 256 : int(U8(d, e + 1));
        const std::size_t size = U32(d, e + 8), at = U32(d, e + 12);
        // Subtracting only after at is known to lie inside the file avoids a sum that huge values
        // could wrap.
        if (size == 0 || at < 6 || at > d.size() || size > d.size() - at) continue;
        // Only the area counts, not the colour depth: a second 32 by 32 entry never replaces the
        // first.
        if (w * h <= bestArea) continue;
        bestArea = w * h;
        IconEntry entry;
        entry.offset = at;
        entry.size = size;
        entry.width = w;
        entry.height = h;
        entry.cursor = type == 2;
        // In an icon's directory these two fields hold something other than a hot spot, so they
        // are read only for a cursor.
        entry.hotX = entry.cursor ? int(U16(d, e + 4)) : 0;
        entry.hotY = entry.cursor ? int(U16(d, e + 6)) : 0;
        entry.png = d.substr(at, 4) == "\x89PNG";
        best = entry;
    }
    return best;
}

std::optional<std::string_view> AniFirstFrame(std::string_view d) {
    if (!LooksLikeAniFile(d)) return std::nullopt;
    std::size_t at = 12;
    // The RIFF size does not count the first 8 bytes, hence the + 8. The smaller value wins, so a
    // size that claims too much cannot lead past the data.
    const std::size_t end = std::min<std::size_t>(d.size(), std::size_t(U32(d, 4)) + 8);
    while (at + 8 <= end) {
        const std::string_view id = d.substr(at, 4);
        const std::size_t size = U32(d, at + 4);
        const std::size_t data = at + 8;
        if (size > end - data) return std::nullopt;
        if (id == "icon") return d.substr(data, size);
        // Stepping just past the type puts the list's chunks on this same walk. The list's end
        // needs no tracking, since the chunk after it simply comes next.
        if (id == "LIST" && size >= 4) {
            at = data + 4;  // a list's own chunks follow its 4-byte type
            continue;
        }
        at = data + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<IconImage> DecodeIconDib(std::string_view d) {
    if (d.size() < 40) return std::nullopt;
    const std::uint32_t headerSize = U32(d, 0);
    const auto width = std::int32_t(U32(d, 4));
    // The stored height counts the colour rows and the mask rows together, so 64 means 32 pixels.
    // A negative height is refused below.
    const std::int32_t height = std::int32_t(U32(d, 8)) / 2;
    const int bpp = int(U16(d, 14));
    if (headerSize < 40 || headerSize > d.size() || width <= 0 || height <= 0 || width > 1024 ||
        height > 1024 || U32(d, 16) != 0)
        return std::nullopt;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return std::nullopt;
    std::uint32_t colours = U32(d, 32);
    // Zero, or more than the depth can index, means a full palette: 16 colours at 4 bits.
    if (bpp <= 8 && (colours == 0 || colours > (1u << bpp))) colours = 1u << bpp;
    if (bpp > 8) colours = 0;
    const std::size_t w = std::size_t(width), h = std::size_t(height);
    const std::size_t paletteAt = headerSize;
    const std::size_t rowsAt = paletteAt + std::size_t(colours) * 4;
    // Rows are padded to 32 bits: 10 pixels of 24 bits are 240 bits, and (240 + 31) / 32 * 4 gives
    // 32 bytes.
    const std::size_t stride = ((w * std::size_t(bpp) + 31) / 32) * 4;
    const std::size_t maskStride = ((w + 31) / 32) * 4;
    const std::size_t maskAt = rowsAt + stride * h;
    if (maskAt > d.size()) return std::nullopt;
    // The colour rows must be complete but the mask need not be; without it no pixel is made
    // transparent by the mask pass.
    const bool haveMask = maskAt + maskStride * h <= d.size();

    IconImage image;
    image.width = width;
    image.height = height;
    image.argb.assign(w * h, 0);
    auto rgb = [&](std::size_t at) { return U8(d, at + 2) << 16 | U8(d, at + 1) << 8 | U8(d, at); };
    bool anyAlpha = false;
    for (std::size_t y = 0; y < h; ++y) {
        // For 32 rows, output row 0 comes from stored row 31.
        const std::size_t row = rowsAt + stride * (h - 1 - y);
        std::uint32_t* out = image.argb.data() + y * w;
        for (std::size_t x = 0; x < w; ++x) {
            std::uint32_t px = 0;
            if (bpp == 32) {
                px = U8(d, row + x * 4 + 3) << 24 | rgb(row + x * 4);
                anyAlpha = anyAlpha || (px >> 24) != 0;
            } else if (bpp == 24) {
                px = rgb(row + x * 3);
            } else {
                const std::size_t bit = x * std::size_t(bpp);
                const std::uint32_t byte = U8(d, row + bit / 8);
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 gives bit 12, so
                // byte 1 with shift 0, its low half.
                const int shift = 8 - bpp - int(bit % 8);
                const std::uint32_t index = (byte >> shift) & ((1u << bpp) - 1);
                // An index beyond the palette leaves px at 0, as reading on would take row bytes
                // for colours.
                if (index < colours) px = rgb(paletteAt + std::size_t(index) * 4);
            }
            out[x] = px;
        }
    }
    // A 32-bit image whose alpha is zero throughout would come out invisible, so it goes on to the
    // mask like the other depths.
    if (bpp == 32 && anyAlpha) return image;
    for (std::size_t y = 0; y < h; ++y) {
        std::uint32_t* out = image.argb.data() + y * w;
        const std::size_t row = maskAt + maskStride * (h - 1 - y);
        for (std::size_t x = 0; x < w; ++x) {
            const bool transparent = haveMask && ((U8(d, row + x / 8) >> (7 - x % 8)) & 1) != 0;
            // The alpha byte is still 0 here, so opaque pixels need it filled in; transparent ones
            // lose their colour as well.
            out[x] = transparent ? 0u : (out[x] | 0xFF000000u);
        }
    }
    return image;
}

}  // namespace orvane
