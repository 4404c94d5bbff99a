// Cutting a rectangle out of a picture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "settings/PictureClip.h"

namespace orvane {
namespace {

// A width by height picture whose pixel (x, y) is 0xFF000000 | (y << 8) | x.
PicturePtr Numbered(int width, int height) {
    // Filled row by row from the top, left to right. While both coordinates stay below 256 they
    // occupy separate bytes, so every pixel is unique and shows where it came from: (5, 7) is
    // 0xFF000705.
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(0xFF000000u | std::uint32_t(y << 8 | x));
    return std::make_shared<Picture>(width, height, std::move(pixels));
}

PicturePtr Clip(const PicturePtr& source, std::int16_t x, std::int16_t y, std::int16_t cx,
                std::int16_t cy) {
    CPictureClip clip;
    // A null source is passed on as handle 0, which lets the tests go through the same call with
    // and without a picture.
    std::uint32_t handle = source ? source->Handle() : 0;
    return clip.CreatePictureClip(handle, x, y, cx, cy);
}

TEST(PictureClip, RectangleInsideGivesExactlyThatPart) {
    PicturePtr source = Numbered(40, 30);
    const std::vector<std::uint32_t> before = source->Pixels();
    // Variables, not literals, so that the test can see after the call whether an argument was
    // changed.
    std::int16_t x = 5, y = 7, cx = 12, cy = 9;
    CPictureClip clipper;
    const std::uint32_t handle = source->Handle();
    PicturePtr clip = clipper.CreatePictureClip(handle, x, y, cx, cy);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->Width(), 12);
    ASSERT_EQ(clip->Height(), 9);
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 12; ++col)
            ASSERT_EQ(clip->Pixel(col, row), source->Pixel(5 + col, 7 + row)) << col << "," << row;
    // Arguments, the source and its handle are left as they were; the clip is a new picture.
    EXPECT_EQ(x, 5);
    EXPECT_EQ(cy, 9);
    EXPECT_EQ(source->Pixels(), before);
    EXPECT_NE(clip->Handle(), source->Handle());
}

TEST(PictureClip, WholePictureAndSinglePixel) {
    PicturePtr source = Numbered(6, 4);
    EXPECT_EQ(Clip(source, 0, 0, 6, 4)->Pixels(), source->Pixels());
    // (5, 3) is the last column and row of a 6 by 4 picture, so a bound that is off by one shows
    // here.
    PicturePtr corner = Clip(source, 5, 3, 1, 1);
    ASSERT_EQ(corner->Pixels().size(), 1u);
    EXPECT_EQ(corner->Pixel(0, 0), source->Pixel(5, 3));
}

TEST(PictureClip, PartsOutsideTheSourceAreBlack) {
    PicturePtr source = Numbered(4, 4);
    // Covers columns 2 to 5 and rows -1 to 1 of a 4 by 4 source. The clip keeps the full size
    // asked for, and only columns 2 and 3 of rows 0 and 1 have pixels to copy.
    PicturePtr clip = Clip(source, 2, -1, 4, 3);
    ASSERT_EQ(clip->Width(), 4);
    ASSERT_EQ(clip->Height(), 3);
    EXPECT_EQ(clip->Pixel(0, 0), 0xFF000000u);  // row -1
    EXPECT_EQ(clip->Pixel(0, 1), source->Pixel(2, 0));
    EXPECT_EQ(clip->Pixel(1, 2), source->Pixel(3, 1));
    EXPECT_EQ(clip->Pixel(2, 1), 0xFF000000u);  // column 4
}

TEST(PictureClip, NullOrDeadSourceGivesNothing) {
    EXPECT_EQ(Clip(nullptr, 0, 0, 2, 2), nullptr);
    std::uint32_t dead = 0;
    {
        PicturePtr gone = Numbered(2, 2);
        // Only the number outlives the block; the picture goes with its last owner at the closing
        // brace.
        dead = gone->Handle();
    }
    CPictureClip clip;
    EXPECT_EQ(clip.CreatePictureClip(dead, 0, 0, 1, 1), nullptr);
}

TEST(PictureClip, EmptyOrNegativeSizeGivesAnEmptyPicture) {
    PicturePtr source = Numbered(4, 4);
    PicturePtr empty = Clip(source, 1, 1, 0, 3);
    // An empty size still gives a picture object, unlike a null or dead source, so callers can
    // tell the two outcomes apart.
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Width(), 0);
    EXPECT_TRUE(empty->Pixels().empty());
    // Negative sizes must not reach a pixel count as they are: -5 times -5 would be 25.
    PicturePtr negative = Clip(source, 1, 1, -5, -5);
    ASSERT_TRUE(negative);
    EXPECT_TRUE(negative->Pixels().empty());
}

TEST(PictureClip, ReleasingTheClipLeavesTheSourceUsable) {
    PicturePtr source = Numbered(8, 8);
    const std::vector<std::uint32_t> before = source->Pixels();
    std::uint32_t clipHandle = 0;
    {
        PicturePtr clip = Clip(source, 2, 2, 3, 3);
        clipHandle = clip->Handle();
        // The pointer that FromHandle returns is a temporary, gone at the end of this statement,
        // so clip is again the only owner when the block closes.
        EXPECT_EQ(Picture::FromHandle(clipHandle), clip);
    }
    EXPECT_EQ(Picture::FromHandle(clipHandle), nullptr);  // the clip's pixels went with it
    EXPECT_EQ(Picture::FromHandle(source->Handle()), source);
    EXPECT_EQ(source->Pixels(), before);
    // Cutting the same piece again shows that the source can still be read through its handle.
    EXPECT_EQ(Clip(source, 2, 2, 3, 3)->Pixel(0, 0), source->Pixel(2, 2));
}

}  // namespace
}  // namespace orvane
