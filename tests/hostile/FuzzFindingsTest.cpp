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

}  // namespace
}  // namespace orvane::hostile
