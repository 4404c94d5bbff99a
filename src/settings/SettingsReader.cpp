/*
 * Converts the texts of the settings into numbers, colours, fonts and file paths. The Parse
 * functions report a bad text through their return value, and the folder functions decide whether
 * a value names something inside its folder. SettingsReader joins the two: Read() keeps one key
 * and its text, and the other methods convert that text, so each of them speaks of the latest
 * Read(). A text of the wrong kind mostly ends in a SettingValueError, while an empty one takes
 * the caller's fallback or the default that SettingsKeys holds for the key.
 */
#include "settings/SettingsReader.h"

#include "richtext/RtfReader.h"
#include "util/Cp1252.h"
#include "util/Text.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "settings/Loaders.h"
#include "settings/SettingsKeys.h"
#include "util/Number.h"

namespace orvane {
namespace {

// Only text is lowered, so word must be given in lower case; "TRUE" matches "true", but a word
// written "True" would not match even itself.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

// A UTF-8 continuation byte.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// One colour component: a number rounded into 0..255.
bool ParseComponent(std::string_view text, std::uint8_t& out) {
    std::optional<double> value = ParseDecimal(text);
    if (!value) return false;
    // Rounding comes before the range test: 254.5 gives 254 and -0.5 gives 0, while 255.5 rounds
    // to 256 and is refused.
    double rounded = RoundHalfEven(*value);
    if (rounded < 0 || rounded > 255) return false;
    out = static_cast<std::uint8_t>(rounded);
    return true;
}

// Marked noreturn, so the callers can dereference their optional right after the test.
[[noreturn]] void NotOfKind(const char* kind, const std::string& value) {
    throw SettingValueError("not " + std::string(kind) + ": " + value);
}

}  // namespace

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 has the odd floor -3 and
// gives -2. Infinities and NaN come back unchanged, so a caller that casts the result has to test
// for them or for the range.
double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double floor = std::floor(value);
    double diff = value - floor;
    if (diff > 0.5) return floor + 1;
    if (diff < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

std::optional<std::int16_t> RoundToInt16(double value) {
    double rounded = RoundHalfEven(value);
    // The range is tested on the rounded value: 32767.4 passes as 32767 and 32767.5 fails as
    // 32768. NaN needs the isfinite test because both comparisons are false for it.
    if (!std::isfinite(rounded) || rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::optional<float> ParseNumber(std::string_view text) {
    std::optional<double> value = ParseDecimal(text);
    // Tested before the cast, as converting a double beyond the range of float is undefined.
    if (!value || std::fabs(*value) > double(FLT_MAX)) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<float> ParsePixels(std::string_view text, float twipsPerPixel) {
    std::optional<float> pixels = ParseNumber(text);
    if (!pixels) return std::nullopt;
    float twips = *pixels * twipsPerPixel;
    // Two finite floats can still multiply to infinity. At 15 twips per pixel, "20" gives 300.
    if (!std::isfinite(twips)) return std::nullopt;
    return twips;
}

std::optional<std::int16_t> ParseInteger(std::string_view text) {
    std::optional<float> value = ParseNumber(text);
    if (!value) return std::nullopt;
    return RoundToInt16(double(*value));
}

// The value passes through a float, which holds whole numbers exactly only up to 16777216. The
// largest colour number, 16777215, survives, but "16777217" becomes 16777216, and "2147483647"
// becomes 2147483648 and is refused.
std::optional<std::int32_t> ParseLong(std::string_view text) {
    std::optional<float> value = ParseNumber(text);
    if (!value) return std::nullopt;
    double rounded = RoundHalfEven(double(*value));
    if (rounded < -2147483648.0 || rounded > 2147483647.0) return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

// The two words are tried first, then a number, which is not rounded: "0" is false and "0.2" is
// true.
std::optional<bool> ParseBoolean(std::string_view text) {
    std::string_view word = TrimBlanks(text);
    if (EqualsIgnoringCase(word, "true")) return true;
    if (EqualsIgnoringCase(word, "false")) return false;
    std::optional<double> value = ParseDecimal(text);
    if (!value) return std::nullopt;
    return *value != 0;
}

// Drops the first and the last character whatever they are; nothing checks that they are quotation
// marks.
std::optional<std::string> ParseQuotedText(std::string_view text) {
    // Count code points so that a quotation mark outside ASCII is dropped whole.
    if (text.empty()) return std::nullopt;
    // For curly quotes around Hi, three bytes each, afterFirst becomes 3 and last goes back from 7
    // to 5, which leaves the two bytes of "Hi".
    std::size_t afterFirst = 1;
    while (afterFirst < text.size() && IsContinuation(text[afterFirst])) ++afterFirst;
    std::size_t last = text.size() - 1;
    while (last > 0 && IsContinuation(text[last])) --last;
    // A single character is both first and last and gives null; two characters give an empty text,
    // which is a valid result.
    if (last < afterFirst) return std::nullopt;
    return std::string(text.substr(afterFirst, last - afterFirst));
}

// The prefix must match exactly, capitals included and with no space before the bracket. On
// failure the colour may already hold some new components, so it is to be used only when the
// result is true.
bool ParseRgbColour(std::string_view text, Rgb& colour) {
    if (text.empty()) return false;
    if (text.substr(0, 4) != "RGB(") return false;
    std::string_view rest = TrimBlanks(text.substr(4));
    if (rest.empty() || rest.back() != ')') return false;
    rest.remove_suffix(1);
    // Becomes true only when a component without a comma after it is read within the three turns.
    // "RGB(10,20)" gives 10, 20, 20; "RGB(1,2,3,4)" uses up its turns on commas and is refused.
    bool result = false;
    for (std::size_t i = 0; i < 3; ++i) {
        std::size_t comma = rest.find(',');
        if (comma != std::string_view::npos) {
            if (!ParseComponent(rest.substr(0, comma), colour[i])) return false;
            rest.remove_prefix(comma + 1);
        } else if (!rest.empty()) {
            // The last component given: rest stays as it is and fills the ones after it.
            if (!ParseComponent(rest, colour[i])) return false;
            result = true;
        }
    }
    return result;
}

// Red is the lowest byte: 10, 20, 30 gives 10 + 5120 + 1966080 = 1971210.
Colour ToColour(const Rgb& rgb) {
    return Colour(rgb[0]) + 256u * Colour(rgb[1]) + 65536u * Colour(rgb[2]);
}

// The result is the name's place in the list counted from 1, so the order of the list must not
// change. "Arial" gives 1, "Times New Roman" 13, and a name not in the list 0. Blanks are not
// trimmed.
std::int16_t FontNumber(std::string_view name) {
    static constexpr std::string_view kFonts[] = {
        "ARIAL",  "COURIER",       "COURIER NEW",     "FIXEDSYS",    "MARLETT",
        "MODERN", "MS SANS SERIF", "MS SERIF",        "SMALL FONTS", "SYMBOL",
        "SYSTEM", "TERMINAL",      "TIMES NEW ROMAN", "WINGDINGS"};
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    for (std::size_t i = 0; i < std::size(kFonts); ++i)
        if (upper == kFonts[i]) return std::int16_t(i + 1);
    return 0;
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    // The error code covers the file system's own failures; making the path can still throw.
    try {
        std::error_code error;
        bool regular = std::filesystem::is_regular_file(std::filesystem::path(path), error);
        return !error && regular;
    } catch (...) {
        return false;
    }
}

// Looks at the text alone, without the disk. Both slashes separate on every platform, and a ".."
// piece is refused even where the path would come back inside, as in "a/../b"; "..b" is an
// ordinary name.
bool StaysInFolder(std::string_view value) {
    if (value.empty()) return false;
    // System calls end a path at a NUL, so the name opened would differ from the one tested.
    if (value.find('\0') != std::string_view::npos) return false;
    if (value.front() == '/' || value.front() == '\\') return false;
    if (value.size() >= 2 && value[1] == ':' &&
        ((value[0] >= 'A' && value[0] <= 'Z') || (value[0] >= 'a' && value[0] <= 'z')))
        return false;
    std::size_t start = 0;
    // The bound includes size() so that an empty piece after a trailing slash is handled too;
    // substr allows that position. Once end is size(), start becomes size() + 1 and the loop
    // stops.
    while (start <= value.size()) {
        std::size_t end = value.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = value.size();
        if (value.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// Finds the spelling under which a file exists: the value as it is, or else its characters as
// Windows-1252 bytes, so that "é" (C3 A9 in UTF-8) is also looked for as E9. Where neither is
// found the value comes back unchanged.
std::string NameOnDisk(const std::string& folder, const std::string& value) {
    std::error_code error;
    // symlink_status does not follow links, so even a dangling link counts as present here.
    if (value.empty() || std::filesystem::symlink_status(folder + value, error).type() !=
                             std::filesystem::file_type::not_found)
        return value;
    std::string bytes;
    bool changed = false;
    for (char32_t c : Utf8ToU32(value)) {
        const int b = CharToCp1252(c);
        if (b < 0) return value;
        changed = changed || b >= 0x80;
        bytes += char(b);
    }
    // Pure ASCII gives the same bytes and needs no second look. The new spelling is another path,
    // so it has to pass the folder test itself.
    if (!changed || !ResolvesInsideFolder(folder, bytes) ||
        std::filesystem::symlink_status(folder + bytes, error).type() ==
            std::filesystem::file_type::not_found)
        return value;
    return bytes;
}

// Tests the text first, then where links on the disk really lead. The folder is put before the
// value as it stands, so it must end in its separator.
bool ResolvesInsideFolder(const std::string& folder, std::string_view value) {
    if (!StaysInFolder(value)) return false;
    try {
        namespace fs = std::filesystem;
        std::error_code error;
        const fs::path path(folder + std::string(value));
        const fs::file_status status = fs::symlink_status(path, error);
        // Tested before error, since a missing file can set the error code as well.
        if (status.type() == fs::file_type::not_found) return true;  // nothing to lead anywhere
        if (error) return false;
        // A plain name of an ordinary file (no link) right in the folder lies inside it
        // whatever the folder resolves to: no need to resolve both (many system calls for
        // every SLOWAUDIO line of a long lesson).
        if (status.type() == fs::file_type::regular &&
            value.find_first_of("/\\") == std::string_view::npos && value != ".")
            return true;
        const fs::path base =
            fs::canonical(folder.empty() ? fs::path(".") : fs::path(folder), error);
        if (error) return false;
        // A dangling link resolves to nothing and is refused with the rest.
        const fs::path target = fs::canonical(path, error);
        if (error) return false;
        // Compares whole path components, so "/data/pictures/x" does not count as inside
        // "/data/pic". The target must also have a component left over: the folder itself is not
        // inside itself.
        auto b = base.begin(), t = target.begin();
        for (; b != base.end(); ++b, ++t)
            if (t == target.end() || *t != *b) return false;
        return t != target.end();
    } catch (...) {
        return false;
    }
}

// Has three answers: a pointer tells whether the listed entry is an ordinary file, null with
// absent set means that the listing lacks the name, and plain null means that the caller must ask
// the disk. The listing is read once, so files added later stay absent for this object.
const bool* FolderFiles::Listed(std::string_view value, bool& absent) {
    // A short list of values costs less than reading a large folder.
    constexpr std::size_t kAskedBeforeListing = 32;
    absent = false;
    const bool plain = StaysInFolder(value) && value != "." &&
                       value.find_first_of("/\\") == std::string_view::npos;
    if (!plain) return nullptr;
    // The 33rd plain name starts the listing. tried_ is set before the attempt, so a folder that
    // cannot be read is not tried again.
    if (!tried_ && ++asked_ > kAskedBeforeListing && !folder_.empty()) {
        tried_ = true;
        std::error_code error;
        std::filesystem::directory_iterator it(folder_, error), end;
        for (; !error && it != end; it.increment(error)) {
            // The type comes with the listing: no call per entry.
            const bool link = it->is_symlink(error);
            // A link is entered as false, which sends the callers on to the tests that resolve it.
            const bool regular = !error && !link && it->is_regular_file(error);
            entries_.emplace(it->path().filename().string(), !error && regular);
        }
        listed_ = !error;
        // Half a listing would call existing files absent, so it is thrown away.
        if (error) entries_.clear();
    }
    if (!listed_) return nullptr;
    auto found = entries_.find(std::string(value));
    if (found == entries_.end()) {
        absent = true;
        return nullptr;
    }
    return &found->second;
}

bool FolderFiles::ResolvesInside(std::string_view value) {
    bool absent = false;
    const bool* regular = Listed(value, absent);
    if (absent) return true;  // not there: nothing to lead anywhere
    // False is not a refusal: a link or a subfolder may still lie inside, which the full test
    // finds out.
    if (regular && *regular) return true;
    return ResolvesInsideFolder(folder_, value);
}

bool FolderFiles::IsRegularFile(std::string_view value) {
    bool absent = false;
    const bool* regular = Listed(value, absent);
    if (absent) return false;
    // A false entry may be a link to a regular file, so the disk is asked.
    if (regular && *regular) return true;
    std::error_code error;
    return std::filesystem::is_regular_file(folder_ + std::string(value), error);
}

// Removes the last character without looking at it: "pics/" gives "pics".
std::string FolderWithoutSeparator(const std::string& folder) {
    if (folder.empty()) throw SettingValueError("no folder to shorten");
    return folder.substr(0, folder.size() - 1);
}

// ---- SettingsReader.

SettingsReader::SettingsReader(LoaderContext& context) : context_(context) {}

// The key is kept even when the read fails, because Fallback() needs it. A missing key leaves an
// empty value, so the methods below treat missing and empty alike.
bool SettingsReader::Read(const std::string& key) {
    key_ = key;
    value_.clear();
    try {
        value_ = context_.settings.Item(key);
        return true;
    } catch (...) {
        value_.clear();
        return false;
    }
}

float SettingsReader::TwipsPerPixelX() const {
    return context_.view.GetPlatform().TwipsPerPixelX();
}
float SettingsReader::TwipsPerPixelY() const {
    return context_.view.GetPlatform().TwipsPerPixelY();
}

float SettingsReader::Number() const {
    std::optional<float> v = ParseNumber(value_);
    if (!v) NotOfKind("a number", value_);
    return *v;
}

// The fallback is already in twips and is returned as it is; only a value from the settings is
// multiplied.
float SettingsReader::PixelsXOr(float twipsFallback) const {
    if (Empty()) return twipsFallback;
    std::optional<float> v = ParsePixels(value_, TwipsPerPixelX());
    if (!v) NotOfKind("pixels", value_);
    return *v;
}

float SettingsReader::PixelsYOr(float twipsFallback) const {
    if (Empty()) return twipsFallback;
    std::optional<float> v = ParsePixels(value_, TwipsPerPixelY());
    if (!v) NotOfKind("pixels", value_);
    return *v;
}

std::int16_t SettingsReader::IntegerOr(std::int16_t fallback) const {
    if (Empty()) return fallback;
    std::optional<std::int16_t> v = ParseInteger(value_);
    if (!v) NotOfKind("a 16-bit integer", value_);
    return *v;
}

std::int32_t SettingsReader::LongOr(std::int32_t fallback) const {
    if (Empty()) return fallback;
    std::optional<std::int32_t> v = ParseLong(value_);
    if (!v) NotOfKind("a 32-bit integer", value_);
    return *v;
}

bool SettingsReader::BooleanOr(bool fallback) const {
    if (Empty()) return fallback;
    std::optional<bool> v = ParseBoolean(value_);
    if (!v) NotOfKind("a boolean", value_);
    return *v;
}

// Finds "Label(3).Top" through its "(#)" entry. The reference points into the static table, so a
// view of it stays valid.
const std::string& SettingsReader::Fallback() const {
    const SettingsKey* key = FindSettingsKey(key_);
    if (!key) throw SettingValueError(key_ + " is no settings key");
    return key->fallback;
}

float SettingsReader::PixelsOrDefault(float twipsPerPixel) const {
    if (!Empty()) {
        std::optional<float> v = ParsePixels(value_, twipsPerPixel);
        if (!v) NotOfKind("pixels", value_);
        return *v;
    }
    // A default given in twips is not converted.
    std::string_view fallback = Fallback();
    constexpr std::string_view kTwips = " twips";
    // The comparison is strict, so something must stand before the suffix.
    const bool twips = fallback.size() > kTwips.size() &&
                       fallback.substr(fallback.size() - kTwips.size()) == kTwips;
    if (twips) fallback.remove_suffix(kTwips.size());
    // "50 twips" becomes "50" with a factor of 1, while "20" is multiplied as pixels.
    std::optional<float> v = ParsePixels(fallback, twips ? 1 : twipsPerPixel);
    if (!v) throw SettingValueError(key_ + " has no default");
    return *v;
}

float SettingsReader::PixelsXOrDefault() const {
    return PixelsOrDefault(TwipsPerPixelX());
}

float SettingsReader::PixelsYOrDefault() const {
    return PixelsOrDefault(TwipsPerPixelY());
}

namespace {

template <typename T>
T DefaultOf(const std::optional<T>& parsed, const std::string& key) {
    if (!parsed) throw SettingValueError(key + " has no default");
    return *parsed;
}

}  // namespace

// The default stands in only for an empty value; a text that is no number throws, and the caller's
// setting is then left alone.
float SettingsReader::NumberOrDefault() const {
    return Empty() ? DefaultOf(ParseNumber(Fallback()), key_) : Number();
}

std::int16_t SettingsReader::IntegerOrDefault() const {
    // The value is not empty on this branch, so the 0 is never used.
    return Empty() ? DefaultOf(ParseInteger(Fallback()), key_) : IntegerOr(0);
}

std::int32_t SettingsReader::LongOrDefault() const {
    return Empty() ? DefaultOf(ParseLong(Fallback()), key_) : LongOr(0);
}

bool SettingsReader::BooleanOrDefault() const {
    return Empty() ? DefaultOf(ParseBoolean(Fallback()), key_) : BooleanOr(false);
}

std::string SettingsReader::TextOrDefault() const {
    return Empty() ? Fallback() : value_;
}

std::string SettingsReader::Quoted() const {
    std::optional<std::string> v = ParseQuotedText(value_);
    if (!v) NotOfKind("a quoted text", value_);
    return *v;
}

// A malformed colour gives null just as an empty one does, and does not throw as the numbers do.
std::optional<Rgb> SettingsReader::RgbValue() const {
    Rgb rgb{};
    if (Empty() || !ParseRgbColour(value_, rgb)) return std::nullopt;
    return rgb;
}

std::optional<Colour> SettingsReader::ColourValue() const {
    std::optional<Rgb> rgb = RgbValue();
    if (!rgb) return std::nullopt;
    return ToColour(*rgb);
}

std::optional<std::string> SettingsReader::FileQuiet(const std::string& folder) const {
    // The folder test comes before the file is looked for, so a value that leads outside gives the
    // same null as a missing file.
    if (Empty() || !ResolvesInsideFolder(folder, value_)) return std::nullopt;
    std::string path = folder + value_;
    if (!FileExists(path)) return std::nullopt;
    return path;
}

std::optional<std::string> SettingsReader::File(const std::string& folder) {
    // An empty value means that no file was asked for, so nothing is reported.
    if (Empty()) return std::nullopt;
    std::optional<std::string> path = FileQuiet(folder);
    // A value that would leave its folder is refused as if the file were missing.
    if (!path) Report("Unable to open " + folder + value_);
    return path;
}

void SettingsReader::Report(const std::string& text) {
    context_.manager.ReportStatus(context_.tool, ReportFile, text);
}

}  // namespace orvane
