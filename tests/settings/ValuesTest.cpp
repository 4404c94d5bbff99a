// The value kinds of the settings: numbers, integers, booleans, quoted texts, colours, font
// numbers and file checks.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "settings/SettingsReader.h"

namespace orvane {
namespace {

// Checks the functions that turn the text of a setting into a value, and those that judge file
// names. Most tests walk a table of texts and expected results, where std::nullopt means that the
// text does not convert; this stays distinct from a valid 0, false or empty string. The limits of
// the numeric kinds apply after rounding, so many rows sit right beside a limit. The tests share
// no state, and the two that need real files make a folder under the build directory and remove it
// at the end.
struct NumberCase {
    const char* text;
    std::optional<float> expected;
};

TEST(SettingValues, Number) {
    // Blanks around the number are skipped, blanks inside it reject the text. Digits may be
    // missing on one side of the point, as in "+.5" and "7.", but not on both. An exponent needs
    // digits, and 1e39 is beyond the float limit of about 3.4e38.
    const NumberCase cases[] = {{"1.5", 1.5f},
                                {" -2e3 ", -2000.f},
                                {"+.5", 0.5f},
                                {"7.", 7.f},
                                {"\t12\t", 12.f},
                                {"0", 0.f},
                                {"abc", std::nullopt},
                                {"", std::nullopt},
                                // The point is the decimal separator whatever the locale.
                                {"1,5", std::nullopt},
                                {"1 5", std::nullopt},
                                {"1e39", std::nullopt},
                                {"inf", std::nullopt},
                                {"0x10", std::nullopt},
                                {"1e", std::nullopt},
                                {".", std::nullopt}};
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseNumber(c.text), c.expected);
    }
}

TEST(SettingValues, PixelsMultiplyByTheFactor) {
    EXPECT_EQ(ParsePixels("100", 15), 1500.f);
    // The fraction is kept until after the multiplication: 2.5 * 12 = 30, where rounding first
    // would give 24.
    EXPECT_EQ(ParsePixels("2.5", 12), 30.f);
    EXPECT_EQ(ParsePixels("x", 15), std::nullopt);
    EXPECT_EQ(ParsePixels("3e38", 15), std::nullopt);  // fits a float, its twips do not
}

TEST(SettingValues, IntegerRoundsHalvesToEvenWithin16Bits) {
    struct Case {
        const char* text;
        std::optional<std::int16_t> expected;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The range is checked on the
    // rounded value: 32767.5 becomes 32768 and fails, while -32768.5 becomes -32768 and passes.
    const Case cases[] = {{"2.5", 2},
                          {"3.5", 4},
                          {"-2.5", -2},
                          {"2.6", 3},
                          {"-0.4", 0},
                          {"32767", 32767},
                          {"32767.4", 32767},
                          {"32767.5", std::nullopt},
                          {"-32768", -32768},
                          {"-32768.5", -32768},
                          {"40000", std::nullopt},
                          {"-32769", std::nullopt},
                          {"1e3", 1000},
                          {"ten", std::nullopt},
                          {"", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInteger(c.text), c.expected);
    }
}

TEST(SettingValues, LongIsReadAsSinglePrecisionThenRounded) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    // A float has 24 significant bits, so larger whole numbers may shift before they are rounded.
    // 16711680 (255 * 65536) and 1e9 are held exactly and come back unchanged.
    const Case cases[] = {{"16711680", 16711680},
                          {"40000", 40000},
                          {"0.5", 0},
                          {"1.5", 2},
                          {"-7.5", -8},
                          {"1e9", 1000000000},
                          // 2147483647 is 2^31 once single precision: out of range.
                          {"2147483647", std::nullopt},
                          {"3e9", std::nullopt},
                          {"RGB(0,0,255)", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseLong(c.text), c.expected);
    }
}

TEST(SettingValues, Boolean) {
    struct Case {
        const char* text;
        std::optional<bool> expected;
    };
    // The words true and false count in any case and with blanks around them. A number is true
    // unless it is zero, so -1 and 2.5 are true and "0.0" is false. Other words are refused, not
    // read as false.
    const Case cases[] = {{"true", true},        {"TRUE", true},     {"False", false},
                          {"fAlSe", false},      {" true ", true},   {"0", false},
                          {"-1", true},          {"2.5", true},      {"0.0", false},
                          {"yes", std::nullopt}, {"", std::nullopt}, {"truex", std::nullopt},
                          {"on", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseBoolean(c.text), c.expected);
    }
}

TEST(SettingValues, QuotedTextDropsFirstAndLastCharacter) {
    struct Case {
        const char* text;
        std::optional<std::string> expected;
    };
    // The two characters dropped are not checked for being quotation marks: "Back" without any
    // gives "ac". At least two characters are needed, so "ab" gives an empty text and "a" gives
    // nothing. The last row is two bytes but a single character, and fails for the same reason.
    const Case cases[] = {{"\"Back\"", "Back"},
                          {"Back", "ac"},
                          {"ab", ""},
                          {"\"\"", ""},
                          {"a", std::nullopt},
                          {"", std::nullopt},
                          // Characters, not bytes: quotation marks outside ASCII go whole.
                          {"\xC2\xAB"
                           "Zur\xC3\xBC"
                           "ck\xC2\xBB",
                           "Zur\xC3\xBC"
                           "ck"},
                          {"\xC3\xBC", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseQuotedText(c.text), c.expected);
    }
}

TEST(SettingValues, RoundHalfEven) {
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(-1.5), -2);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    EXPECT_EQ(RoundHalfEven(1500.6), 1501);
    // The half goes to the even 32768, one above the 16-bit maximum.
    EXPECT_EQ(RoundToInt16(32767.5), std::nullopt);
    EXPECT_EQ(RoundToInt16(-32768.4), -32768);
}

TEST(SettingValues, RgbColour) {
    struct Case {
        const char* text;
        std::optional<Rgb> expected;
    };
    // A part left out repeats the last one given: (10,20) becomes 10, 20, 20 and (7) becomes 7, 7,
    // 7. Parts are rounded before the check against 0 to 255, so 254.6 passes as 255 and -0.4 as
    // 0, while 255.5 becomes 256 and fails. The prefix must stand at the very start, in capitals
    // and directly before the bracket; after the closing bracket only blanks may follow.
    const Case cases[] = {
        {"RGB(255,0,0)", Rgb{255, 0, 0}},
        {"RGB(  255 , 0 ,\t0 )  ", Rgb{255, 0, 0}},
        {"RGB(10,20)", Rgb{10, 20, 20}},
        {"RGB(7)", Rgb{7, 7, 7}},
        {"RGB(128)", Rgb{128, 128, 128}},
        {"RGB(254.6,0,0)", Rgb{255, 0, 0}},
        {"RGB(0.5,1.5,2.5)", Rgb{0, 2, 2}},
        {"RGB(-0.4,0,0)", Rgb{0, 0, 0}},
        {"RGB(1e2,0,0)", Rgb{100, 0, 0}},
        {"RGB(1,2,3,4)", std::nullopt},
        {"RGB(1,2,3,)", std::nullopt},
        {"RGB(1,,3)", std::nullopt},
        {"RGB()", std::nullopt},
        {"RGB( )", std::nullopt},
        {"RGB(1,2,3", std::nullopt},
        {"RGB(256,0,0)", std::nullopt},
        {"RGB(255.5,0,0)", std::nullopt},
        {"RGB(-1,0,0)", std::nullopt},
        {"RGB(a,0,0)", std::nullopt},
        {"RGB(1,2,x)", std::nullopt},
        {" RGB(1,2,3)", std::nullopt},
        {"rgb(1,2,3)", std::nullopt},
        {"RGB (1,2,3)", std::nullopt},
        {"RGB(1,2,3) x", std::nullopt},
        {"RGB(1,2)3)", std::nullopt},
        {"RGB(1;2;3)", std::nullopt},
        {"blue", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects 9, 9, 9, so a call that reports success without writing the colour is
        // noticed.
        Rgb rgb{9, 9, 9};
        bool ok = ParseRgbColour(c.text, rgb);
        EXPECT_EQ(ok, c.expected.has_value());
        // The colour is compared only after a success; what a failed call leaves in rgb is not
        // laid down here.
        if (c.expected && ok) {
            EXPECT_EQ(rgb, *c.expected);
        }
    }
    // Red is the lowest byte, then green, then blue: 255 * 65536 = 16711680.
    EXPECT_EQ(ToColour({0, 0, 255}), 16711680u);
    EXPECT_EQ(ToColour({1, 2, 3}), 1u + 2u * 256u + 3u * 65536u);
}

TEST(SettingValues, FontNumber) {
    struct Case {
        const char* name;
        std::int16_t expected;
    };
    // The whole name must match, in any case: blanks are not trimmed, and "Arial Black" does not
    // count as Arial. A name that is not known gives 0.
    const Case cases[] = {
        {"Times New Roman", 13}, {"arial", 1},         {"ARIAL", 1},       {"aRiAl", 1},
        {"Courier New", 3},      {"MS Sans Serif", 7}, {"Wingdings", 14},  {"Small Fonts", 9},
        {" Arial", 0},           {"Arial ", 0},        {"Arial Black", 0}, {"", 0},
        {"Helvetica", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FontNumber(c.name), c.expected);
    }
}

TEST(SettingValues, FileExistsOnlyForOrdinaryFiles) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(ORVANE_BINARY_DIR) / "settings-values-test";
    // A folder named like a bitmap, to show that the kind of entry decides and not its name. The
    // call also makes the parent folder that the next file needs.
    fs::create_directories(dir / "folder.bmp");
    { std::ofstream(dir / "there.bmp") << "x"; }
    EXPECT_TRUE(FileExists((dir / "there.bmp").string()));
    EXPECT_FALSE(FileExists((dir / "folder.bmp").string()));
    EXPECT_FALSE(FileExists((dir / "missing.bmp").string()));
    EXPECT_FALSE(FileExists(""));
    // The length is passed explicitly because the text holds a zero byte, at which a plain
    // conversion from the literal would stop.
    EXPECT_FALSE(FileExists(std::string("\0x", 2)));
    fs::remove_all(dir);
}

// A script read as Windows-1252 says "café.wav" (UTF-8); the disk may hold the name's bytes as
// the older course wrote them.
TEST(SettingValues, NameOnDiskFindsTheWindows1252SpellingOnlyInsideTheFolder) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(ORVANE_BINARY_DIR) / "name-on-disk-test";
    // Clears what an interrupted run may have left; create_symlink would throw if its link were
    // already there.
    fs::remove_all(dir);
    fs::create_directories(dir / "in");
    const std::string folder = (dir / "in").string() + "/";
    { std::ofstream(folder + "caf\xE9.wav") << "x"; }
    { std::ofstream(folder + "both\xE9.wav") << "x"; }
    { std::ofstream(folder + "both\xC3\xA9.wav") << "x"; }
    { std::ofstream(dir / "out\xE9.wav") << "x"; }
    // The link lies inside the folder, but the file it leads to lies beside it.
    fs::create_symlink(dir / "out\xE9.wav", folder + "out\xE9.wav");
    // é is the single byte E9 in Windows-1252 and the pair C3 A9 in UTF-8. Where no other spelling
    // is taken, onDisk repeats value, so getting a name back does not mean that the file exists.
    struct Case {
        std::string value, onDisk;
    } cases[] = {
        {"caf\xC3\xA9.wav", "caf\xE9.wav"},        // only the old bytes are there
        {"both\xC3\xA9.wav", "both\xC3\xA9.wav"},  // the name as written wins
        {"out\xC3\xA9.wav", "out\xC3\xA9.wav"},    // a link out of the folder is not taken
        {"missing\xC3\xA9.wav", "missing\xC3\xA9.wav"},
        {"\xE6\x97\xA5.wav", "\xE6\x97\xA5.wav"},  // no Windows-1252 spelling
        {"plain.wav", "plain.wav"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NameOnDisk(folder, c.value), c.onDisk) << c.value;
    fs::remove_all(dir);
}

TEST(SettingValues, StaysInFolder) {
    struct Case {
        const char* value;
        bool stays;
    };
    // Both slashes separate parts. Two dots count only as a whole part, so "..play.bmp" and
    // "a..b/c" stay. A ".." part is refused wherever it stands, even in "sub/..", which would only
    // lead back to the folder itself. A leading slash, a drive letter with or without a slash, and
    // the empty name are refused too.
    const Case cases[] = {{"play.bmp", true},
                          {"sub/play.bmp", true},
                          {"sub\\play.bmp", true},
                          {"..play.bmp", true},
                          {"a..b/c", true},
                          {"./play.bmp", true},
                          {"/etc/passwd", false},
                          {"\\share\\x.bmp", false},
                          {"C:\\x.bmp", false},
                          {"c:x.bmp", false},
                          {"../x.bmp", false},
                          {"..\\x.bmp", false},
                          {"sub/../../x", false},
                          {"sub\\..\\..\\x", false},
                          {"sub/..", false},
                          {"..", false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(StaysInFolder(c.value), c.stays);
    }
    // The length 11 takes in the part behind the zero byte; without it only "a.bmp" would be
    // tested.
    EXPECT_FALSE(StaysInFolder(std::string("a.bmp\0/../x", 11)));
}

}  // namespace
}  // namespace orvane
