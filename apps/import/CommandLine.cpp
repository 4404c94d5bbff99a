/*
 * Reads one option at a time for commands that walk their words with an index. ReadSharedOption
 * compares the word with the shared spellings, takes a value through TakeOptionValue, which moves
 * the index onto it, and checks it where the option has a rule; the caller's loop then steps past
 * it. A word it does not know leaves the index and the options untouched.
 */
#include "CommandLine.h"

#include "util/Number.h"

namespace orvane {

bool TakeOptionValue(const std::vector<std::string>& args, std::size_t& at, std::string& into,
                     std::string& error) {
    // With {"-o", "a.txt"} and at 0, the value is "a.txt" and at becomes 1. The next word is taken
    // whatever it looks like, even one that starts with a dash.
    if (at + 1 >= args.size()) {
        error = args[at] + " needs a value";
        return false;
    }
    into = args[++at];
    return true;
}

OptionRead ReadSharedOption(const std::vector<std::string>& args, std::size_t& at,
                            CourseCommandOptions& into, std::string& error) {
    const std::string& a = args[at];
    auto text = [&](std::string& field) {
        return TakeOptionValue(args, at, field, error) ? OptionRead::Taken : OptionRead::Failed;
    };
    if (a == "-h" || a == "--help") {
        into.help = true;
        return OptionRead::Taken;
    }
    if (a == "-o" || a == "--output") return text(into.output);
    if (a == "--course") return text(into.course);
    if (a == "--video") return text(into.video);
    if (a == "--slow-audio") return text(into.slowAudioDir);
    if (a == "--tool") return text(into.tool);
    if (a == "--lesson") return text(into.lesson);
    if (a == "--force") {
        into.force = true;
        return OptionRead::Taken;
    }
    std::string v;
    if (a == "--time-format") {
        if (!TakeOptionValue(args, at, v, error)) return OptionRead::Failed;
        if (v != "0" && v != "1") {
            error = "--time-format is 0 (seconds) or 1 (milliseconds), not \"" + v + "\"";
            return OptionRead::Failed;
        }
        into.timeFormat = v == "1" ? 1 : 0;
        return OptionRead::Taken;
    }
    if (a == "--speaker") {
        if (!TakeOptionValue(args, at, into.speaker, error)) return OptionRead::Failed;
        // The field is already overwritten here, so after Failed the options are not to be used.
        if (into.speaker.find_first_not_of(" \t") == std::string::npos) {
            error = "--speaker needs a name";
            return OptionRead::Failed;
        }
        return OptionRead::Taken;
    }
    if (a == "--speed") {
        if (!TakeOptionValue(args, at, v, error)) return OptionRead::Failed;
        // The decimal grammar of the course's own files: "nan" and "inf" are no speed.
        const std::optional<double> n = ParseDecimal(v);
        // The missing number is tested first, since *n may be read only when n holds one.
        if (!n || *n < 0.5 || *n > 0.9) {
            error = "--speed is a number from 0.5 to 0.9, not \"" + v + "\"";
            return OptionRead::Failed;
        }
        into.speed = *n;
        return OptionRead::Taken;
    }
    return OptionRead::NotShared;
}

}  // namespace orvane
