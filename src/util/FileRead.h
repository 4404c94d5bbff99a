// Reading the files a course, a host or an author hands us: only regular files, and only up to
// a size that a real course never reaches. A FIFO, a device, a folder or a link to one of them
// is refused before it is opened (opening a FIFO waits for a writer; a device can read for
// ever), and a file past its cap is refused before its bytes are read, so that no file can
// hang a program or fill its memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace orvane {

// Caps in bytes. Text: settings, course lists, lesson scripts, bar scripts, scenarios,
// subtitles. Pictures: bitmaps, wallpapers, cursors (their pixels have caps of their own).
// Side files hold one number.
inline constexpr std::uintmax_t kMaxTextFileBytes = 64u << 20;
inline constexpr std::uintmax_t kMaxPictureFileBytes = 64u << 20;
inline constexpr std::uintmax_t kMaxSideFileBytes = 64u << 10;

enum class FileFault {
    None,
    Missing,     // nothing there (or a link to nothing)
    NotRegular,  // a folder, FIFO, socket or device
    TooLarge,    // more bytes than the cap
    Unreadable,  // exists but cannot be opened or read
};

// What an author reads after the file's name: "no such file", "is not a regular file (a FIFO,
// a device or a folder)", "is larger than 64 MiB", "cannot be read".
std::string FileFaultText(FileFault fault, std::uintmax_t maxBytes);

// The fault of a path before it is opened: None for a regular file (through links) of at most
// maxBytes bytes.
FileFault RegularFileFault(const std::filesystem::path& file,
                           std::uintmax_t maxBytes = UINTMAX_MAX);

// Reads the whole file into bytes (cleared first). A file that grows past maxBytes while it is
// read is TooLarge, and bytes then holds nothing.
FileFault ReadCappedFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                         std::string& bytes);

// Opens a regular file for reading in binary; `in` is left closed on a fault. For readers that
// take only a header, and stop on their own.
FileFault OpenRegularFile(const std::filesystem::path& file, std::ifstream& in);

}  // namespace orvane
