#include "SimRichText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "SimControlSet.h"
#include "controls/Highlights.h"
#include "richtext/RtfReader.h"

namespace orvane {

SimRichText::SimRichText(SimControlSet& set, const std::string& name) : SimPlaced(set, name) {
    hWnd_ = set.Platform().CreateWindow("OrvaneRichText", name);
}

SimRichText::~SimRichText() {
    Sim().DestroyWindow(hWnd_);
}

// ---- Drivers.

const SimRichText::Link* SimRichText::FindLink(std::int32_t userId, std::int16_t type) const {
    // Indexed: a scan of every link made a click cost as much as the transcript is long.
    if (!linksByUserValid_) {
        linksByUser_.clear();
        for (std::size_t i = 0; i < links_.size(); ++i) linksByUser_[links_[i].userId].push_back(i);
        linksByUserValid_ = true;
    }
    auto found = linksByUser_.find(userId);
    if (found == linksByUser_.end()) return nullptr;
    for (std::size_t i : found->second) {
        const Link& link = links_[i];
        if (type == -1 || link.type == type) return &link;
    }
    return nullptr;
}

bool SimRichText::ClickLink(std::int32_t userId, std::int16_t button, std::int16_t type) {
    const Link* link = FindLink(userId, type);
    if (!Reachable("LinkClick:" + Arg(userId), visible_ && link)) return false;
    Link l = *link;  // the handler may remove the link
    Call("Event.LinkClick", {Arg(l.userId), Arg(l.type), Arg(l.start), Arg(l.end), Arg(button)});
    if (events_) events_->LinkClick(l.userId, l.type, l.start, l.end, button);
    return true;
}

bool SimRichText::EnterLink(std::int32_t userId, std::int16_t type) {
    const Link* link = FindLink(userId, type);
    if (!Reachable("LinkEnter:" + Arg(userId), visible_ && link)) return false;
    Link l = *link;
    Call("Event.LinkEnter", {Arg(l.userId), Arg(l.type), Arg(l.start), Arg(l.end)});
    if (events_) events_->LinkEnter(l.userId, l.type, l.start, l.end);
    return true;
}

bool SimRichText::LeaveLink(std::int32_t userId, std::int16_t type) {
    const Link* link = FindLink(userId, type);
    if (!Reachable("LinkLeave:" + Arg(userId), visible_ && link)) return false;
    Link l = *link;
    Call("Event.LinkLeave", {Arg(l.userId), Arg(l.type), Arg(l.start), Arg(l.end)});
    if (events_) events_->LinkLeave(l.userId, l.type, l.start, l.end);
    return true;
}

// ---- State.

std::string SimRichText::PlainText() const {
    Ready();
    return U32ToUtf8(text_.Wide());
}

std::string SimRichText::TextRange(std::int32_t start, std::int32_t end) const {
    Ready();
    std::int32_t n = TextLength();
    start = std::clamp(start, 0, n);
    end = std::clamp(end, start, n);
    return U32ToUtf8(text_.Wide(std::size_t(start), std::size_t(end - start)));
}

double SimRichText::WidthPx() const {
    double tpp = Sim().TwipsPerPixelX();
    return tpp > 0 ? Width() / tpp : 0;
}

std::vector<SimRichText::SizeRun>::const_iterator SimRichText::RunAt(std::int32_t index) const {
    // The layout asks in text order: the search starts at the run found last and gallops on.
    const std::size_t n = sizes_.size();
    std::size_t lo = runHint_ < n && sizes_[runHint_].start <= index ? runHint_ : 0;
    std::size_t step = 1, hi = lo + 1;
    while (hi < n && sizes_[hi].start <= index) {
        lo = hi;
        hi = lo + step;
        step *= 2;
    }
    const auto begin = sizes_.cbegin();
    auto after =
        std::upper_bound(begin + std::ptrdiff_t(lo), begin + std::ptrdiff_t(std::min(hi, n)), index,
                         [](std::int32_t i, const SizeRun& r) { return i < r.start; });
    const auto run = after == begin ? begin : std::prev(after);
    runHint_ = std::size_t(run - begin);
    return run;
}

int SimRichText::HalfPointsAt(std::int32_t index) const {
    Ready();
    if (sizes_.empty()) return int(points_ * 2);
    return RunAt(index)->halfPoints;
}

std::int32_t SimRichText::FitEnd(std::int32_t pos, std::int32_t paraEnd, double budget) const {
    Ready();
    // A character of h half-points is 0.6 * (h / 2) * 4 / 3 = 0.4 * h px wide: the line's
    // budget is in half-points. The characters are summed a run at a time; the sums are whole
    // numbers, exact in a double, so they compare as the sum of each character's would.
    const double limit = budget + 1e-9;
    auto run = RunAt(pos);
    double used = 0;
    std::int32_t i = pos;
    while (i < paraEnd) {
        auto next = std::next(run);
        while (next != sizes_.end() && next->start <= i) run = next++;
        const std::int32_t runEnd =
            next != sizes_.end() && next->start < paraEnd ? next->start : paraEnd;
        const double h = run->halfPoints;
        const double count = runEnd - i;
        if (h <= 0 || used + count * h <= limit) {
            used += h > 0 ? count * h : 0;
            i = runEnd;
            continue;
        }
        // The characters of the run that still fit; the next one does not.
        double fit = std::clamp(std::floor((limit - used) / h), 0.0, count);
        while (fit > 0 && used + fit * h > limit) --fit;
        while (fit < count && used + (fit + 1) * h <= limit) ++fit;
        return std::max(i + std::int32_t(fit), pos + 1);
    }
    return paraEnd;
}

int SimRichText::LineHalfPoints(std::int32_t line) const {
    Ready();
    const std::vector<std::int32_t>& lines = Lines();
    if (lineHalfPoints_.size() != lines.size()) lineHalfPoints_.assign(lines.size(), 0);
    if (line < 0 || std::size_t(line) >= lines.size()) return HalfPointsAt(TextLength() - 1);
    int& known = lineHalfPoints_[std::size_t(line)];
    if (known > 0) return known;
    const std::int32_t start = lines[std::size_t(line)];
    const std::int32_t end =
        std::size_t(line) + 1 < lines.size() ? lines[std::size_t(line) + 1] : TextLength();
    auto run = RunAt(start);
    int largest = 0;
    for (std::int32_t i = start; i < end && run != sizes_.end(); ++i) {
        while (std::next(run) != sizes_.end() && std::next(run)->start <= i) ++run;
        if (text_[std::size_t(i)] != U'\n') largest = std::max(largest, run->halfPoints);
    }
    if (largest == 0) largest = start > 0 ? HalfPointsAt(start - 1) : HalfPointsAt(0);
    known = largest;
    return known;
}

std::int32_t SimRichText::CharsPerLine() const {
    Ready();
    double widthPx = WidthPx();
    double fontPx = points_ * 4.0 / 3.0;
    double chars = std::floor(widthPx / (0.6 * fontPx));
    if (!std::isfinite(chars) || chars < 1) return 1;
    return chars > 1e9 ? 1'000'000'000 : std::int32_t(chars);
}

std::int32_t SimRichText::VisibleLines() const {
    Ready();
    double tpp = Sim().TwipsPerPixelY();
    double heightPx = tpp > 0 ? Height() / tpp : 0;
    auto linePx = [](double halfPoints) { return 1.2 * (halfPoints / 2) * 4.0 / 3.0; };
    auto whole = [](double lines) {
        if (!std::isfinite(lines) || lines < 1) return std::int32_t(1);
        return lines > 1e9 ? 1'000'000'000 : std::int32_t(lines);
    };
    if (uniform_) return whole(std::floor(heightPx / linePx(points_ * 2)));
    const std::int32_t count = LineCount();
    double used = 0;
    std::int32_t shown = 0;
    for (std::int32_t line = first_; line < count; ++line) {
        const double h = linePx(LineHalfPoints(line));
        if (used + h > heightPx + 1e-9) return std::max<std::int32_t>(1, shown);
        used += h;
        ++shown;
    }
    // Past the text's end the lines are as high as its last.
    const double rest = std::floor((heightPx - used) / linePx(LineHalfPoints(count - 1)));
    return whole(shown + (std::isfinite(rest) && rest > 0 ? rest : 0));
}

// The layout is made as far as it is asked for, a paragraph at a time: the lesson load walks
// a long text once, finding each sentence and asking for its line, and a layout made ahead of
// it read the whole text a second time (from memory, once the text outgrows the caches).
const std::vector<std::int32_t>& SimRichText::LinesThrough(std::int32_t index) const {
    Ready();
    LayoutKey key{version_, CharsPerLine(), uniform_ ? 0.0 : WidthPx()};
    if (!(key == layoutKey_) || lines_.empty()) {
        layoutKey_ = key;
        lines_.assign(1, 0);
        lineHalfPoints_.clear();
        layoutPos_ = 0;
        laidOut_ = false;
    }
    const std::int32_t c = key.chars;
    const std::int32_t n = TextLength();
    while (!laidOut_ && lines_.back() <= index) {
        std::int32_t pos = layoutPos_;
        if (pos >= n) {
            laidOut_ = true;
            break;
        }
        std::int32_t paraEnd = pos;  // index of the '\n' ending the paragraph, or n
        while (paraEnd < n && text_[std::size_t(paraEnd)] != U'\n') ++paraEnd;
        const double budget = key.widthPx / 0.4;
        while (true) {
            // Just past the last character that fits; a space here still fits.
            const std::int32_t limit =
                uniform_ ? (paraEnd - pos > c ? pos + c : paraEnd) : FitEnd(pos, paraEnd, budget);
            if (limit >= paraEnd) break;
            std::int32_t brk = -1;
            for (std::int32_t i = limit; i > pos; --i) {
                if (text_[std::size_t(i)] == U' ') {
                    brk = i + 1;
                    break;
                }
            }
            if (brk < 0 && text_[std::size_t(pos)] == U' ') brk = pos + 1;
            if (brk < 0) brk = limit;
            pos = brk;
            if (pos < paraEnd) lines_.push_back(pos);
        }
        if (paraEnd >= n) {
            laidOut_ = true;
            break;
        }
        layoutPos_ = paraEnd + 1;
        lines_.push_back(layoutPos_);  // the next paragraph (empty when the text ends in '\n')
    }
    return lines_;
}

const std::vector<std::int32_t>& SimRichText::Lines() const {
    return LinesThrough(std::numeric_limits<std::int32_t>::max());
}

std::int32_t SimRichText::LineOf(std::int32_t index) const {
    // Every line starting at or before index is known, and one after it unless the text ends.
    const auto& lines = LinesThrough(index);
    // Callers walk the text forward (the lesson load moves the caret through every sentence),
    // so the search starts at the line found last and widens from there: a walk through the
    // whole text costs what its lines cost, where a binary search from the top each time grew
    // with the log of the text's length.
    if (index < lines.front()) return 0;
    const std::size_t n = lines.size();
    std::size_t lo = std::min(lastLine_, n - 1);
    if (lines[lo] > index) lo = 0;  // behind the last one: from the top
    // Lines [lo, hi) start at or before index; gallop hi forward until a line starts after it.
    std::size_t step = 1, hi = lo + 1;
    while (hi < n && lines[hi] <= index) {
        lo = hi;
        hi = lo + step;
        step *= 2;
    }
    if (hi > n) hi = n;
    auto it = std::upper_bound(lines.begin() + std::ptrdiff_t(lo),
                               lines.begin() + std::ptrdiff_t(hi), index);
    const std::size_t line = std::size_t(it - lines.begin()) - 1;
    lastLine_ = line;
    return std::int32_t(line);
}

std::int32_t SimRichText::LineStart(std::int32_t line) const {
    const auto& lines = Lines();
    if (line < 0) return 0;
    if (line >= std::int32_t(lines.size())) return TextLength();
    return lines[std::size_t(line)];
}

std::int32_t SimRichText::LineCount() const {
    return std::int32_t(Lines().size());
}

std::int32_t SimRichText::LastVisibleLine() const {
    return std::min(first_ + VisibleLines() - 1, LineCount() - 1);
}

// ---- RichTextControl.

void SimRichText::SetVisible(bool on) {
    Call("SetVisible", {Arg(on)});
    visible_ = on;
}
void SimRichText::SetRolloverColor(Colour c) {
    Call("SetRolloverColor", {Arg(c)});
    rollover_ = c;
}
void SimRichText::SetTextPropertyA(std::int32_t v) {
    Call("SetTextPropertyA", {Arg(v)});
    propA_ = v;
}
void SimRichText::SetTextPropertyB(std::int32_t v) {
    Call("SetTextPropertyB", {Arg(v)});
    propB_ = v;
}
void SimRichText::SetTextPropertyC(std::int32_t v) {
    Call("SetTextPropertyC", {Arg(v)});
    propC_ = v;
}
void SimRichText::SetBackgroundPicture(PicturePtr picture) {
    Call("SetBackgroundPicture", {picture ? picture->source : std::string("(none)")});
    background_ = std::move(picture);
}
void SimRichText::SetScrollBarOn(bool on) {
    Call("SetScrollBarOn", {Arg(on)});
    scrollBar_ = on;
}

void SimRichText::Load(Body body) const {
    text_ = std::move(body.text);
    points_ = body.points > 0 ? body.points : 10;
    uniform_ = body.sizes.empty();
    sizes_ = std::move(body.sizes);
}

void SimRichText::Take() const {
    Body body = pending_.get();
    pending_ = {};
    Load(std::move(body));
}

SimRichText::Body SimRichText::Read(std::string rtf) {
    RtfDocument doc = ReadRtf(rtf);
    std::string().swap(rtf);
    // Paragraph marks are no text: a run of nothing else has no size of its own.
    std::vector<SizeRun> sizes;
    int largest = 0;
    bool uniform = true;
    for (const RtfRun& run : doc.runs) {
        bool text = false;
        for (std::int32_t i = run.start; i < run.start + run.length && !text; ++i)
            text = i >= 0 && std::size_t(i) < doc.text.size() && doc.text[std::size_t(i)] != U'\n';
        if (!text) continue;
        uniform = uniform && (sizes.empty() || sizes.back().halfPoints == run.halfPoints);
        largest = std::max(largest, run.halfPoints);
        sizes.push_back({run.start, run.halfPoints});
    }
    if (uniform) sizes.clear();
    doc.runs = {};
    Body body;
    // A byte a character where it can be (a long lesson's three texts are megabytes).
    body.text.Assign(std::move(doc.text));
    body.points = largest > 0 ? largest / 2.0 : 10;
    body.sizes = std::move(sizes);
    return body;
}

void SimRichText::Reset() {
    ++version_;
    highlights_.clear();
    hidden_.Clear();
    links_.clear();
    linksByUserValid_ = false;
    selStart_ = selEnd_ = caret_ = 0;
    first_ = 0;
}

void SimRichText::SetRichText(const std::string& rtf) {
    SetRichText(std::string(rtf));
}

void SimRichText::SetRichText(std::string&& rtf) {
    // A long lesson's texts are megabytes: copied for the log only when it takes them.
    Call("SetRichText",
         Log().Wanted("SetRichText") ? std::vector<std::string>{rtf} : std::vector<std::string>{});
    // A reader still at work on the text before is waited for: its text is dropped.
    if (pending_.valid()) pending_.wait();
    pending_ = {};
    Reset();
    if (rtf.size() <= kReadAtOnce) {
        Load(Read(std::move(rtf)));
    } else {
        // The reader takes the text's memory with it.
        pending_ = std::async(std::launch::async,
                              [rtf = std::move(rtf)]() mutable { return Read(std::move(rtf)); });
    }
}

void SimRichText::ClearText() {
    Call("ClearText");
    if (pending_.valid()) pending_.wait();
    pending_ = {};
    Reset();
    Load({});
}

std::int32_t SimRichText::FindText(std::int32_t& start, std::int32_t end, std::int32_t options,
                                   const std::string& text) {
    Call("FindText", {Arg(start), Arg(end), Arg(options), text});
    Ready();
    std::u32string& needle = needle_;
    Utf8ToU32(text, needle);
    const std::int32_t n = TextLength();
    if (needle.empty() || n == 0) return -1;
    std::int32_t from = std::max(start, 0);
    std::int32_t last = std::min(end, n - 1);  // the match's last character may be here
    std::int32_t len = std::int32_t(needle.size());
    if (from > last || last - from + 1 < len) return -1;
    std::size_t at = text_.find(needle, std::size_t(from));
    if (at == std::u32string::npos || std::int32_t(at) + len - 1 > last) return -1;
    selStart_ = std::int32_t(at);
    selEnd_ = selStart_ + len;
    caret_ = selEnd_;
    return selStart_;
}

void SimRichText::SetCaretPosition(std::int32_t index) {
    // Twice a sentence in a load: the name made once (it is too long to be made without room).
    static const std::string op = "SetCaretPosition";
    Call(op, {Arg(index)});
    caret_ = std::clamp(index, 0, TextLength());
    selStart_ = selEnd_ = caret_;
}

void SimRichText::LineScroll(std::int16_t count) {
    Call("LineScroll", {Arg(count)});
    first_ = std::clamp(first_ + std::int32_t(count), 0, LineCount() - 1);
}

void SimRichText::Hilight(std::int32_t start, std::int32_t end) {
    Call("Hilight", {Arg(start), Arg(end)});
    ClampRange(start, end, TextLength());
    AddHighlight(highlights_, start, end);
}

void SimRichText::Unhilight(std::int32_t start, std::int32_t end, std::int32_t flag) {
    Call("Unhilight", {Arg(start), Arg(end), Arg(flag)});
    ClampRange(start, end, TextLength());
    RemoveHighlight(highlights_, start, end);
}

void SimRichText::ClearHilights() {
    Call("ClearHilights");
    highlights_.clear();
}

void SimRichText::HideText(std::int32_t start, std::int32_t end) {
    Call("HideText", {Arg(start), Arg(end)});
    hidden_.Add(std::max(start, 0), std::min(end, TextLength()));
}

void SimRichText::ShowText(std::int32_t start, std::int32_t end) {
    Call("ShowText", {Arg(start), Arg(end)});
    hidden_.Remove(std::max(start, 0), std::min(end, TextLength()));
}

std::vector<SimRichText::Range> SimRichText::Hidden() const {
    std::vector<Range> out;
    for (const auto& [start, end] : hidden_.All()) out.push_back({start, end});
    return out;
}

std::string SimRichText::ShownText() const {
    Ready();
    std::u32string shown = text_.Wide();
    for (const auto& [start, end] : hidden_.All())
        for (std::int32_t i = start; i < end; ++i)
            if (shown[std::size_t(i)] != U'\n') shown[std::size_t(i)] = U'_';
    return U32ToUtf8(shown);
}

void SimRichText::AddLink(std::int32_t start, std::int32_t end, std::int16_t linkType,
                          std::int32_t userId) {
    Call("AddLink", {Arg(start), Arg(end), Arg(linkType), Arg(userId)});
    links_.push_back({start, end, linkType, userId});
    if (linksByUserValid_) linksByUser_[userId].push_back(links_.size() - 1);
}

void SimRichText::RemoveLinks(std::int16_t linkType, std::int32_t userId) {
    Call("RemoveLinks", {Arg(linkType), Arg(userId)});
    std::erase_if(links_, [&](const Link& l) {
        return l.type == linkType && (userId == -1 || l.userId == userId);
    });
    linksByUserValid_ = false;
}

}  // namespace orvane
