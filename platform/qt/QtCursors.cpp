// Cursor and icon files, and the conversion between core pictures and QImage.
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cstring>

#include "QtPlatform.h"

namespace orvane {
namespace {

std::uint32_t U16(const QByteArray& d, qsizetype at) {
    return std::uint32_t(std::uint8_t(d[at])) | std::uint32_t(std::uint8_t(d[at + 1])) << 8;
}
std::uint32_t U32(const QByteArray& d, qsizetype at) {
    return U16(d, at) | U16(d, at + 2) << 16;
}
std::int32_t S32(const QByteArray& d, qsizetype at) {
    return std::int32_t(U32(d, at));
}

// Decodes a DIB as stored in icon and cursor files: BITMAPINFOHEADER, palette, the colour rows
// bottom-up, then the 1-bit transparency mask. Qt's own reader is tried first; this covers
// payloads it turns down.
QImage DecodeIconDib(const QByteArray& d) {
    if (d.size() < 40) return {};
    const std::uint32_t headerSize = U32(d, 0);
    const std::int32_t width = S32(d, 4);
    const std::int32_t height = S32(d, 8) / 2;
    const int bpp = int(U16(d, 14));
    if (headerSize < 40 || headerSize > std::uint32_t(d.size()) || width <= 0 || height <= 0 ||
        width > 1024 || height > 1024 || U32(d, 16) != 0)
        return {};
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return {};
    std::uint32_t colours = U32(d, 32);
    if (bpp <= 8 && (colours == 0 || colours > (1u << bpp))) colours = 1u << bpp;
    if (bpp > 8) colours = 0;
    const qsizetype paletteAt = headerSize;
    const qsizetype rowsAt = paletteAt + qsizetype(colours) * 4;
    const qsizetype stride = ((qsizetype(width) * bpp + 31) / 32) * 4;
    const qsizetype maskStride = ((qsizetype(width) + 31) / 32) * 4;
    const qsizetype maskAt = rowsAt + stride * height;
    if (maskAt > d.size()) return {};
    const bool haveMask = maskAt + maskStride * height <= d.size();

    QImage image(width, height, QImage::Format_ARGB32);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const qsizetype row = rowsAt + stride * (height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb px = 0;
            if (bpp == 32) {
                const qsizetype at = row + qsizetype(x) * 4;
                px = qRgba(std::uint8_t(d[at + 2]), std::uint8_t(d[at + 1]), std::uint8_t(d[at]),
                           std::uint8_t(d[at + 3]));
                anyAlpha = anyAlpha || qAlpha(px) != 0;
            } else if (bpp == 24) {
                const qsizetype at = row + qsizetype(x) * 3;
                px = qRgb(std::uint8_t(d[at + 2]), std::uint8_t(d[at + 1]), std::uint8_t(d[at]));
            } else {
                const qsizetype bit = qsizetype(x) * bpp;
                const std::uint8_t byte = std::uint8_t(d[row + bit / 8]);
                const int shift = 8 - bpp - int(bit % 8);
                const std::uint32_t index = (byte >> shift) & ((1u << bpp) - 1);
                if (index < colours) {
                    const qsizetype at = paletteAt + qsizetype(index) * 4;
                    px =
                        qRgb(std::uint8_t(d[at + 2]), std::uint8_t(d[at + 1]), std::uint8_t(d[at]));
                }
            }
            out[x] = px;
        }
    }
    if (bpp == 32 && anyAlpha) return image;
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const qsizetype row = maskAt + maskStride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const bool transparent =
                haveMask && ((std::uint8_t(d[row + x / 8]) >> (7 - x % 8)) & 1) != 0;
            out[x] = transparent ? 0u : (out[x] | 0xFF000000u);
        }
    }
    return image;
}

// Qt's ICO reader on one entry, rewritten as a one-image icon file.
QImage ReadWithQt(const QByteArray& payload, int w, int h) {
    QByteArray ico(22, '\0');
    ico[2] = 1;  // type: icon
    ico[4] = 1;  // one entry
    ico[6] = char(w & 0xFF);
    ico[7] = char(h & 0xFF);
    ico[10] = 1;
    const std::uint32_t size = std::uint32_t(payload.size());
    for (int i = 0; i < 4; ++i) ico[14 + i] = char((size >> (8 * i)) & 0xFF);
    ico[18] = 22;
    ico.append(payload);
    QBuffer buffer(&ico);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    return reader.read();
}

}  // namespace

CursorImage ReadCursorFile(const QByteArray& d) {
    CursorImage result;
    if (d.size() < 6 || U16(d, 0) != 0) return result;
    const std::uint32_t type = U16(d, 2);
    const std::uint32_t count = U16(d, 4);
    if ((type != 1 && type != 2) || count == 0 || 6 + qsizetype(count) * 16 > d.size()) {
        return result;
    }
    // The largest entry whose data lies inside the file.
    qsizetype best = -1;
    int bestArea = -1;
    for (std::uint32_t i = 0; i < count; ++i) {
        const qsizetype e = 6 + qsizetype(i) * 16;
        const int w = std::uint8_t(d[e]) == 0 ? 256 : std::uint8_t(d[e]);
        const int h = std::uint8_t(d[e + 1]) == 0 ? 256 : std::uint8_t(d[e + 1]);
        const qsizetype size = U32(d, e + 8), at = U32(d, e + 12);
        if (size == 0 || at < 6 || at > d.size() || size > d.size() - at) continue;
        if (w * h > bestArea) {
            bestArea = w * h;
            best = e;
        }
    }
    if (best < 0) return result;
    const QByteArray payload = d.mid(U32(d, best + 12), U32(d, best + 8));
    QImage image;
    if (payload.startsWith("\x89PNG")) {
        image = QImage::fromData(payload, "PNG");
    } else {
        image = ReadWithQt(payload, std::uint8_t(d[best]), std::uint8_t(d[best + 1]));
        if (image.isNull()) image = DecodeIconDib(payload);
    }
    if (image.isNull()) return result;
    result.image = std::make_shared<QImage>(image.convertToFormat(QImage::Format_ARGB32));
    if (type == 2) {
        result.hotX = std::min(int(U16(d, best + 4)), image.width() - 1);
        result.hotY = std::min(int(U16(d, best + 6)), image.height() - 1);
    }
    return result;
}

CursorImage ReadAniFile(const QByteArray& d) {
    if (d.size() < 12 || !d.startsWith("RIFF") || d.mid(8, 4) != "ACON") return {};
    // Chunks are walked without recursion: a LIST's own chunks follow its 4-byte list type.
    qsizetype at = 12;
    qsizetype end = std::min<qsizetype>(d.size(), qsizetype(U32(d, 4)) + 8);
    while (at + 8 <= end) {
        const QByteArray id = d.mid(at, 4);
        const qsizetype size = U32(d, at + 4);
        const qsizetype data = at + 8;
        if (size > end - data) return {};
        if (id == "icon") return ReadCursorFile(d.mid(data, size));
        if (id == "LIST" && size >= 4) {
            at = data + 4;  // step into the list
            continue;
        }
        at = data + size + (size & 1);
    }
    return {};
}

PicturePtr PictureFromImage(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        std::memcpy(pixels.data() + std::size_t(y) * w, image.constScanLine(y), std::size_t(w) * 4);
    }
    return std::make_shared<Picture>(w, h, std::move(pixels));
}

QImage ImageFromPicture(const Picture& picture) {
    QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.Height(); ++y) {
        std::memcpy(image.scanLine(y), picture.Pixels().data() + std::size_t(y) * picture.Width(),
                    std::size_t(picture.Width()) * 4);
    }
    return image;
}

}  // namespace orvane
