/*
 * Measures how loud a clip is, finds its quiet stretches and fits a recogniser's sentence edges to
 * them. FinishTiming works in passes over one result list: found sentences get their edges, doubts
 * and confidence first, unplaced ones then fill the gaps between those edges, and the last passes
 * remove overlaps and lower the confidence for doubts. The order matters, since later passes read
 * the times and doubts left by earlier ones. Pauses must come in ascending order, as FindPauses
 * makes them, because the lookups choose by position in the list.
 */
#include "authoring/AlignTiming.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "authoring/Timestamp.h"

namespace orvane {
namespace {

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::string Seconds(std::int64_t ms) {
    return FormatPosition(ms, TimeUnit::Seconds) + " s";
}

// The pause that holds t (its start inclusive, its end exclusive), or nullptr.
const Pause* PauseAt(const std::vector<Pause>& pauses, std::int64_t t) {
    for (const Pause& p : pauses) {
        if (p.startMs <= t && t < p.endMs) return &p;
    }
    return nullptr;
}

// The last pause that ends at or before t, or nullptr.
const Pause* PauseBefore(const std::vector<Pause>& pauses, std::int64_t t) {
    // There is no early exit: with ascending pauses the last match is the nearest one before t.
    const Pause* best = nullptr;
    for (const Pause& p : pauses) {
        if (p.endMs <= t) best = &p;
    }
    return best;
}

// The first pause that starts at or after t, or nullptr.
const Pause* PauseAfter(const std::vector<Pause>& pauses, std::int64_t t) {
    for (const Pause& p : pauses) {
        if (p.startMs >= t) return &p;
    }
    return nullptr;
}

std::string Join(const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) s += (s.empty() ? "" : ", ") + w;
    return s;
}

}  // namespace

std::vector<double> FrameLevels(const std::int16_t* samples, std::size_t count, int sampleRate) {
    std::vector<double> out;
    std::size_t frame = std::size_t(std::max(sampleRate / 100, 1));
    for (std::size_t from = 0; from < count; from += frame) {
        std::size_t n = std::min(frame, count - from);
        double sum = 0;
        for (std::size_t k = 0; k < n; ++k) sum += double(samples[from + k]) * samples[from + k];
        double rms = std::sqrt(sum / double(n)) / 32768.0;
        out.push_back(rms > 1e-6 ? 20 * std::log10(rms) : -120);
    }
    return out;
}

std::vector<Pause> FindPauses(const std::vector<double>& levels, std::int64_t minMs) {
    std::vector<Pause> out;
    if (levels.empty()) return out;
    std::vector<double> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    // With a floor of -60 dB and speech at -24, a third of the 36 dB range is 12 and the threshold
    // is -48. Under 18 dB of range the 6 dB minimum takes over.
    double floor = sorted[sorted.size() / 10];
    double speech = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    double threshold = floor + std::max(6.0, (speech - floor) / 3);
    // With less than 12 dB of range, the 6 dB minimum would put the threshold more than halfway up
    // to the speech level, so no pause is reported.
    if (speech - floor < 12) return out;
    std::size_t k = 0;
    while (k < levels.size()) {
        if (levels[k] >= threshold) {
            ++k;
            continue;
        }
        std::size_t from = k;
        while (k < levels.size() && levels[k] < threshold) ++k;
        // k is now one past the last quiet frame, so the end is exclusive: quiet frames 20 to 34
        // make a pause from 200 to 350 ms, which just meets a minimum of 150.
        if (std::int64_t(k - from) * 10 >= minMs) {
            out.push_back({std::int64_t(from) * 10, std::int64_t(k) * 10});
        }
    }
    return out;
}

std::vector<TimedSentence> FinishTiming(const std::vector<RecognisedSentence>& recognised,
                                        const std::vector<Pause>& pauses, std::int64_t clipMs,
                                        const TimingOptions& o) {
    std::size_t n = recognised.size();
    std::vector<TimedSentence> out(n);
    std::vector<double> scores, rates;
    for (const RecognisedSentence& r : recognised) {
        if (!r.found) continue;
        scores.push_back(r.scorePerFrame);
        if (r.phones > 0) rates.push_back(double(r.endMs - r.startMs) / r.phones);
    }
    // Few sentences make a poor median: then time per phone is held against ordinary speech.
    double medianScore = Median(scores);
    double medianRate = rates.size() >= 4 ? Median(rates) : 85;

    // The recogniser's edges, the start corrected for its bias.
    for (std::size_t k = 0; k < n; ++k) {
        const RecognisedSentence& r = recognised[k];
        if (!r.found) continue;
        out[k].startMs = std::clamp<std::int64_t>(r.startMs + o.startBiasMs, 0, clipMs);
        out[k].endMs = std::clamp<std::int64_t>(r.endMs, 0, clipMs);
    }

    // The edge loop runs forward, so an earlier sentence's end is already its moved one. With no
    // earlier sentence, -1 counts as lying before any pause.
    auto previousEnd = [&](std::size_t k) -> std::int64_t {
        for (std::size_t j = k; j-- > 0;) {
            if (recognised[j].found) return out[j].endMs;
        }
        return -1;
    };
    // In the edge loop a later start is bias-corrected but not yet moved onto a pause. With no
    // later sentence, clipMs + 1 lies past a pause that ends within the clip.
    auto nextStart = [&](std::size_t k) -> std::int64_t {
        for (std::size_t j = k + 1; j < n; ++j) {
            if (recognised[j].found) return out[j].startMs;
        }
        return clipMs + 1;
    };

    for (std::size_t k = 0; k < n; ++k) {
        const RecognisedSentence& r = recognised[k];
        TimedSentence& t = out[k];
        if (!r.found) continue;
        std::int64_t start = t.startMs, end = t.endMs;
        // Speech does not start or end inside a pause: an edge there moves to the pause's
        // edge, however far. An edge in speech moves onto a pause only within reach.
        if (const Pause* p = PauseAt(pauses, start)) {
            std::int64_t d = p->endMs - start;
            if (d >= o.doubtMs)
                t.doubts.push_back("its start was moved " + std::to_string(d) + " ms, from " +
                                   Seconds(start) + " out of a pause to " + Seconds(p->endMs));
            start = p->endMs;
        } else if (const Pause* b = PauseAfter(pauses, start);
                   b && b->startMs - start <= o.blipMs && b->endMs < end) {
            // A start a blip before a pause is the sound before it: the sentence begins after.
            std::int64_t d = b->endMs - start;
            // A start at 1000 is 50 ms short of a pause from 1050 to 1300, within blipMs, so it
            // moves to 1300; d counts the whole 300 ms and raises a doubt.
            if (d >= o.doubtMs)
                t.doubts.push_back("its start was moved " + std::to_string(d) + " ms, from " +
                                   Seconds(start) + " over a pause to " + Seconds(b->endMs));
            start = b->endMs;
        } else if (const Pause* q = PauseBefore(pauses, start)) {
            // With the defaults, a start up to 60 ms after the pause snaps back to its end, one 61
            // to 149 ms after stays without remark, and one 150 to 600 ms after is a doubt unless
            // an earlier sentence runs past the pause.
            std::int64_t d = start - q->endMs;
            if (d <= o.maxMoveMs)
                start = q->endMs;
            else if (d >= o.doubtMs && d <= o.farMs && previousEnd(k) <= q->endMs)
                t.doubts.push_back("its start (" + Seconds(start) + ") leaves " +
                                   std::to_string(d) + " ms of sound before it in no sentence");
        }
        if (const Pause* p = PauseAt(pauses, end)) {
            std::int64_t d = end - p->startMs;
            if (d >= o.doubtMs)
                t.doubts.push_back("its end was moved " + std::to_string(d) + " ms, from " +
                                   Seconds(end) + " back out of a pause to " + Seconds(p->startMs));
            end = p->startMs;
        } else if (const Pause* b = PauseBefore(pauses, end);
                   b && end - b->endMs <= o.blipMs && b->startMs > start) {
            std::int64_t d = end - b->startMs;
            // An end at 2040, just after a pause from 1700 to 2000, goes back to 1700, provided
            // the sentence's moved start is before 1700.
            if (d >= o.doubtMs)
                t.doubts.push_back("its end was moved " + std::to_string(d) + " ms, from " +
                                   Seconds(end) + " back over a pause to " + Seconds(b->startMs));
            end = b->startMs;
        } else if (const Pause* q = PauseAfter(pauses, end)) {
            std::int64_t d = q->startMs - end;
            // A sentence's last sound is often weak (a final vowel trailing off): the sound up
            // to the next pause is its own when no later sentence starts before that pause.
            bool unclaimed = nextStart(k) >= q->endMs;
            // For an end at 2000 and a pause from 2120 to 2400, the 120 ms gap is over maxMoveMs
            // but within endReachMs: the end moves to 2120 if the next start is at 2400 or later.
            if (d <= o.maxMoveMs || (d <= o.endReachMs && unclaimed))
                end = q->startMs;
            else if (d >= o.doubtMs && d <= o.farMs && unclaimed)
                t.doubts.push_back("its end (" + Seconds(end) + ") leaves " + std::to_string(d) +
                                   " ms of sound after it in no sentence");
        }
        // Two edges inside one pause cross, the start going to its end and the end to its start;
        // the clamped recogniser times then stand.
        if (end > start) {
            t.startMs = start;
            t.endMs = end;
        }

        if (r.phones > 0 && medianRate > 0) {
            // The rate uses the recogniser's own times, as the median does, so moved edges don't
            // affect it. Against 85 ms a phone and a factor of 2.2, over 187 ms is long and under
            // about 38.6 is short.
            double rate = double(r.endMs - r.startMs) / r.phones;
            char text[160];
            if (rate > medianRate * o.rateFactor || rate * o.rateFactor < medianRate) {
                std::snprintf(
                    text, sizeof text, "it lasts %s, %s for its %d phones (%.0f ms each, %s %.0f)",
                    Seconds(r.endMs - r.startMs).c_str(), rate > medianRate ? "long" : "short",
                    r.phones, rate, rates.size() >= 4 ? "the clip's median" : "ordinary speech",
                    medianRate);
                t.doubts.push_back(text);
            }
        }
        double drop = medianScore - r.scorePerFrame;
        if (scores.size() >= 3 && drop > o.scoreDrop) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "its sound matches its words poorly (score %.1f a frame, the clip's "
                          "median %.1f)",
                          r.scorePerFrame, medianScore);
            t.doubts.push_back(text);
        }
        // A score at or above the median gives 1; with the default scoreDrop a drop of 11 gives
        // 0.5, and 22 or more gives 0.
        t.confidence = std::clamp(1 - std::max(0.0, drop) / (2 * o.scoreDrop), 0.0, 1.0);
    }

    // Sentences the recogniser did not place share the gap between their neighbours.
    for (std::size_t k = 0; k < n;) {
        if (recognised[k].found) {
            ++k;
            continue;
        }
        std::size_t last = k;
        while (last < n && !recognised[last].found) ++last;
        std::int64_t from = std::max<std::int64_t>(previousEnd(k), 0);
        std::int64_t to = last < n ? out[last].startMs : clipMs;
        to = std::max(to, from);
        double weight = 0;
        for (std::size_t j = k; j < last; ++j) weight += std::max(recognised[j].phones, 1);
        double at = 0;
        for (std::size_t j = k; j < last; ++j) {
            // Both edges come from the running phone total, so each sentence starts exactly where
            // the one before it ends. A gap from 1000 to 2000 ms shared by 6 and 4 phones gives
            // 1000 to 1600 and 1600 to 2000.
            out[j].startMs = from + std::int64_t(std::llround((to - from) * at / weight));
            at += std::max(recognised[j].phones, 1);
            out[j].endMs = from + std::int64_t(std::llround((to - from) * at / weight));
            out[j].confidence = 0;
            out[j].doubts.insert(out[j].doubts.begin(),
                                 "it was not found in the clip; its times are a guess between "
                                 "its neighbours");
        }
        k = last;
    }

    for (std::size_t k = 0; k < n; ++k) {
        if (!recognised[k].missingWords.empty()) {
            out[k].doubts.insert(out[k].doubts.begin(), "no pronunciation was found for: " +
                                                            Join(recognised[k].missingWords) +
                                                            " (left out when timing)");
            // The missing words also count as a doubt, so with no other doubt a confidence of 1
            // ends at 0.5 * 0.75 = 0.375.
            out[k].confidence *= 0.5;
        }
        // No overlap, and every sentence has some length.
        if (k > 0 && out[k].startMs < out[k - 1].endMs) {
            // A previous end at 2000 and a start at 1900 meet at 1950. The max keeps the previous
            // sentence from ending before it starts.
            std::int64_t mid = (out[k].startMs + out[k - 1].endMs) / 2;
            out[k - 1].endMs = std::max(mid, out[k - 1].startMs);
            out[k].startMs = out[k - 1].endMs;
        }
        // An end pushed out here is the one the next round tests for overlap, so the pass must run
        // forward.
        if (out[k].endMs < out[k].startMs + 10) out[k].endMs = out[k].startMs + 10;
    }
    for (std::size_t k = 0; k < n; ++k) {
        double other = double(out[k].doubts.size());
        if (other > 0 && out[k].confidence > 0) out[k].confidence *= std::pow(0.75, other);
    }
    return out;
}

}  // namespace orvane
