// Inputs the fuzz targets found, each through the entry point it was found on.
#include <gtest/gtest.h>

#include "HostileCourse.h"
#include "SimImage.h"
#include "SimPlatform.h"

namespace orvane::hostile {
namespace {

TEST(FuzzFindings, JpegsWithMoreThan256HuffmanCodesAreRefused) {
    for (const char* name : {"jpeg-dht-too-many-codes.jpg", "jpeg-dht-in-header.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(DecodePictureFile(Fixture(name), SimPlatform::kMaxPictureSide,
                                       SimPlatform::kMaxPicturePixels),
                     ToolError);
    }
}

}  // namespace
}  // namespace orvane::hostile
