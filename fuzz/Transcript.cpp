// orvane-align's reading of a transcript: the bytes decoded as a course text, cut into
// sentences, and every sentence into the words the recogniser listens for; espeak-ng's phoneme
// output mapped to phones. A sentence must stay one line of a lesson script, and every reading
// words without blanks at their ends.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzCheck.h"
#include "authoring/EspeakPhones.h"
#include "authoring/SpokenWords.h"
#include "authoring/Transcript.h"
#include "course/TextDecoding.h"

using orvane::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int line = 0;
    for (const TranscriptSentence& s : ParseTranscript(DecodeAuthorText(bytes))) {
        Check(s.line > line);
        line = s.line;
        Check(!s.text.empty() && !s.actor.empty());
        Check(s.text.find_first_of("\r\n") == std::string::npos);
        Check(s.text.front() != ' ' && s.text.back() != ' ');
        for (const SpokenToken& t : SpokenTokens(s.text)) {
            Check(!t.readings.empty());
            for (const std::string& r : t.readings) {
                Check(!r.empty() && r.front() != ' ' && r.back() != ' ');
                Check(r.find("  ") == std::string::npos);
                for (char c : r) Check(!(c >= 'A' && c <= 'Z'));
            }
        }
    }
    std::string phones = EspeakToCmuPhones(bytes);
    Check(phones.empty() || (phones.front() != ' ' && phones.back() != ' '));
    return 0;
}
