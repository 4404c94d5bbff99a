#include "view/AuthorLoop.h"

#include <cmath>

#include "controls/Platform.h"
#include "lesson/LessonLoader.h"
#include "module/ModuleState.h"
#include "view/frmOrvane.h"

namespace orvane {

AuthorLoop::AuthorLoop(frmOrvane& view, std::int32_t gapMs) : view_(view), gapMs_(gapMs) {
    timer_ = view_.GetPlatform().CreateTimer([this] { Tick(); });
}

AuthorLoop::~AuthorLoop() = default;

bool AuthorLoop::SetTimes(std::int32_t sentence, double start, double end) {
    ModuleState& m = view_.Shared();
    if (!view_.Loaded() || sentence < 0 || std::size_t(sentence) >= m.SentenceTable.size())
        return false;
    if (!std::isfinite(start) || !std::isfinite(end) || start < 0 || end < start) return false;
    SentenceRecord& s = m.SentenceTable[std::size_t(sentence)];
    s.AVStart = start;
    s.AVEnd = end;
    const std::int32_t t = s.TurnIndex;
    if (t >= 0 && std::size_t(t) < m.SpeakerTable.size()) {
        SpeakerRecord& turn = m.SpeakerTable[std::size_t(t)];
        turn.AVStart = 0;
        turn.AVEnd = 0;
        for (const SentenceRecord& other : m.SentenceTable) {
            if (other.TurnIndex != t) continue;
            if (turn.AVStart == 0) turn.AVStart = other.AVStart;
            if (other.AVEnd != 0) turn.AVEnd = other.AVEnd;
        }
        try {
            view_.movQelMovie().SetSignals(TurnSignals(m, view_.movQelMovie().Length()));
        } catch (...) {
            // The signal list is a convenience, as at the load.
        }
    }
    if (sentence == Looped()) Play();
    return true;
}

bool AuthorLoop::Loop(std::int32_t sentence) {
    if (sentence < 0) {
        const bool playing = Looped() >= 0 && !waiting_;
        sentence_ = -1;
        waiting_ = false;
        timer_->SetEnabled(false);
        // As the Stop button ends a sentence's play.
        // The view may be gone after the stop's pause; nothing of the loop is left to end.
        if (playing && view_.Loaded() && !view_.StopVideo()) return true;
        return true;
    }
    if (!view_.Loaded() || std::size_t(sentence) >= view_.Shared().SentenceTable.size())
        return false;
    sentence_ = sentence;
    Play();
    return true;
}

std::int32_t AuthorLoop::Looped() const {
    if (sentence_ < 0 || !view_.Loaded()) return -1;
    if (waiting_) return sentence_;
    return view_.Playback().SentencePlaying && Ours() ? sentence_ : -1;
}

bool AuthorLoop::Ours() const {
    return view_.Links().SelectedLinkStart == selected_;
}

void AuthorLoop::Play() {
    timer_->SetEnabled(false);
    waiting_ = false;
    const ModuleState& m = view_.Shared();
    if (sentence_ < 0 || !view_.Loaded() || std::size_t(sentence_) >= m.SentenceTable.size())
        return;
    const SentenceRecord s = m.SentenceTable[std::size_t(sentence_)];
    if (s.LinkStart >= 0) {
        // As the mouse does: onto the link (which highlights it, unless it shows as selected
        // already), then the click.
        if (!view_.Links().SelectionShown || view_.Links().SelectedLinkStart != s.LinkStart)
            view_.rtfText_LinkEnter(sentence_, 1, s.LinkStart, s.LinkEnd);
        view_.rtfText_LinkClick(sentence_, 1, s.LinkStart, s.LinkEnd, 1);
    } else {
        // A sentence the transcript does not show has no link to click: its range plays as a
        // click would play it.
        if (!view_.PlaySentenceRange(s.AVStart, s.AVEnd)) return;
    }
    if (view_.Loaded()) selected_ = view_.Links().SelectedLinkStart;
}

void AuthorLoop::SentenceEnded() {
    if (sentence_ < 0 || waiting_) return;
    if (!Ours()) {
        sentence_ = -1;
        return;
    }
    waiting_ = true;
    timer_->SetInterval(gapMs_);
    timer_->SetEnabled(true);
}

void AuthorLoop::Tick() {
    timer_->SetEnabled(false);
    if (!waiting_) return;
    waiting_ = false;
    // Anything the learner started in the pause ends the loop.
    if (!view_.Loaded() || view_.Playback().VideoState != VideoStopped ||
        view_.Playback().SentencePlaying || view_.Drills().DrillTurn >= 0 ||
        view_.Compare().Step != frmOrvane::CompareStep::Off || !Ours()) {
        sentence_ = -1;
        return;
    }
    Play();
}

}  // namespace orvane
