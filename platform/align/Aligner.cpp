#include "Aligner.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>

#include <cstdio>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "Espeak.h"

namespace orvane {
namespace {

// Digital silence and the near-silence of synthetic speech throw the recogniser off every
// path through the grammar ("final result does not match"). A faint fixed noise, about
// -60 dB, under any recording's own floor, keeps it on; it is measured to need 64 units.
constexpr int kDither = 64;
constexpr const char* kPackagedModel = "/usr/share/pocketsphinx/model/en-us/en-us";

// Words the grammar can name as they are; others go in under an alias.
bool PlainWord(const std::string& w) {
    if (w.empty()) return false;
    for (char c : w) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '\'' || c == '.';
        if (!ok) return false;
    }
    return true;
}

int CountPhones(const std::string& phones) {
    if (phones.empty()) return 0;
    return int(std::count(phones.begin(), phones.end(), ' ')) + 1;
}

// "the(2)" is the dictionary's second pronunciation of "the".
std::string BaseWord(std::string w) {
    if (!w.empty() && w.back() == ')') {
        std::size_t open = w.rfind('(');
        if (open != std::string::npos && open > 0) w.erase(open);
    }
    return w;
}

}  // namespace

std::optional<AcousticModel> FindAcousticModel(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    fs::path hmm = dir.empty() ? fs::path(kPackagedModel) : fs::path(dir);
    std::error_code ec;
    if (!fs::is_regular_file(hmm / "mdef", ec)) {
        error = dir.empty() ? "the packaged acoustic model is not installed (" + hmm.string() +
                                  "; Debian: apt-get install pocketsphinx-en-us)"
                            : hmm.string() + " holds no acoustic model (no mdef file)";
        return std::nullopt;
    }
    for (const fs::path& folder : {hmm, hmm.parent_path()}) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (entry.path().extension() == ".dict" && entry.is_regular_file(ec))
                found.push_back(entry.path());
        }
        if (found.size() == 1) return AcousticModel{hmm.string(), found[0].string()};
        if (found.size() > 1) {
            error = folder.string() + " holds more than one .dict file";
            return std::nullopt;
        }
    }
    error = "no pronouncing dictionary (.dict) in " + hmm.string() + " or its parent folder";
    return std::nullopt;
}

struct Aligner::Impl {
    ps_decoder_t* ps = nullptr;
    cmd_ln_t* config = nullptr;
    AcousticModel model;
    std::map<std::string, std::string> aliases;  // grammar name -> word
    int nextAlias = 0;
    int searches = 0;
    ~Impl() {
        if (ps) ps_free(ps);
        if (config) cmd_ln_free_r(config);
    }
    // The phones of word in the dictionary, or empty.
    std::string Lookup(const std::string& word) {
        char* phones = ps_lookup_word(ps, word.c_str());
        if (!phones) return {};
        std::string out = phones;
        ckd_free(phones);
        return out;
    }
};

Aligner::Aligner(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Aligner::~Aligner() = default;

std::unique_ptr<Aligner> Aligner::Open(const AcousticModel& model, std::string& error) {
    err_set_logfp(nullptr);
    auto impl = std::make_unique<Impl>();
    impl->model = model;
    // Silence removal would cut the pauses the edges are found by; no language model is
    // loaded (the grammar is the only search). Beams wider than the defaults keep the path
    // through noise 15 dB under the speech, at about the same speed (the grammar is narrow).
    impl->config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.hmm.c_str(), "-dict",
                               model.dictionary.c_str(), "-remove_silence", "no", "-beam", "1e-60",
                               "-pbeam", "1e-60", "-wbeam", "1e-40", nullptr);
    if (!impl->config) {
        error = "the recogniser does not take the model " + model.hmm;
        return nullptr;
    }
    impl->ps = ps_init(impl->config);
    if (!impl->ps) {
        error = "the acoustic model " + model.hmm + " or its dictionary " + model.dictionary +
                " cannot be loaded";
        return nullptr;
    }
    return std::unique_ptr<Aligner>(new Aligner(std::move(impl)));
}

namespace {

using Reading = std::vector<std::string>;  // grammar names of words
// Per token of a sentence, the readings it can be said as.
using SentenceGrammar = std::vector<std::vector<Reading>>;

struct Segment {
    std::string name;
    int sf, ef;  // frames, inclusive
    double ascr;
};

void SplitWords(const std::string& text, const std::function<void(std::string)>& each) {
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t blank = std::min(text.find(' ', from), text.size());
        if (blank > from) each(text.substr(from, blank - from));
        from = blank + 1;
    }
}

// The grammar of sentences [from, to) as a word graph in sphinxbase's FSG text form. State
// B(k) lies before sentence k; the sentences run in order, and up to maxSkip of them in a row
// may be missing: from B(k) the recogniser enters sentence k or, through a state that leads
// only into it, one of the maxSkip after it. Unlimited skipping (maxSkip 0) keeps the first
// words of every later sentence in play at every moment, and the search slows with the
// length of the transcript.
std::string Fsg(const std::vector<SentenceGrammar>& grammar, std::size_t from, std::size_t to,
                std::size_t maxSkip) {
    std::vector<std::size_t> used;
    for (std::size_t k = from; k < to; ++k) {
        if (!grammar[k].empty()) used.push_back(k);
    }
    std::string body;
    int states = 0;
    auto state = [&] { return states++; };
    auto word = [&](int a, int b, const std::string& w) {
        body += "T " + std::to_string(a) + " " + std::to_string(b) + " 1.0 " + w + "\n";
    };
    auto null = [&](int a, int b) {
        body += "T " + std::to_string(a) + " " + std::to_string(b) + " 1.0\n";
    };
    // The words of one reading from state a to state b.
    auto chain = [&](int a, int b, const Reading& r) {
        int at = a;
        for (std::size_t j = 0; j < r.size(); ++j) {
            int next = j + 1 == r.size() ? b : state();
            word(at, next, r[j]);
            at = next;
        }
    };
    std::size_t m = used.size();
    std::vector<int> before(m + 1), entry(m);  // entry: a way in to sentence i only
    for (std::size_t i = 0; i <= m; ++i) before[i] = state();
    for (std::size_t i = 0; i < m; ++i) entry[i] = state();
    for (std::size_t i = 0; i < m; ++i) {
        const SentenceGrammar& g = grammar[used[i]];
        int at = before[i];
        for (std::size_t t = 0; t < g.size(); ++t) {
            int next = t + 1 == g.size() ? before[i + 1] : state();
            for (const Reading& r : g[t]) {
                chain(at, next, r);
                if (t == 0) chain(entry[i], next, r);
            }
            at = next;
        }
        if (maxSkip == 0) {
            null(before[i], before[i + 1]);
            continue;
        }
        for (std::size_t j = i + 1; j <= i + maxSkip && j < m; ++j) null(before[i], entry[j]);
        if (i + maxSkip >= m) null(before[i], before[m]);  // the last ones may be missing too
    }
    return "FSG_BEGIN lesson\nN " + std::to_string(states) + "\nS " + std::to_string(before[0]) +
           "\nF " + std::to_string(before[m]) + "\n" + body + "FSG_END\n";
}

// Missing sentences in a row that the graph may let go; more are found by the search without
// a limit, at its cost.
constexpr std::size_t kMaxSkip = 3;

// The sentences of [first, last) that were placed but whose sound matches them far worse
// than the others' (as FinishTiming doubts them).
std::size_t PoorMatches(const std::vector<RecognisedSentence>& out, std::size_t first,
                        std::size_t last) {
    std::vector<double> scores;
    for (std::size_t k = first; k < last; ++k) {
        if (out[k].found) scores.push_back(out[k].scorePerFrame);
    }
    if (scores.size() < 3) return 0;
    std::vector<double> sorted = scores;
    std::sort(sorted.begin(), sorted.end());
    double median = sorted[sorted.size() / 2];
    return std::size_t(std::count_if(scores.begin(), scores.end(), [&](double v) {
        return v < median - TimingOptions{}.scoreDrop;
    }));
}

}  // namespace

std::optional<std::vector<RecognisedSentence>> Aligner::Align(
    const ClipSound& sound, const std::vector<std::vector<SpokenToken>>& sentences,
    std::string& error) {
    Impl& m = *impl_;
    std::size_t n = sentences.size();
    std::vector<RecognisedSentence> out(n);

    // Every word of every reading: its phones from the dictionary, else from espeak-ng.
    std::set<std::string> words;
    for (const auto& tokens : sentences) {
        for (const SpokenToken& t : tokens) {
            for (const std::string& r : t.readings)
                SplitWords(r, [&](std::string w) { words.insert(std::move(w)); });
        }
    }
    std::map<std::string, std::string> phones;  // word -> phones
    std::vector<std::string> unknown;
    for (const std::string& w : words) {
        std::string p = m.Lookup(w);
        if (p.empty())
            unknown.push_back(w);
        else
            phones[w] = p;
    }
    if (!unknown.empty()) {
        std::string espeakError;
        for (auto& [w, p] : EspeakPronunciations(unknown, m.model.espeakVoice, espeakError)) {
            // A phone the model lacks makes ps_add_word fail: the word stays unknown.
            if (ps_add_word(m.ps, w.c_str(), p.c_str(), FALSE) >= 0) phones[w] = p;
        }
    }
    // The grammar's name for each word.
    std::map<std::string, std::string> names;
    for (const auto& [w, p] : phones) {
        std::string name = w;
        if (!PlainWord(w)) {
            name = "orvanew" + std::to_string(m.nextAlias++);
            if (ps_add_word(m.ps, name.c_str(), p.c_str(), FALSE) < 0) continue;
        }
        names[w] = name;
    }

    std::vector<SentenceGrammar> grammar(n);
    std::map<std::string, std::size_t> sentenceOf;  // the alias of a sentence's first word
    for (std::size_t k = 0; k < n; ++k) {
        for (const SpokenToken& t : sentences[k]) {
            std::vector<Reading> readings;
            int firstPhones = -1;
            for (const std::string& r : t.readings) {
                Reading reading;
                int count = 0;
                bool ok = true;
                SplitWords(r, [&](std::string w) {
                    auto it = names.find(w);
                    if (it == names.end()) {
                        ok = false;
                        return;
                    }
                    reading.push_back(it->second);
                    count += CountPhones(phones[w]);
                });
                if (!ok || reading.empty()) continue;
                if (firstPhones < 0) firstPhones = count;
                if (std::find(readings.begin(), readings.end(), reading) == readings.end())
                    readings.push_back(reading);
            }
            if (readings.empty()) {
                out[k].missingWords.push_back(t.written);
                continue;
            }
            out[k].phones += firstPhones;
            grammar[k].push_back(std::move(readings));
        }
        // The first word of a sentence goes in under a name of the sentence's own, with all
        // its pronunciations, so that the recogniser's words say which sentence they are:
        // repeated lines ("Yes.") cannot be confused.
        if (grammar[k].empty()) continue;
        std::map<std::string, std::string> marked;  // grammar name -> its sentence's alias
        for (Reading& r : grammar[k].front()) {
            auto it = marked.find(r.front());
            if (it == marked.end()) {
                std::string alias = "orvanes" + std::to_string(m.nextAlias++);
                std::string word = r.front();
                std::string pron = m.Lookup(word);
                if (pron.empty() || ps_add_word(m.ps, alias.c_str(), pron.c_str(), FALSE) < 0) {
                    error = "the recogniser's dictionary does not take the word \"" + word + "\"";
                    return std::nullopt;
                }
                for (int alt = 2; alt <= 9; ++alt) {
                    std::string other = m.Lookup(word + "(" + std::to_string(alt) + ")");
                    if (other.empty()) break;
                    std::string name = alias + "(" + std::to_string(alt) + ")";
                    ps_add_word(m.ps, name.c_str(), other.c_str(), FALSE);
                }
                it = marked.emplace(word, alias).first;
                sentenceOf[alias] = k;
            }
            r.front() = it->second;
        }
    }

    // Even fast speech takes 30 ms a phone. A transcript that could not be said in twice the
    // clip's length is another clip's, and its grammar would only cost time and memory.
    double phonesInAll = 0;
    for (const RecognisedSentence& r : out) phonesInAll += r.phones;
    if (phonesInAll * 30 > 2.0 * double(sound.lengthMs()) + 5000) {
        error = "the transcript holds far more speech than the clip (at least " +
                std::to_string(std::int64_t(phonesInAll * 30 / 1000)) + " s of words against " +
                std::to_string(sound.lengthMs() / 1000) + " s of sound): is it this clip's?";
        return std::nullopt;
    }

    // Decodes [fromSample, toSample) against sentences [first, last); false when the
    // recogniser finds no path through the grammar (speech the transcript does not hold).
    auto decode = [&](std::size_t maxSkip, std::size_t fromSample, std::size_t toSample,
                      std::size_t first, std::size_t last, bool& failed) -> bool {
        std::string text = Fsg(grammar, first, last, maxSkip);
        FILE* in = fmemopen(text.data(), text.size(), "r");
        fsg_model_t* fsg = in ? fsg_model_read(in, ps_get_logmath(m.ps),
                                               float(cmd_ln_float32_r(ps_get_config(m.ps), "-lw")))
                              : nullptr;
        if (in) std::fclose(in);
        // A search keeps its name's first grammar: every grammar gets a name of its own.
        std::string search = "lesson" + std::to_string(m.searches++);
        bool set = fsg && ps_set_fsg(m.ps, search.c_str(), fsg) >= 0;
        if (fsg) fsg_model_free(fsg);  // the search holds its own reference
        if (!set || ps_set_search(m.ps, search.c_str()) < 0) {
            error = "the recogniser does not take the transcript's grammar";
            failed = true;
            return false;
        }
        // Frame numbers count from the stream's start: each part is a stream of its own.
        if (ps_start_stream(m.ps) < 0 || ps_start_utt(m.ps) < 0) {
            error = "the recogniser does not start";
            failed = true;
            return false;
        }
        constexpr std::size_t kChunk = 8192;
        std::vector<std::int16_t> chunk(kChunk);
        std::uint32_t seed = 12345;
        for (std::size_t from = fromSample; from < toSample; from += kChunk) {
            std::size_t count = std::min(kChunk, toSample - from);
            for (std::size_t j = 0; j < count; ++j) {
                seed = seed * 1664525u + 1013904223u;
                int noise = int((seed >> 16) % (2 * kDither + 1)) - kDither;
                chunk[j] = std::int16_t(std::clamp(sound.samples[from + j] + noise, -32768, 32767));
            }
            if (ps_process_raw(m.ps, chunk.data(), count, FALSE, FALSE) < 0) {
                ps_end_utt(m.ps);
                error = "the recogniser fails on the sound";
                failed = true;
                return false;
            }
        }
        ps_end_utt(m.ps);
        int32 best = 0;
        if (!ps_get_hyp(m.ps, &best)) return false;

        std::vector<Segment> path;
        for (ps_seg_t* seg = ps_seg_iter(m.ps); seg; seg = ps_seg_next(seg)) {
            std::string w = BaseWord(ps_seg_word(seg));
            if (w.empty() || w[0] == '<' || w[0] == '[' || w == "(NULL)") continue;
            int sf = 0, ef = 0;
            ps_seg_frames(seg, &sf, &ef);
            int32 ascr = 0, lscr = 0, lback = 0;
            ps_seg_prob(seg, &ascr, &lscr, &lback);
            path.push_back({w, sf, ef, double(ascr)});
        }

        // A sentence's words run from its marked first word to the next marked word.
        std::vector<std::size_t> startOf(n, path.size() + 1), endOf(n, 0);
        std::size_t current = n;
        for (std::size_t j = 0; j < path.size(); ++j) {
            auto it = sentenceOf.find(path[j].name);
            if (it != sentenceOf.end()) {
                if (it->second < first || it->second >= last ||
                    (current < n && it->second <= current))
                    return false;
                current = it->second;
                startOf[current] = j;
            }
            if (current == n) return false;
            endOf[current] = j + 1;
        }
        std::int64_t offsetMs = std::int64_t(fromSample) * 1000 / ClipSound::kRate;
        for (std::size_t k = first; k < last; ++k) {
            if (startOf[k] > path.size()) continue;
            RecognisedSentence& r = out[k];
            r.found = true;
            r.startMs = offsetMs + std::int64_t(path[startOf[k]].sf) * 10;
            r.endMs = offsetMs + std::int64_t(path[endOf[k] - 1].ef + 1) * 10;
            double ascr = 0;
            int frames = 0;
            for (std::size_t j = startOf[k]; j < endOf[k]; ++j) {
                ascr += path[j].ascr;
                frames += path[j].ef - path[j].sf + 1;
            }
            r.scorePerFrame = frames > 0 ? ascr / frames : 0;
        }
        return true;
    };

    // Where the whole clip finds no path, it is cut in two at the pause nearest to where the
    // text says the middle sentence begins, and each part is timed on its own, down to single
    // sentences: speech the transcript lacks then costs only the sentences around it.
    std::vector<Pause> pauses;
    bool pausesFound = false;
    bool failed = false;
    std::function<void(std::size_t, std::size_t, std::size_t, std::size_t)> range =
        [&](std::size_t fromSample, std::size_t toSample, std::size_t first, std::size_t last) {
            bool anyWords = false;
            for (std::size_t k = first; k < last; ++k) anyWords = anyWords || !grammar[k].empty();
            if (failed || !anyWords || toSample <= fromSample) return;
            if (decode(kMaxSkip, fromSample, toSample, first, last, failed) || failed) {
                // More sentences missing in a row than the graph lets go show as sentences
                // forced onto the wrong sound: then the search with no limit decides.
                if (failed || PoorMatches(out, first, last) == 0) return;
                std::vector<RecognisedSentence> limited(out.begin() + std::ptrdiff_t(first),
                                                        out.begin() + std::ptrdiff_t(last));
                std::size_t poor = PoorMatches(out, first, last);
                for (std::size_t k = first; k < last; ++k) out[k].found = false;
                if (decode(0, fromSample, toSample, first, last, failed) &&
                    PoorMatches(out, first, last) < poor)
                    return;
                if (failed) return;
                std::copy(limited.begin(), limited.end(), out.begin() + std::ptrdiff_t(first));
                return;
            }
            if (last - first < 2) return;
            if (!pausesFound) {
                pauses = FindPauses(
                    FrameLevels(sound.samples.data(), sound.samples.size(), ClipSound::kRate));
                pausesFound = true;
            }
            double total = 0, before = 0;
            for (std::size_t k = first; k < last; ++k) total += std::max(out[k].phones, 1);
            std::size_t mid = first + (last - first) / 2;
            for (std::size_t k = first; k < mid; ++k) before += std::max(out[k].phones, 1);
            double target = double(fromSample) + double(toSample - fromSample) * before / total;
            double cut = target;
            double bestDistance = 1e18;
            for (const Pause& p : pauses) {
                double middle = double(p.startMs + p.endMs) / 2 * ClipSound::kRate / 1000;
                if (middle <= double(fromSample) || middle >= double(toSample)) continue;
                if (std::abs(middle - target) < bestDistance) {
                    bestDistance = std::abs(middle - target);
                    cut = middle;
                }
            }
            std::size_t at = std::size_t(cut);
            range(fromSample, at, first, mid);
            range(at, toSample, mid, last);
        };
    range(0, sound.samples.size(), 0, n);
    if (failed) return std::nullopt;
    return out;
}

std::optional<std::vector<TimedSentence>> Aligner::TimeSentences(
    const ClipSound& sound, const std::vector<std::string>& texts, std::string& error) {
    std::vector<std::vector<SpokenToken>> tokens;
    for (const std::string& t : texts) tokens.push_back(SpokenTokens(t));
    auto recognised = Align(sound, tokens, error);
    if (!recognised) return std::nullopt;
    std::vector<double> levels =
        FrameLevels(sound.samples.data(), sound.samples.size(), ClipSound::kRate);
    return FinishTiming(*recognised, FindPauses(levels), sound.lengthMs());
}

}  // namespace orvane
