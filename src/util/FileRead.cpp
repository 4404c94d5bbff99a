/*
 * Checks a path by its file status, then opens it, and reads it in chunks while counting the bytes
 * against the cap. ReadCappedFile goes through OpenRegularFile, which in turn asks
 * RegularFileFault, so the kind of file is settled before any open. Faults come back as values
 * that FileFaultText turns into words.
 */
#include "util/FileRead.h"

#include <system_error>

namespace fs = std::filesystem;

namespace orvane {

std::string FileFaultText(FileFault fault, std::uintmax_t maxBytes) {
    switch (fault) {
        case FileFault::None:
            return "can be read";
        case FileFault::Missing:
            return "no such file";
        case FileFault::NotRegular:
            return "is not a regular file (a FIFO, a device or a folder)";
        case FileFault::TooLarge: {
            const bool mebibytes = maxBytes >= (1u << 20);
            // Whole units only, the remainder dropped: 64u << 20 gives "64 MiB", and a cap of 1.5
            // MiB would read "1 MiB".
            return "is larger than " + std::to_string(mebibytes ? maxBytes >> 20 : maxBytes >> 10) +
                   (mebibytes ? " MiB" : " KiB");
        }
        case FileFault::Unreadable:
            break;
    }
    return "cannot be read";
}

FileFault RegularFileFault(const fs::path& file, std::uintmax_t maxBytes) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // Tested before error, because a missing path may set error as well and would then be reported
    // as Unreadable.
    if (status.type() == fs::file_type::not_found) return FileFault::Missing;
    if (error) return FileFault::Unreadable;
    if (status.type() != fs::file_type::regular) return FileFault::NotRegular;
    const std::uintmax_t size = fs::file_size(file, error);
    // A failed size query counts as None here; ReadCappedFile still counts the bytes it gets.
    return !error && size > maxBytes ? FileFault::TooLarge : FileFault::None;
}

FileFault OpenRegularFile(const fs::path& file, std::ifstream& in) {
    if (in.is_open()) in.close();
    if (FileFault fault = RegularFileFault(file); fault != FileFault::None) return fault;
    in.open(file, std::ios::binary);
    return in.is_open() ? FileFault::None : FileFault::Unreadable;
}

FileFault ReadCappedFile(const fs::path& file, std::uintmax_t maxBytes, std::string& bytes) {
    bytes.clear();
    std::ifstream in;
    if (FileFault fault = OpenRegularFile(file, in); fault != FileFault::None) return fault;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    // OpenRegularFile was given no cap, so a file already too large is refused here, before
    // reading.
    if (!error && size > maxBytes) return FileFault::TooLarge;
    // The size is a hint only: the file may grow, or (in /proc) say 0.
    if (!error) bytes.reserve(std::size_t(size));
    char chunk[64 * 1024];
    while (in) {
        in.read(chunk, sizeof chunk);
        // The last, short read puts the stream in a failed state but still delivers bytes, so
        // gcount decides, not the stream.
        const std::streamsize got = in.gcount();
        if (got <= 0) break;
        // Compared before appending, so bytes never outgrows the cap; a file of exactly maxBytes
        // passes.
        if (bytes.size() + std::uintmax_t(got) > maxBytes) {
            bytes.clear();
            bytes.shrink_to_fit();
            return FileFault::TooLarge;
        }
        bytes.append(chunk, std::size_t(got));
    }
    if (in.bad()) {
        bytes.clear();
        return FileFault::Unreadable;
    }
    return FileFault::None;
}

}  // namespace orvane
