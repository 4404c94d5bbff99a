// Inputs the fuzz targets found, each through the entry point it was found on.
#include <gtest/gtest.h>

#include "HostileCourse.h"
#include "SimImage.h"
#include "SimPlatform.h"

namespace orvane::hostile {
namespace {

TEST(FuzzFindings, JpegsWithMoreThan256HuffmanCodesAreRefused) {
    for (const char* name : {"jpeg-dht-too-many-codes.jpg", "jpeg-dht-in-header.jpg",
                             "jpeg-dht-after-fill-bytes.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(DecodePictureFile(Fixture(name), SimPlatform::kMaxPictureSide,
                                       SimPlatform::kMaxPicturePixels),
                     ToolError);
    }
    // Sound JPEGs still decode.
    for (const char* name : {"wallpaper.jpg", "seeall.jpg"}) {
        const std::string path = std::string(ORVANE_SOURCE_DIR) + "/samples/course/bitmaps/" + name;
        EXPECT_GT(
            DecodePictureFile(path, SimPlatform::kMaxPictureSide, SimPlatform::kMaxPicturePixels)
                ->Width(),
            0)
            << name;
    }
}

// stb_image had undefined behaviour on these (an empty first IDAT; DC values that overflow when
// dequantised); the decoders that read PNG and JPEG now take them cleanly.
TEST(FuzzFindings, PicturesStbMisreadDecodeCleanly) {
    const struct {
        const char* name;
        int width, height;
    } cases[] = {{"png-empty-first-idat.png", 1, 1}, {"jpeg-dc-overflow.jpg", 16, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PicturePtr p = DecodePictureFile(Fixture(c.name), SimPlatform::kMaxPictureSide,
                                         SimPlatform::kMaxPicturePixels);
        EXPECT_EQ(p->Width(), c.width);
        EXPECT_EQ(p->Height(), c.height);
    }
}

}  // namespace
}  // namespace orvane::hostile
