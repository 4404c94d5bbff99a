// Setting values: the value kinds of the settings keys, the colour grammar, font numbers, file
// checks, and the reader that every settings loader reads its keys through.
//
// Every value is a text. The parse functions return nothing (nullopt or false) when a text is
// not of their kind; they never throw. Numbers follow ParseDecimal (util/Number.h): the decimal
// separator is always the point, so a course reads the same on every machine.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "controls/Types.h"

namespace orvane {

struct LoaderContext;

// ---- Value kinds.

// A decimal number as a single-precision value; nothing when it is not a number or does not fit
// a float.
std::optional<float> ParseNumber(std::string_view text);
// pixels: a number of pixels times twipsPerPixel (pass 1 for controls lying on the view).
std::optional<float> ParsePixels(std::string_view text, float twipsPerPixel);
// integer: read as a single-precision number, rounded to nearest (halves to even), -32768..32767.
std::optional<std::int16_t> ParseInteger(std::string_view text);
// long: the same, 32-bit signed.
std::optional<std::int32_t> ParseLong(std::string_view text);
// boolean: true or false in any letter case (blanks around allowed), or a decimal number
// (0 false, any other number true).
std::optional<bool> ParseBoolean(std::string_view text);
// quoted text: at least two characters (UTF-8 code points); the text less its first and last.
std::optional<std::string> ParseQuotedText(std::string_view text);

// Rounds to the nearest integer, halves to even (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
double RoundHalfEven(double value);
// The rounded value as a 16-bit integer, or nothing outside -32768..32767 (or not finite).
std::optional<std::int16_t> RoundToInt16(double value);

// ---- Colours.

// Red, green, blue.
using Rgb = std::array<std::uint8_t, 3>;

// "RGB(" red "," green "," blue ")": the prefix exactly (capitals, nothing before it), blanks
// allowed after it, around each component and after ")"; each component a decimal number
// rounded halves to even into 0..255; fewer than three components repeat the last one given.
// True when the text follows the grammar; the bytes are then in colour. On false colour holds
// whatever the attempt left there.
bool ParseRgbColour(std::string_view text, Rgb& colour);
// red + 256 * green + 65536 * blue.
Colour ToColour(const Rgb& rgb);

// ---- Fonts and files.

// The button bars' font number of a font name (ASCII letters compared in upper case, nothing
// trimmed): "ARIAL" 1 ... "TIMES NEW ROMAN" 13, "WINGDINGS" 14; any other name 0.
std::int16_t FontNumber(std::string_view name);

// True when path is not empty and names an existing ordinary file (a folder does not count,
// a link to a file does); any error while looking gives false.
bool FileExists(const std::string& path);

// True when a file value, joined to its folder, stays inside that folder: not empty, not
// absolute ("/", "\" or a drive letter and ":" in front), no ".." part between either
// separator, and no NUL character.
bool StaysInFolder(std::string_view value);

// True when a file value stays inside folder (which ends with its separator, or is empty for
// the working folder) both as written (StaysInFolder) and on disk: when folder + value exists,
// it still lies inside the folder once every symbolic link in both is followed, so a link in a
// course folder cannot lead out of it. Any error while looking gives false.
bool ResolvesInsideFolder(const std::string& folder, std::string_view value);

// ResolvesInsideFolder for many values in one folder, with the same answers: once more than a
// few values have been asked about, the folder's entries are read once and a plain name (no
// separator) that is an ordinary file there, or is not there at all, is answered from that list
// instead of a system call. Any other value, and every value when the folder cannot be read, is
// looked at on disk. The list is as the folder was when it was read.
class FolderFiles {
  public:
    explicit FolderFiles(std::string folder) : folder_(std::move(folder)) {}
    bool ResolvesInside(std::string_view value);
    // True when folder + value names an ordinary file, a link to one too (as
    // std::filesystem::is_regular_file), answered from the same list where it can be.
    bool IsRegularFile(std::string_view value);

  private:
    // The entry of a plain name in the list (read when it is time), or null when the answer
    // must come from the disk; *absent is set when the list holds no such entry.
    const bool* Listed(std::string_view value, bool& absent);
    std::string folder_;
    std::size_t asked_ = 0;
    bool tried_ = false, listed_ = false;
    // Names of the folder's entries; true for an ordinary file (not a link).
    std::unordered_map<std::string, bool> entries_;
};

// The file value spelled as folder holds it. Names are bytes on disk, but the tool reads a
// course's texts as UTF-8 (an older course's as Windows-1252, made UTF-8): a course written on
// Windows and copied as it was names "caf\xE9.webm" where its script, read, says "café.webm".
// So when folder + value is missing and the value's Windows-1252 bytes name a file there that
// stays inside the folder (ResolvesInsideFolder), those bytes are returned; else the value.
std::string NameOnDisk(const std::string& folder, const std::string& value);

// ---- The reader.

// The failure of a step whose value is not of its kind. Caught by SettingsReader::Step.
class SettingValueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One per loader run. Holds the loader's one current value (and its key): every Read overwrites
// it, a read of an absent key leaves it empty. Steps run through Step: a step that throws is
// abandoned where it stands (what it would have set keeps its value), the current value is cleared
// and the loader goes on. The conversions below work on the current value and throw
// SettingValueError when it is not of their kind; the ...Or forms give the default for an empty
// value without converting.
class SettingsReader {
  public:
    explicit SettingsReader(LoaderContext& context);

    // Looks the key up; false (and the current value empty) when the collection lacks it or the
    // lookup fails in any way.
    bool Read(const std::string& key);
    const std::string& Value() const { return value_; }
    bool Empty() const { return value_.empty(); }
    void Clear() { value_.clear(); }

    // Runs one step; never throws.
    template <typename F>
    void Step(F&& step) {
        try {
            step();
        } catch (...) {
            value_.clear();
        }
    }
    // A read followed by the step that applies it.
    template <typename F>
    void Step(const std::string& key, F&& apply) {
        Read(key);
        Step(std::forward<F>(apply));
    }

    float Number() const;
    float NumberOr(float fallback) const { return Empty() ? fallback : Number(); }
    // Pixels converted to twips with the screen's horizontal (X) or vertical (Y) factor; the
    // fallback is in twips and is not converted.
    float PixelsXOr(float twipsFallback) const;
    float PixelsYOr(float twipsFallback) const;
    std::int16_t IntegerOr(std::int16_t fallback) const;
    std::int32_t LongOr(std::int32_t fallback) const;
    bool BooleanOr(bool fallback) const;
    std::string Quoted() const;
    // The same conversions with the current key's default from the table of settings keys
    // (SettingsKeys.h) for an empty value; a key the table gives no default fails the step.
    float NumberOrDefault() const;
    float PixelsXOrDefault() const;
    float PixelsYOrDefault() const;
    std::int16_t IntegerOrDefault() const;
    std::int32_t LongOrDefault() const;
    bool BooleanOrDefault() const;
    // The value, or the table's default text (which may be empty) for an empty value.
    std::string TextOrDefault() const;
    // The colour of the current value, or nothing when it is empty or does not parse; never
    // fails a step.
    std::optional<Colour> ColourValue() const;
    std::optional<Rgb> RgbValue() const;

    // The file reference of the current value in folder (which ends with its separator): the
    // full path when the value names an existing ordinary file inside the folder (links that
    // lead out of it do not count: ResolvesInsideFolder). An empty value
    // gives nothing silently; any other value that cannot be used (missing, a folder, or one that
    // would leave the folder) gives nothing after reporting code 5 "Unable to open " + folder +
    // value.
    std::optional<std::string> File(const std::string& folder);
    // The same check without the report (for files whose absence is not reported).
    std::optional<std::string> FileQuiet(const std::string& folder) const;

    // Reports code 5 with the text to the manager; a manager failure fails the step.
    void Report(const std::string& text);

    float TwipsPerPixelX() const;
    float TwipsPerPixelY() const;
    LoaderContext& Context() { return context_; }

  private:
    // The table's default of the key read last; throws SettingValueError when there is none.
    const std::string& Fallback() const;
    float PixelsOrDefault(float twipsPerPixel) const;

    LoaderContext& context_;
    std::string key_;
    std::string value_;
};

// The folder text less its last character (the bars' BitmapPath); throws SettingValueError when
// the folder is empty.
std::string FolderWithoutSeparator(const std::string& folder);

}  // namespace orvane
