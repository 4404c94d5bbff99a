// The course text decoder, the line splitter and the course files' settings lines: whatever
// the bytes, the text is valid UTF-8, valid UTF-8 stays as it is (less a byte-order mark), and
// the lines hold no line break; an author's UTF-16 file decodes to valid UTF-8 too.
#include <cstdlib>
#include <string>

#include "FuzzCheck.h"
#include "course/CourseFolder.h"
#include "course/TextDecoding.h"

using orvane::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool valid = IsValidUtf8(bytes);
    const std::string text = DecodeCourseText(bytes);
    Check(IsValidUtf8(text));
    if (valid) {
        std::string_view expected = bytes;
        if (expected.substr(0, 3) == "\xEF\xBB\xBF") expected.remove_prefix(3);
        Check(text == expected);
    }
    Check(DecodeCourseText(text) == text || text.substr(0, 3) == "\xEF\xBB\xBF");
    // An author's file: UTF-16 with its mark, else as a course's text.
    const std::string authored = DecodeAuthorText(bytes);
    Check(IsValidUtf8(authored));
    if (bytes.substr(0, 2) != "\xFF\xFE" && bytes.substr(0, 2) != "\xFE\xFF")
        Check(authored == text);

    std::size_t total = 0;
    for (const std::string& line : SplitLines(text)) {
        Check(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos);
        total += line.size();
    }
    Check(total <= text.size());

    for (const auto& [key, value] : ParseSettingsText(text)) {
        Check(key.size() + value.size() <= text.size());
    }
    return 0;
}
