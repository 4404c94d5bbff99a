#include "SimVideo.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "ClipLength.h"
#include "SimControlSet.h"
#include "SimImage.h"
#include "settings/SettingsReader.h"
#include "util/FileRead.h"
#include "util/Number.h"

namespace orvane {
SimVideo::~SimVideo() {
    DropEvents();
}

void SimVideo::DropEvents() {
    if (queuedSignal_ != 0) Sim().Cancel(queuedSignal_);
    if (queuedEnd_ != 0) Sim().Cancel(queuedEnd_);
    queuedSignal_ = queuedEnd_ = 0;
    plan_.reset();
    planAt_ = planLast_ = 0;
    group_.clear();
    for (std::uint64_t id : seekSignals_) Sim().Cancel(id);
    seekSignals_.clear();
}

std::vector<double> SimVideo::SignalPositions() const {
    std::vector<double> out;
    for (double ms : signals_.Positions()) out.push_back(ToUnit(ms / 1000));
    return out;
}

void SimVideo::SetTimeFormat(float format) {
    Call("SetTimeFormat", {Arg(format)});
    timeFormat_ = format;
}

bool SimVideo::Open(const std::string& path, double startPosition) {
    Call("Open", {path, Arg(startPosition)});
    EndPlay();
    position_ = 0;
    std::error_code ec;
    if (failOpen_ || path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        open_ = false;
        path_.clear();
        length_ = 0;
        return false;
    }
    open_ = true;
    path_ = path;
    length_ = 60;
    lengthFrom_ = LengthSource::Guess;
    // A real clip knows its length; the side file is for clips that are not media.
    if (auto seconds = ClipDurationSeconds(path)) {
        length_ = *seconds;
        lengthFrom_ = LengthSource::Container;
        return true;
    }
    std::string text;
    // The side file is read only where the clip lies: a link there cannot lead elsewhere.
    const std::filesystem::path clip(path);
    const std::string folder = clip.has_parent_path() ? clip.parent_path().string() + "/" : "";
    const std::string side = clip.filename().string() + ".length";
    if (ResolvesInsideFolder(folder, side) &&
        ReadCappedFile(folder + side, kMaxSideFileBytes, text) == FileFault::None) {
        text = text.substr(0, text.find_first_of("\r\n"));
        auto seconds = ParseDecimal(text);
        if (seconds && *seconds >= 0 && std::isfinite(*seconds)) {
            length_ = *seconds;
            lengthFrom_ = LengthSource::SideFile;
            return true;
        }
    }
    if (auto seconds = WavDurationSeconds(path)) {
        length_ = *seconds;
        lengthFrom_ = LengthSource::Wav;
    }
    return true;
}

void SimVideo::SetSignals(const std::string& list) {
    Call("SetSignals", {list});
    signalText_ = list;
    signals_.Set(list, timeFormat_ == 1 ? 1.0 : 1000.0);
}

void SimVideo::EnableSignals(bool on) {
    Call("EnableSignals", {Arg(on)});
    signalsEnabled_ = on;
}

void SimVideo::SetPlayMode(std::int16_t mode) {
    Call("SetPlayMode", {Arg(mode)});
    playMode_ = mode;
}

double SimVideo::CurrentSeconds() const {
    if (!playing_) return position_;
    double p = playStart_ + double(Sim().Now() - playClock_) / 1000.0 * playRate_;
    return p > playEnd_ ? playEnd_ : p;
}

double SimVideo::Position() const {
    return ToUnit(CurrentSeconds());
}

void SimVideo::EndPlay() {
    if (playing_) position_ = CurrentSeconds();
    playing_ = false;
    ++playId_;
    DropEvents();
}

bool SimVideo::PlayRange(double start, double end, bool notifyAtEnd) {
    Call("PlayRange", {Arg(start), Arg(end), Arg(notifyAtEnd)});
    if (!open_) return false;
    if (failPlays_ > 0) {
        --failPlays_;
        return false;
    }
    EndPlay();
    double s = ToSeconds(start), e = ToSeconds(end);
    if (!std::isfinite(s) || s < 0) s = 0;
    if (s > length_) s = length_;
    if (!std::isfinite(e) || e > length_) e = length_;
    if (e < s) e = s;
    playing_ = true;
    playStart_ = s;
    playEnd_ = e;
    position_ = s;
    playClock_ = Sim().Now();
    playRate_ = rate_;
    playNotify_ = notifyAtEnd;
    // The signals within [s, e] are numbered in list order, and their queue places follow that
    // order as if each were scheduled now; the end comes after them all.
    const std::uint64_t play = playId_;
    plan_ = signals_.ByPosition();
    std::tie(planAt_, planLast_) = SignalPlan::PlayWindow(*plan_, s * 1000, e * 1000);
    planPlaces_ = Sim().KeepPlaces(signals_.Count() + 1);
    QueueNextSignal();
    queuedEnd_ =
        Sim().ScheduleIn(planPlaces_ + signals_.Count(), DueAt(e), [this, play] { Reached(play); });
    return true;
}

std::int64_t SimVideo::DueAt(double seconds) const {
    return playClock_ + std::int64_t(std::llround((seconds - playStart_) * 1000.0 / playRate_));
}

void SimVideo::QueueNextSignal() {
    queuedSignal_ = 0;
    if (group_.empty() && planAt_ < planLast_) {
        // Positions are sorted, so due times never decrease: a group ends at the first later one.
        const SignalPlan::Table& table = *plan_;
        // A signal lying within the same-position margin of the play's ends comes due at them.
        auto dueOf = [&](double ms) { return DueAt(std::clamp(ms / 1000, playStart_, playEnd_)); };
        const std::int64_t due = dueOf(table[planAt_].first);
        for (; planAt_ < planLast_ && dueOf(table[planAt_].first) == due; ++planAt_) {
            const std::size_t i = table[planAt_].second;
            group_.push_back({due, planPlaces_ + i, std::int32_t(i + 1)});
        }
        std::sort(group_.begin(), group_.end(),
                  [](const Planned& a, const Planned& b) { return a.place > b.place; });
    }
    if (group_.empty()) return;
    const Planned next = group_.back();
    group_.pop_back();
    const std::uint64_t play = playId_;
    const std::int32_t k = next.k;
    queuedSignal_ = Sim().ScheduleIn(next.place, next.due, [this, play, k] {
        if (play != playId_) return;
        // The next one waits in the queue before this one's handlers run, as it would have.
        QueueNextSignal();
        if (!signalsEnabled_) return;
        Call("Event.SignalEvent", {Arg(k)});
        if (events_) events_->SignalEvent(k);
    });
}

void SimVideo::Reached(std::uint64_t play) {
    if (play != playId_) return;
    position_ = playEnd_;
    playing_ = false;
    ++playId_;
    queuedSignal_ = queuedEnd_ = 0;
    plan_.reset();
    planAt_ = planLast_ = 0;
    group_.clear();
    if (playNotify_) {
        Call("Event.Notify");
        if (events_) events_->Notify();
    }
}

void SimVideo::Stop() {
    Call("Stop");
    EndPlay();
}

void SimVideo::SetRate(double rate) {
    Call("SetRate", {Arg(rate)});
    rate_ = ClampedClipRate(rate);
}

void SimVideo::Pause() {
    Call("Pause");
    EndPlay();
}

void SimVideo::Seek(double position) {
    Call("Seek", {Arg(position)});
    EndPlay();
    double s = ToSeconds(position);
    if (!std::isfinite(s) || s < 0) s = 0;
    position_ = s > length_ ? length_ : s;
    // The signals lying at the target come from the event loop, as a play's would, so the view
    // learns the turn it moved to; a play, stop or seek before then drops them. No play starts
    // at the clip's end, so a seek there raises nothing (the end of the clip is not reached).
    if (!signalsEnabled_) return;
    const std::uint64_t play = playId_;
    for (const std::int32_t k : signals_.AtSeek(position_ * 1000, length_ * 1000)) {
        seekSignals_.push_back(Sim().Post([this, play, k] {
            if (play != playId_ || playing_ || !signalsEnabled_) return;
            Call("Event.SignalEvent", {Arg(k)});
            if (events_) events_->SignalEvent(k);
        }));
    }
}

}  // namespace orvane
