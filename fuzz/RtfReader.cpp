// Our RTF reader on any bytes, with the document's promises checked: runs cover the text in
// order, paragraph starts are in order and inside it, and UTF-8 conversion round-trips.
#include <cstdlib>
#include <string>

#include "FuzzCheck.h"
#include "richtext/RtfReader.h"

using orvane::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    RtfDocument doc = ReadRtf(rtf);

    const std::int64_t length = std::int64_t(doc.text.size());
    std::int64_t at = 0;
    for (const RtfRun& run : doc.runs) {
        Check(run.start == at && run.length > 0);
        at += run.length;
    }
    Check(at == length);
    Check(doc.runs.empty() == doc.text.empty());
    Check(!doc.paragraphStarts.empty() && doc.paragraphStarts.front() == 0);
    for (std::size_t i = 1; i < doc.paragraphStarts.size(); ++i) {
        Check(doc.paragraphStarts[i] > doc.paragraphStarts[i - 1]);
        Check(doc.paragraphStarts[i] <= length);
    }

    // Text from the reader is valid code points: UTF-8 and back gives the same characters.
    std::string utf8 = U32ToUtf8(doc.text);
    Check(Utf8ToU32(utf8) == doc.text);
    // And any bytes survive the trip the other way as characters.
    std::u32string chars = Utf8ToU32(rtf);
    Check(Utf8ToU32(U32ToUtf8(chars)) == chars);
    return 0;
}
