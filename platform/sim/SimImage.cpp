/*
 * Turns picture files into 32-bit pixel arrays and reads the length of WAV files.
 * DecodePictureFile loads the whole file, picks a decoder by its leading bytes and passes one
 * Decoded through it. A decoder either fills in the size and pixels or sets error, which
 * DecodePictureFile turns into a ToolError. The PNG, JPEG and stb_image decoders check the
 * declared size before allocating pixels. Icon and cursor files go through DecodeIcon, which finds
 * one image inside and decodes that.
 */
#include "SimImage.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

// PNG and JPEG go to libpng and libjpeg-turbo, which refuse damaged files cleanly; stb_image
// (2.27) reads only BMP and GIF here, as it had undefined behaviour on some PNGs and JPEGs.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <jpeglib.h>
#include <png.h>

#include "authoring/WavInfo.h"
#include "controls/IconFile.h"
#include "util/FileRead.h"

namespace orvane {
namespace {

// Decoded pixels, 0xAARRGGBB, rows top-down; or the reason there are none.
struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::string error;  // empty when decoded
};

// The side tests must come before the product: with both sides at most maxSide, an int, w * h
// stays below 2^62 and cannot overflow. With maxSide 4000 and maxPixels 1000000, 1000 x 1000
// passes and 1001 x 1000 does not.
bool Fits(long long w, long long h, int maxSide, long long maxPixels) {
    return w > 0 && h > 0 && w <= maxSide && h <= maxSide && w * h <= maxPixels;
}

void DecodePng(std::string_view bytes, int maxSide, long long maxPixels, Decoded& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        out.error = image.message;
        png_image_free(&image);
        return;
    }
    if (!Fits(image.width, image.height, maxSide, maxPixels)) {
        out.error = "too large";
        png_image_free(&image);
        return;
    }
    // B, G, R, A bytes are 0xAARRGGBB on a little-endian machine, as Picture keeps them.
    image.format = PNG_FORMAT_BGRA;
    out.pixels.assign(std::size_t(image.width) * image.height, 0);
    // Row stride 0 means tightly packed, top-down rows, which is how pixels is sized. On success
    // libpng releases its own state, so no png_image_free follows.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        out.error = image.message;
        out.pixels.clear();
        png_image_free(&image);
        return;
    }
    out.width = int(image.width);
    out.height = int(image.height);
}

// manager must stay the first member: libjpeg only knows a pointer to it, and OnJpegError casts
// that pointer back to the whole JpegError.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return, so this jumps back to the setjmp in
// DecodeJpeg, with the message already formatted into the JpegError.
[[noreturn]] void OnJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}
void OnJpegMessage(j_common_ptr, int) {}  // warnings of damaged data are not printed

// No object with a destructor lives between the setjmp and a longjmp but those of the caller.
void DecodeJpeg(std::string_view bytes, int maxSide, long long maxPixels, Decoded& out) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    error.manager.emit_message = OnJpegMessage;
    error.message[0] = 0;
    // Must be set before any libjpeg call that can fail. The first pass gets 0 and goes on; an
    // error in a later call lands here with 1, and the rows decoded so far are thrown away.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        out.pixels.clear();
        out.error = error.message;
        return;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!Fits(info.image_width, info.image_height, maxSide, maxPixels)) {
        jpeg_destroy_decompress(&info);
        out.error = "too large";
        return;
    }
    // A libjpeg-turbo colour space: B, G, R, A bytes with alpha set to 255, which is 0xAARRGGBB in
    // little-endian memory. It must be chosen after the header is read and before decompression
    // starts.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    const std::size_t w = info.output_width;
    out.pixels.assign(w * info.output_height, 0);
    // libjpeg advances output_scanline as it delivers rows, so it serves as both loop counter and
    // row index; with w 100, row 2 starts at pixel 200.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out.pixels.data() + info.output_scanline * w);
        jpeg_read_scanlines(&info, &row, 1);
    }
    out.width = int(info.output_width);
    out.height = int(info.output_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

void DecodeWithStb(std::string_view bytes, int maxSide, long long maxPixels, Decoded& out) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int w = 0, h = 0, channels = 0;
    if (bytes.size() > std::size_t(INT32_MAX) ||
        !stbi_info_from_memory(data, int(bytes.size()), &w, &h, &channels)) {
        out.error = "not a picture";
        return;
    }
    if (!Fits(w, h, maxSide, maxPixels)) {
        out.error = "too large";
        return;
    }
    unsigned char* rgba = stbi_load_from_memory(data, int(bytes.size()), &w, &h, &channels, 4);
    if (!rgba) {
        out.error = stbi_failure_reason();
        return;
    }
    out.pixels.resize(std::size_t(w) * std::size_t(h));
    // stb_image gives R, G, B, A bytes, so each pixel is put together by shifts: 10 20 30 FF in
    // hex becomes 0xFF102030.
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const unsigned char* p = rgba + 4 * i;
        out.pixels[i] =
            std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    stbi_image_free(rgba);
    out.width = w;
    out.height = h;
}

// Goes by the signature bytes, not the file's extension. On a short input substr returns what
// there is, which compares unequal and falls through to stb_image.
void DecodeImage(std::string_view bytes, int maxSide, long long maxPixels, Decoded& out) {
    if (bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n")
        DecodePng(bytes, maxSide, maxPixels, out);
    else if (bytes.substr(0, 3) == "\xFF\xD8\xFF")
        DecodeJpeg(bytes, maxSide, maxPixels, out);
    else
        DecodeWithStb(bytes, maxSide, maxPixels, out);
}

// An icon or cursor file (or an animated cursor's first frame): its largest image.
void DecodeIcon(std::string_view bytes, int maxSide, long long maxPixels, Decoded& out) {
    if (LooksLikeAniFile(bytes)) {
        std::optional<std::string_view> frame = AniFirstFrame(bytes);
        if (!frame) {
            out.error = "an animated cursor without a frame";
            return;
        }
        bytes = *frame;
    }
    std::optional<IconEntry> entry = PickIconEntry(bytes);
    if (!entry) {
        out.error = "no image in the icon or cursor file";
        return;
    }
    const std::string_view image = bytes.substr(entry->offset, entry->size);
    if (entry->png) {
        DecodePng(image, maxSide, maxPixels, out);
        return;
    }
    std::optional<IconImage> dib = DecodeIconDib(image);
    if (!dib || !Fits(dib->width, dib->height, maxSide, maxPixels)) {
        out.error = "the cursor's bitmap cannot be read";
        return;
    }
    out.width = dib->width;
    out.height = dib->height;
    out.pixels = std::move(dib->argb);
}

}  // namespace

PicturePtr DecodePictureFile(const std::string& path, int maxSide, long long maxPixels) {
    const std::string bytes = ReadPictureFile(path);
    Decoded decoded;
    if (LooksLikeIconFile(bytes) || LooksLikeAniFile(bytes))
        DecodeIcon(bytes, maxSide, maxPixels, decoded);
    else
        DecodeImage(bytes, maxSide, maxPixels, decoded);
    // A decoder that left neither an error nor pixels counts as a failure too, reported as "no
    // pixels".
    if (!decoded.error.empty() || decoded.pixels.empty())
        throw ToolError("Unable to read the picture " + path + ": " +
                        (decoded.error.empty() ? std::string("no pixels") : decoded.error));
    auto picture =
        std::make_shared<Picture>(decoded.width, decoded.height, std::move(decoded.pixels));
    picture->source = path;
    return picture;
}

std::optional<double> WavDurationSeconds(const std::string& path) {
    const std::optional<WavInfo> info = ReadWavInfo(path);
    if (!info) return std::nullopt;
    return info->Seconds();
}

}  // namespace orvane
