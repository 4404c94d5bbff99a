// Subtitle files: SRT and WebVTT, read into cues.
//
// A file is blocks of lines separated by blank lines. A block's timing line is its first line
// holding "-->": "START --> END", then anything (WebVTT cue settings, SRT coordinates),
// ignored. Lines before it (an SRT number, a WebVTT cue identifier) are not kept; the lines
// after it are the cue's text, up to a line that reads as another timing line (a cue whose
// blank line before it is missing; an SRT number just before it is dropped). A WebVTT file starts
// with "WEBVTT"; its header block and its NOTE, STYLE and REGION blocks are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

enum class SubtitleFormat { Srt, WebVtt };

struct Cue {
    int line = 0;  // line number of the timing line, from 1
    std::int64_t startMs = 0, endMs = 0;
    std::vector<std::string> lines;  // the text lines as written (markup and all)
};

// Something an author should look at; line counts from 1 in the subtitle file.
struct ImportWarning {
    int line = 0;
    std::string text;
};

struct SubtitleFile {
    SubtitleFormat format = SubtitleFormat::Srt;
    std::vector<Cue> cues;  // in file order
    std::vector<ImportWarning> warnings;
};

// Reads decoded text (UTF-8, no byte-order mark; LF, CR LF or CR). WebVTT when the first line
// is "WEBVTT" alone or followed by a blank, else SRT. Blocks without a timing line and timing
// lines that do not read are skipped with a warning; nothing here throws.
SubtitleFile ParseSubtitles(std::string_view text);

}  // namespace orvane
