// Temporary file names from the platform's GUIDs.
#include <gtest/gtest.h>

#include "SimPlatform.h"
#include "controls/TempFile.h"

namespace orvane {
namespace {

// Wants exactly 32 characters, so a field that lost its leading zeros fails on length, and
// lower-case a to f fail too.
bool IsUpperHex32(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

TEST(CTempFile, NamesAre32UpperHexDigitsAndDiffer) {
    SimPlatform p;
    CTempFile maker(p);
    std::string a = maker.CreateTempFileName(), b = maker.CreateTempFileName();
    EXPECT_TRUE(IsUpperHex32(a)) << a;
    EXPECT_TRUE(IsUpperHex32(b)) << b;
    EXPECT_NE(a, b);
}

TEST(CTempFile, FieldsArePaddedToTheirWidths) {
    SimPlatform p;
    CTempFile maker(p);
    // The widths are 8, 4 and 4 digits, then two for each of the eight bytes: 0x1A2B gives
    // 00001A2B, 0xF gives 000F, 0x10C gives 010C.
    p.QueueGuid(Guid{0x1A2B, 0xF, 0x10C, {0x00, 0x01, 0x0A, 0xFF, 0x10, 0x20, 0x30, 0x40}});
    EXPECT_EQ(maker.CreateTempFileName(), "00001A2B000F010C00010AFF10203040");
    // The empty braces zero all eight bytes, which must still fill sixteen digits.
    p.QueueGuid(Guid{0xFFFFFFFF, 0xFFFF, 0xFFFF, {}});
    EXPECT_EQ(maker.CreateTempFileName(), "FFFFFFFFFFFFFFFF0000000000000000");
}

TEST(CTempFile, AFailingGeneratorGivesTheEmptyText) {
    SimPlatform p;
    CTempFile maker(p);
    p.FailNextGuids(1);
    EXPECT_EQ(maker.CreateTempFileName(), "");
    EXPECT_TRUE(IsUpperHex32(maker.CreateTempFileName())) << "the next one works again";
}

}  // namespace
}  // namespace orvane
