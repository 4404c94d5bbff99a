// The settings keys: one table of every key a loader reads, with the kind of its value, the
// default a missing or empty key means, and the loader that reads it. The loaders take their
// defaults from it, the checker knows the keys and their kinds from it, and the course author's
// guide lists the same keys, kinds and defaults (a test compares them).
//
// A key is written as the guide writes it; "(#)" stands for an index of digits ("Label(#).Top"
// matches "Label(12).Top"). Keys match without regard to ASCII letter case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct ModuleState;

// The kind of a value, as its loader converts it (the parse functions of SettingsReader.h).
enum class KeyKind {
    Number,        // ParseNumber
    Pixels,        // ParsePixels: a number of pixels, converted to twips
    Integer,       // ParseInteger, 16-bit
    Long,          // ParseLong, 32-bit
    Boolean,       // ParseBoolean
    RgbColour,     // ParseRgbColour: RGB(red, green, blue)
    ColourNumber,  // ParseLong: red + 256 * green + 65536 * blue
    Text,          // as written
    Quoted,        // ParseQuotedText
    FontName,      // a font family name (for a bar: FontNumber)
    File,          // a file inside a folder (SettingsReader::File)
    Drill,         // the drill keys' own kinds (ReadDrillKey)
};

enum class KeyLoader { Layout, Look, Bar, Drill };

struct SettingsKey {
    std::string name;  // "rtfText.TextFontSize", "Label(#).Caption"
    KeyKind kind;
    // The value a missing or empty key means, written in the key's kind; a pixels default ends
    // in " twips" when it is given in twips (else it is in pixels). Empty when the loader has
    // no fixed default: it keeps what is there, computes one, or does nothing.
    std::string fallback;
    // The default in the author's words, as the guide writes it.
    std::string shown;
    KeyLoader loader;
};

// Every key, in the table's fixed order.
const std::vector<SettingsKey>& SettingsKeys();

// The key with each "(digits)" written "(#)", in lower case; index gets the first digits
// (unless it is null or already holds some).
std::string SettingsKeyPattern(std::string_view key, std::string* index = nullptr);

// The key's entry (letter case ignored, an index matching "(#)"), or null when no loader
// reads the key.
const SettingsKey* FindSettingsKey(std::string_view key);

// The words of a kind as the guide writes them: "number", "pixels", "font name", ...
std::string_view KindWords(KeyKind kind);

// Puts the module-level values the settings set back as a new process has them (empty texts,
// no pictures, no drill defaults). A tool's load does not: those values live as long as the
// process, and a key a later Init lacks or cannot read keeps what an earlier one set. A host
// that opens each course as a fresh player would (orvane-check) calls this first.
void ResetSettingsValues(ModuleState& m);

}  // namespace orvane
