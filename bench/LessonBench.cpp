// The lesson load stage by stage, a signal during a play, a link click, a See-All page turn and
// the RTF reader, on the simulated controls. bench/run builds this in Release and prints the
// table; docs/performance.md says what each figure is made of.
//
// Every stage works on a lesson that was loaded whole first (BenchLesson::Open), and puts back
// what it disturbs outside the timed part, so that the next stage finds the lesson as the load
// left it. The simulated controls log every call; the log is emptied outside the timed part.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchLesson.h"
#include "ViewStateAccess.h"
#include "lesson/LessonLoader.h"
#include "lesson/Locate.h"
#include "lesson/Pages.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "view/frmOrvane.h"

namespace orvane::bench {
namespace {

std::unique_ptr<BenchLesson> g_lesson;

// The simulated controls' call log is off: it is the test harness's record, which no real
// control keeps, and its million entries of a long lesson (and the heap they leave behind when
// emptied) would be measured with the tool. ORVANE_BENCH_LOG=1 keeps it on.
std::unique_ptr<BenchLesson> NewLesson(std::int32_t n) {
    auto lesson = std::make_unique<BenchLesson>(n);
    const char* keep = std::getenv("ORVANE_BENCH_LOG");
    lesson->Host().log().SetEnabled(keep != nullptr && std::string(keep) == "1");
    return lesson;
}

// The loaded lesson of n sentences: the one kept from the last benchmark when it has that
// length (and fresh is false), else a new one.
BenchLesson& Loaded(std::int32_t n, bool fresh = false) {
    if (!g_lesson || g_lesson->Sentences() != n || fresh) {
        g_lesson.reset();
        g_lesson = NewLesson(n);
        g_lesson->Open();
        g_lesson->Host().log().Clear();
    }
    return *g_lesson;
}

std::string Build(RichTextBuilder& builder, RichTextControl& control,
                  const std::vector<TurnText>& turns, TextStyle& style, std::int16_t& separator) {
    return builder.CreateRTFText(control.hWnd(), control.BuilderHint1(), control.BuilderHint2(),
                                 turns, style, separator);
}

struct Texts {
    std::string transcript, box[2];
};

Texts BuildAll(BenchLesson& lesson) {
    ModuleState& m = Module();
    frmOrvane& view = lesson.View();
    RichTextBuilder& builder = lesson.Host().controls.GetRichTextBuilder();
    Texts texts;
    texts.transcript =
        Build(builder, view.rtfText(), m.TranscriptTurnTexts, m.TranscriptStyle, m.UseSeperator);
    auto boxes = builder.CreateForPair(view.rtfTextBox(0), view.rtfTextBox(1), m.SeeAllTurnTexts,
                                       m.BoxStyles, m.BoxUseSeperator);
    for (int b = 0; b < 2; ++b) texts.box[b] = std::move(boxes[std::size_t(b)]);
    return texts;
}

void LoadAll(BenchLesson& lesson, const Texts& texts) {
    frmOrvane& view = lesson.View();
    view.rtfText().SetRichText(texts.transcript);
    view.rtfTextBox(0).SetRichText(texts.box[0]);
    view.rtfTextBox(1).SetRichText(texts.box[1]);
}

// A lesson is loaded once, so each load stage is timed from cold caches: a stage repeated on
// a small lesson would otherwise find its data still in the caches from the last iteration,
// which no load finds. Overwrites a buffer larger than the last-level cache.
void ColdCaches() {
    static std::vector<std::uint64_t> sweep(std::size_t(64) << 17);  // 64 MiB
    for (std::size_t i = 0; i < sweep.size(); i += 8) sweep[i] += i;
    benchmark::ClobberMemory();
}

// After a reset that freed the last iteration's tables: glibc defers merging small freed
// blocks until a large request comes, which then walked the hundred thousand blocks a long
// lesson's reset freed inside the timing. A large request outside it settles them.
void SettleFrees() {
    void* large = std::malloc(std::size_t(1) << 20);
    benchmark::DoNotOptimize(large);
    std::free(large);
}

void Sentences(benchmark::State& state, std::int64_t n) {
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["sentences"] = double(n);
}

// ---- The lesson load, stage by stage.

void BM_LoadParse(benchmark::State& state) {
    const auto n = std::int32_t(state.range(0));
    BenchLesson& lesson = Loaded(n);
    SimHost& host = lesson.Host();
    ModuleState& m = Module();
    for (auto _ : state) {
        state.PauseTiming();
        ClearLessonTables(m);
        SettleFrees();
        ColdCaches();
        state.ResumeTiming();
        ScriptReadResult read =
            ReadScriptLines(host.manager->Script(), m, *host.manager, *host.tool);
        benchmark::DoNotOptimize(read);
    }
    Sentences(state, n);
    // The parse left the later tables empty: the next stage starts from a new load.
    g_lesson.reset();
}

void BM_LoadBuildTexts(benchmark::State& state) {
    const auto n = std::int32_t(state.range(0));
    BenchLesson& lesson = Loaded(n);
    for (auto _ : state) {
        state.PauseTiming();
        ColdCaches();
        state.ResumeTiming();
        Texts texts = BuildAll(lesson);
        benchmark::DoNotOptimize(texts.transcript.data());
    }
    Sentences(state, n);
}

void BM_LoadSetRichText(benchmark::State& state) {
    const auto n = std::int32_t(state.range(0));
    BenchLesson& lesson = Loaded(n);
    const Texts texts = BuildAll(lesson);
    for (auto _ : state) {
        state.PauseTiming();
        lesson.Host().log().Clear();
        ColdCaches();
        state.ResumeTiming();
        LoadAll(lesson, texts);
    }
    Sentences(state, n);
    g_lesson.reset();  // the texts lost their links
}

void BM_LoadLocate(benchmark::State& state) {
    const auto n = std::int32_t(state.range(0));
    BenchLesson& lesson = Loaded(n);
    const Texts texts = BuildAll(lesson);
    frmOrvane& view = lesson.View();
    Platform& platform = view.GetPlatform();
    for (auto _ : state) {
        state.PauseTiming();
        LoadAll(lesson, texts);
        // As at a first load, the stage makes the boxes' tables without freeing older ones.
        for (auto& turns : Module().BoxAllTurns) turns.reset();
        for (auto& sentences : Module().BoxAllSentences) sentences.reset();
        lesson.Host().log().Clear();
        SettleFrees();
        ColdCaches();
        state.ResumeTiming();
        LocateTranscriptSentences(platform, view.rtfText(), Module());
        LocateBoxSentences(platform, view.rtfTextBox(0), view.rtfTextBox(1), Module());
    }
    Sentences(state, n);
}

void BM_LoadPages(benchmark::State& state) {
    const auto n = std::int32_t(state.range(0));
    BenchLesson& lesson = Loaded(n);
    const Texts texts = BuildAll(lesson);
    frmOrvane& view = lesson.View();
    RichTextBuilder& builder = lesson.Host().controls.GetRichTextBuilder();
    ModuleState& m = Module();
    for (auto _ : state) {
        state.PauseTiming();
        view.rtfTextBox(0).SetRichText(texts.box[0]);
        view.rtfTextBox(1).SetRichText(texts.box[1]);
        // Laid out, as the locate stage before this one leaves them in a load.
        benchmark::DoNotOptimize(view.rtfTextBox(0).LineCount() + view.rtfTextBox(1).LineCount());
        m.PageTable.clear();
        lesson.Host().log().Clear();
        SettleFrees();
        ColdCaches();
        state.ResumeTiming();
        BuildSeeAllPages(view.GetPlatform(), builder, view.rtfTextBox(0), view.rtfTextBox(1), m);
    }
    Sentences(state, n);
    state.counters["pages"] = double(m.PageTable.size());
}

// The whole load as the host starts it (IToolTalk_Init and IToolTalk_Startup), for reference.
void BM_LoadWhole(benchmark::State& state) {
    const auto n = std::int32_t(state.range(0));
    g_lesson.reset();
    for (auto _ : state) {
        state.PauseTiming();
        g_lesson.reset();
        g_lesson = NewLesson(n);
        ColdCaches();
        state.ResumeTiming();
        g_lesson->Open();
    }
    Sentences(state, n);
    g_lesson.reset();
}

// ---- Events on a loaded lesson. Each runs over the same number of turns, sentences or pages
// at both lengths (a window in the middle of the long lesson), so that only the length differs.
constexpr std::int32_t kWindow = 50;

// One signal of the clip while the view plays: the slider, the scroll, the highlight. The
// handler is called as the video control's event would call it.
void BM_Signal(benchmark::State& state) {
    const auto n = std::int32_t(state.range(0));
    BenchLesson& lesson = Loaded(n, true);
    frmOrvane& view = lesson.View();
    view.frmPavo_ButtonPress("btnVideoPlay", "0");
    if (view.Playback().VideoState != VideoPlaying) state.SkipWithError("the view does not play");
    const std::int32_t window = std::min(kWindow, lesson.Turns());
    // Signal numbers are 16-bit: the window lies below 32767 in the long lesson.
    const std::int32_t base = std::min(lesson.Turns() / 3, 32767 - window);
    std::int32_t k = 0, count = 0;
    for (auto _ : state) {
        view.movQelMovie_SignalEvent(std::int32_t(base + 1 + k));
        k = (k + 1) % window;
        if (++count % 1024 == 0) lesson.Host().log().Clear();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["sentences"] = double(n);
}

// A learner's click on a sentence link while the clip plays from the current turn: the play
// stops (with its 250 ms pause on the virtual clock), the sentence plays. Real time.
void BM_LinkClick(benchmark::State& state) {
    const auto n = std::int32_t(state.range(0));
    BenchLesson& lesson = Loaded(n, true);
    frmOrvane& view = lesson.View();
    SimRichText& text = lesson.Text();
    const std::int32_t window = std::min(kWindow, n);
    const std::int32_t base = n > 2 * kWindow ? n / 2 : 0;
    std::int32_t k = 0, count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        view.frmPavo_ButtonPress("btnVideoPlay", "0");
        if (++count % 256 == 0) lesson.Host().log().Clear();
        state.ResumeTiming();
        if (!text.ClickLink(base + k)) state.SkipWithError("the link cannot be clicked");
        k = (k + 1) % window;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["sentences"] = double(n);
}

// One See-All page turn (Next): the page's two texts loaded, their sentences found and linked.
void BM_PageTurn(benchmark::State& state) {
    const auto n = std::int32_t(state.range(0));
    BenchLesson& lesson = Loaded(n, true);
    frmOrvane& view = lesson.View();
    view.frmPavo_ButtonPress("btnSeeAll", "0");
    const auto pages = std::int32_t(Module().PageTable.size());
    const std::int32_t window = std::max(1, std::min(8, pages - 1));
    const std::int32_t base = pages > 2 * 8 ? pages / 2 : 0;
    std::int32_t k = 0, count = 0;
    for (auto _ : state) {
        ViewStateAccess::SeeAll(view).CurrentPage = base + k;
        view.frmPavoSeeAll_ButtonPress("frmPavoSeeAll.btnPageNext", "0");
        k = (k + 1) % window;
        if (++count % 256 == 0) lesson.Host().log().Clear();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["sentences"] = double(n);
    state.counters["pages"] = double(pages);
}

// ---- The RTF reader on a transcript of about range(0) MB (the long lesson's transcript,
// repeated or cut to size).
void BM_RtfRead(benchmark::State& state) {
    const std::size_t target = std::size_t(state.range(0)) * 1024 * 1024;
    BenchLesson& lesson = Loaded(100000);
    const ModuleState& m = Module();
    const std::string one = WriteRtf(m.TranscriptTurnTexts, m.TranscriptStyle, true);
    const double perTurn = double(one.size()) / double(m.TranscriptTurnTexts.size());
    const auto turnsWanted = std::size_t(double(target) / perTurn) + 1;
    std::vector<TurnText> turns;
    turns.reserve(turnsWanted);
    while (turns.size() < turnsWanted) {
        for (const TurnText& turn : m.TranscriptTurnTexts) {
            if (turns.size() == turnsWanted) break;
            turns.push_back(turn);
        }
    }
    const std::string rtf = WriteRtf(turns, m.TranscriptStyle, true);
    (void)lesson;
    for (auto _ : state) {
        state.PauseTiming();
        ColdCaches();  // a transcript is read once, as it arrives
        state.ResumeTiming();
        RtfDocument doc = ReadRtf(rtf);
        benchmark::DoNotOptimize(doc.text.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(rtf.size()));
    state.counters["MB"] = double(rtf.size()) / (1024.0 * 1024.0);
}

// With repetitions, the fastest run is the figure least disturbed by other work on the machine.
double Fastest(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
    b->ComputeStatistics("min", Fastest);
}

void Pair(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
    b->ComputeStatistics("min", Fastest);
}

}  // namespace

BENCHMARK(BM_LoadParse)->Apply(Sizes);
BENCHMARK(BM_LoadBuildTexts)->Apply(Sizes);
BENCHMARK(BM_LoadSetRichText)->Apply(Sizes);
BENCHMARK(BM_LoadLocate)->Apply(Sizes);
BENCHMARK(BM_LoadPages)->Apply(Sizes);
BENCHMARK(BM_LoadWhole)->Apply(Sizes)->Iterations(3);
BENCHMARK(BM_Signal)->Apply(Pair);
BENCHMARK(BM_LinkClick)->Apply(Pair)->UseRealTime();
BENCHMARK(BM_PageTurn)->Apply(Pair);
BENCHMARK(BM_RtfRead)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

}  // namespace orvane::bench

int main(int argc, char** argv) {
    // Memory freed by one iteration stays with the process for the next, at every size: by
    // default glibc hands blocks of a few MB and more back to the system and maps them afresh,
    // so that only the long lessons paid for fresh pages (page faults and zeroing, 5 to 10 %
    // of a 100k-sentence stage) on every iteration, where a load pays them once.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    orvane::bench::g_lesson.reset();
    return 0;
}
