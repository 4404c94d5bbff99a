/*
 * Turns transcript text into sentences in one pass, carrying the current speaker from line to line
 * until another name replaces it.
 */
#include "authoring/Transcript.h"

#include "authoring/CueText.h"
#include "course/TextDecoding.h"

namespace orvane {
namespace {

// Tabs, other control characters and runs of blanks become one space; the ends are trimmed.
std::string CleanLine(std::string_view line) {
    std::string out;
    bool blank = false;
    for (char c : line) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
            blank = true;
            continue;
        }
        // The space waits for the next visible character, so a trailing run is never written and a
        // leading one finds out still empty.
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

}  // namespace

std::vector<TranscriptSentence> ParseTranscript(std::string_view text,
                                                const std::string& defaultSpeaker) {
    std::vector<TranscriptSentence> out;
    std::string actor = defaultSpeaker;
    int number = 0;
    for (const std::string& raw : SplitLines(text)) {
        ++number;
        std::string line = CleanLine(raw);
        if (line.empty()) continue;
        SpeakerSplit split = SplitSpeaker(line);
        // Set before the empty-text check, so a name alone on its line still changes the speaker.
        if (split.speaker) actor = *split.speaker;
        if (split.text.empty()) continue;
        out.push_back({number, actor, split.text});
    }
    return out;
}

}  // namespace orvane
