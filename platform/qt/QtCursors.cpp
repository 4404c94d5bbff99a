// Cursor and icon files, and the conversion between core pictures and QImage.
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>

#include "QtPlatform.h"
#include "controls/IconFile.h"

namespace orvane {
namespace {

// The DIB decoder the simulated controls use too; Qt's own reader is tried first.
QImage DecodeDib(const QByteArray& payload) {
    std::optional<IconImage> dib =
        DecodeIconDib(std::string_view(payload.constData(), std::size_t(payload.size())));
    if (!dib) return {};
    QImage image(dib->width, dib->height, QImage::Format_ARGB32);
    for (int y = 0; y < dib->height; ++y)
        std::memcpy(image.scanLine(y), dib->argb.data() + std::size_t(y) * dib->width,
                    std::size_t(dib->width) * 4);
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
    const std::string_view bytes(d.constData(), std::size_t(d.size()));
    std::optional<IconEntry> entry = PickIconEntry(bytes);
    if (!entry) return result;
    const QByteArray payload = d.mid(qsizetype(entry->offset), qsizetype(entry->size));
    QImage image;
    if (entry->png) {
        image = QImage::fromData(payload, "PNG");
    } else {
        image = ReadWithQt(payload, entry->width & 0xFF, entry->height & 0xFF);
        if (image.isNull()) image = DecodeDib(payload);
    }
    if (image.isNull()) return result;
    result.image = std::make_shared<QImage>(image.convertToFormat(QImage::Format_ARGB32));
    if (entry->cursor) {
        result.hotX = std::min(entry->hotX, image.width() - 1);
        result.hotY = std::min(entry->hotY, image.height() - 1);
    }
    return result;
}

CursorImage ReadAniFile(const QByteArray& d) {
    std::optional<std::string_view> frame =
        AniFirstFrame(std::string_view(d.constData(), std::size_t(d.size())));
    if (!frame) return {};
    return ReadCursorFile(QByteArray(frame->data(), qsizetype(frame->size())));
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
    // The same bytes either way; a picture without transparency is drawn as a plain copy of its
    // pixels, where one with an alpha channel is blended pixel by pixel every time it is drawn.
    const auto& pixels = picture.Pixels();
    const bool opaque = std::all_of(pixels.begin(), pixels.end(),
                                    [](std::uint32_t px) { return (px >> 24) == 0xFF; });
    QImage image(picture.Width(), picture.Height(),
                 opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    for (int y = 0; y < picture.Height(); ++y) {
        std::memcpy(image.scanLine(y), picture.Pixels().data() + std::size_t(y) * picture.Width(),
                    std::size_t(picture.Width()) * 4);
    }
    return image;
}

}  // namespace orvane
