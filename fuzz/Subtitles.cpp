// The subtitle importer: the bytes decoded as a course text, read as SRT or WebVTT, made into
// sentences (a line each, and joined) and written as a lesson script, which must read back as
// a script whose first line names the clip.
#include <cstdlib>
#include <string>

#include "FuzzCheck.h"
#include "authoring/LessonWriter.h"
#include "authoring/Subtitles.h"
#include "authoring/Timestamp.h"
#include "course/TextDecoding.h"

using orvane::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text = DecodeAuthorText(bytes);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.erase(0, 3);
    const SubtitleFile file = ParseSubtitles(text);
    for (const Cue& cue : file.cues) Check(cue.line >= 1);
    for (bool join : {false, true}) {
        ImportOptions options;
        options.join = join;
        const ImportedLesson lesson = MakeSentences(file, options);
        for (TimeUnit unit : {TimeUnit::Seconds, TimeUnit::Milliseconds}) {
            const std::string script = WriteLessonScript("clip.webm", lesson.sentences, unit);
            const std::vector<std::string> lines = SplitLines(script);
            Check(!lines.empty() && lines.front() == "VIDEO clip.webm");
        }
    }
    if (auto ms = ParseTimestamp(bytes)) {
        Check(*ms >= 0);
        FormatPosition(*ms, TimeUnit::Seconds);
        FormatPosition(*ms, TimeUnit::Milliseconds);
    }
    return 0;
}
