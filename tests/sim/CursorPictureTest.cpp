// Cursor and icon files as pictures of the simulated controls (a button cursor, a mouse icon):
// the image chosen from the file, its bitmap decoded with its mask, animated cursors' first
// frame, and the files that are not one.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "SimImage.h"
#include "SimPlatform.h"
#include "TempDir.h"
#include "controls/IconFile.h"

namespace orvane {
namespace {

std::string Le16(unsigned v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}
std::string Le32(unsigned v) {
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}

// A DIB of a side x side image: `bpp` bits, the rows given top-down (their bytes as stored),
// then the mask rows top-down.
std::string Dib(int side, int bpp, const std::string& palette, const std::vector<std::string>& rows,
                const std::vector<std::string>& mask) {
    std::string d = Le32(40) + Le32(unsigned(side)) + Le32(unsigned(2 * side)) + Le16(1) +
                    Le16(unsigned(bpp)) + Le32(0) + Le32(0) + Le32(0) + Le32(0) +
                    Le32(unsigned(palette.size() / 4)) + Le32(0) + palette;
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) d += *r;  // bottom-up
    for (auto r = mask.rbegin(); r != mask.rend(); ++r) d += *r;
    return d;
}

// An icon (type 1) or cursor (type 2) file of these images: {side, hotX, hotY, bytes}.
struct Image {
    int side, hotX, hotY;
    std::string bytes;
};
std::string IconFile(unsigned type, const std::vector<Image>& images) {
    std::string head = Le16(0) + Le16(type) + Le16(unsigned(images.size())), body;
    unsigned at = 6 + 16 * unsigned(images.size());
    for (const Image& i : images) {
        head += std::string{char(i.side), char(i.side), 0, 0} + Le16(unsigned(i.hotX)) +
                Le16(unsigned(i.hotY)) + Le32(unsigned(i.bytes.size())) + Le32(at);
        at += unsigned(i.bytes.size());
        body += i.bytes;
    }
    return head + body;
}

// 2 x 2, 32 bits with alpha: red, green / blue, half-transparent white.
const std::string kArgb = Dib(
    2, 32, "",
    {std::string("\0\0\xFF\xFF\0\xFF\0\xFF", 8), std::string("\xFF\0\0\xFF\xFF\xFF\xFF\x80", 8)},
    {std::string(4, '\0'), std::string(4, '\0')});
// 2 x 2, 1 bit, black and white palette: the mask makes the top right pixel transparent.
const std::string kMono = Dib(2, 1, std::string("\0\0\0\0\xFF\xFF\xFF\0", 8),
                              {std::string("\x80\0\0\0", 4), std::string("\x40\0\0\0", 4)},
                              {std::string("\x40\0\0\0", 4), std::string(4, '\0')});

struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    bool threw = false;
};

Decoded Decode(TempDir& dir, const std::string& bytes) {
    Decoded d;
    try {
        PicturePtr p = DecodePictureFile(dir.Write("pic", bytes), SimPlatform::kMaxPictureSide,
                                         SimPlatform::kMaxPicturePixels);
        d.width = p->Width();
        d.height = p->Height();
        d.pixels = p->Pixels();
    } catch (const ToolError&) {
        d.threw = true;
    }
    return d;
}

TEST(CursorPicture, TheLargestImageWithItsMaskAndHotSpot) {
    TempDir dir;
    const std::string cursor = IconFile(2, {{2, 1, 0, kMono}, {2, 1, 1, kArgb}});
    std::optional<IconEntry> entry = PickIconEntry(cursor);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->cursor);
    EXPECT_EQ(entry->offset, 6u + 32u) << "equal sizes: the first wins";
    EXPECT_EQ(entry->size, kMono.size());
    EXPECT_EQ(entry->hotX, 1);
    EXPECT_EQ(entry->hotY, 0);

    const std::string bigger = IconFile(1, {{2, 0, 0, kMono},
                                            {4, 0, 0,
                                             Dib(4, 24, "",
                                                 {std::string(12, 'a'), std::string(12, 'b'),
                                                  std::string(12, 'c'), std::string(12, 'd')},
                                                 {std::string(4, '\0'), std::string(4, '\0'),
                                                  std::string(4, '\0'), std::string(4, '\0')})}});
    EXPECT_EQ(Decode(dir, bigger).width, 4);

    const Decoded mono = Decode(dir, IconFile(2, {{2, 0, 0, kMono}}));
    EXPECT_EQ(mono.pixels,
              (std::vector<std::uint32_t>{0xFFFFFFFF, 0x00000000, 0xFF000000, 0xFFFFFFFF}));
    const Decoded argb = Decode(dir, IconFile(1, {{2, 0, 0, kArgb}}));
    EXPECT_EQ(argb.pixels,
              (std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF}));
}

TEST(CursorPicture, AnimatedCursorsGiveTheirFirstFrame) {
    TempDir dir;
    const std::string frame = IconFile(2, {{2, 0, 0, kArgb}});
    const std::string list = "LIST" + Le32(4 + 8 + unsigned(frame.size())) + "fram" + "icon" +
                             Le32(unsigned(frame.size())) + frame;
    const std::string ani = "RIFF" + Le32(4 + 8 + 36 + unsigned(list.size())) + "ACON" + "anih" +
                            Le32(36) + std::string(36, '\0') + list;
    const Decoded d = Decode(dir, ani);
    EXPECT_FALSE(d.threw);
    EXPECT_EQ(d.width, 2);
}

TEST(CursorPicture, TheSampleCoursesCursorAndFilesThatAreNone) {
    TempDir dir;
    const Decoded link = Decode(dir, [] {
        std::ifstream in(std::string(ORVANE_SOURCE_DIR) + "/samples/course/support/link.cur",
                         std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    EXPECT_FALSE(link.threw);
    EXPECT_EQ(link.width, 32);
    EXPECT_EQ(link.height, 32);

    std::string pastTheEnd = IconFile(2, {{2, 0, 0, kArgb}});
    pastTheEnd.resize(pastTheEnd.size() - 1);
    const std::string cases[] = {
        pastTheEnd,                                           // the image is cut short
        IconFile(2, {}),                                      // no image
        IconFile(2, {{2, 0, 0, kArgb.substr(0, 30)}}),        // a header cut short
        IconFile(2, {{2, 0, 0, "\x89PNG\r\n\x1a\nbroken"}}),  // a broken PNG image
        "RIFF" + Le32(4) + "ACON",                            // an animation with no frame
    };
    for (const std::string& bytes : cases) EXPECT_TRUE(Decode(dir, bytes).threw);
}

}  // namespace
}  // namespace orvane
