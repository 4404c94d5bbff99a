#include "SimRichText.h"

#include <algorithm>
#include <cmath>

#include "SimControlSet.h"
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
    return U32ToUtf8(text_);
}

std::string SimRichText::TextRange(std::int32_t start, std::int32_t end) const {
    std::int32_t n = TextLength();
    start = std::clamp(start, 0, n);
    end = std::clamp(end, start, n);
    return U32ToUtf8(
        std::u32string_view(text_).substr(std::size_t(start), std::size_t(end - start)));
}

std::int32_t SimRichText::CharsPerLine() const {
    double tpp = Sim().TwipsPerPixelX();
    double widthPx = tpp > 0 ? Width() / tpp : 0;
    double fontPx = points_ * 4.0 / 3.0;
    double chars = std::floor(widthPx / (0.6 * fontPx));
    if (!std::isfinite(chars) || chars < 1) return 1;
    return chars > 1e9 ? 1'000'000'000 : std::int32_t(chars);
}

std::int32_t SimRichText::VisibleLines() const {
    double tpp = Sim().TwipsPerPixelY();
    double heightPx = tpp > 0 ? Height() / tpp : 0;
    double linePx = 1.2 * points_ * 4.0 / 3.0;
    double lines = std::floor(heightPx / linePx);
    if (!std::isfinite(lines) || lines < 1) return 1;
    return lines > 1e9 ? 1'000'000'000 : std::int32_t(lines);
}

const std::vector<std::int32_t>& SimRichText::Lines() const {
    LayoutKey key{version_, CharsPerLine()};
    if (key == layoutKey_ && !lines_.empty()) return lines_;
    layoutKey_ = key;
    lines_.clear();
    const std::int32_t c = key.chars;
    const std::int32_t n = TextLength();
    std::int32_t pos = 0;
    lines_.push_back(0);
    while (pos < n) {
        std::int32_t paraEnd = pos;  // index of the '\n' ending the paragraph, or n
        while (paraEnd < n && text_[std::size_t(paraEnd)] != U'\n') ++paraEnd;
        while (paraEnd - pos > c) {
            std::int32_t limit = pos + c;  // a space here still fits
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
        if (paraEnd >= n) break;
        pos = paraEnd + 1;
        lines_.push_back(pos);  // the next paragraph (empty when the text ends in '\n')
    }
    return lines_;
}

std::int32_t SimRichText::LineOf(std::int32_t index) const {
    const auto& lines = Lines();
    auto it = std::upper_bound(lines.begin(), lines.end(), index);
    if (it == lines.begin()) return 0;
    return std::int32_t(it - lines.begin()) - 1;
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

void SimRichText::Load(std::u32string text, double points) {
    text_ = std::move(text);
    points_ = points > 0 ? points : 10;
    ++version_;
    highlights_.clear();
    links_.clear();
    linksByUserValid_ = false;
    selStart_ = selEnd_ = caret_ = 0;
    first_ = 0;
}

void SimRichText::SetRichText(const std::string& rtf) {
    Call("SetRichText", {rtf});
    rtf_ = rtf;
    RtfDocument doc = ReadRtf(rtf);
    int halfPoints = 0;
    for (const RtfRun& run : doc.runs)
        if (run.length > 0) halfPoints = std::max(halfPoints, run.halfPoints);
    Load(std::move(doc.text), halfPoints > 0 ? halfPoints / 2.0 : 10);
}

void SimRichText::ClearText() {
    Call("ClearText");
    rtf_.clear();
    Load({}, 10);
}

std::int32_t SimRichText::FindText(std::int32_t& start, std::int32_t end, std::int32_t options,
                                   const std::string& text) {
    Call("FindText", {Arg(start), Arg(end), Arg(options), text});
    std::u32string needle = Utf8ToU32(text);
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
    Call("SetCaretPosition", {Arg(index)});
    caret_ = std::clamp(index, 0, TextLength());
    selStart_ = selEnd_ = caret_;
}

void SimRichText::LineScroll(std::int16_t count) {
    Call("LineScroll", {Arg(count)});
    first_ = std::clamp(first_ + std::int32_t(count), 0, LineCount() - 1);
}

void SimRichText::Hilight(std::int32_t start, std::int32_t end) {
    Call("Hilight", {Arg(start), Arg(end)});
    highlights_.push_back({start, end});
}

void SimRichText::Unhilight(std::int32_t start, std::int32_t end, std::int32_t flag) {
    Call("Unhilight", {Arg(start), Arg(end), Arg(flag)});
    std::erase(highlights_, Range{start, end});
}

void SimRichText::ClearHilights() {
    Call("ClearHilights");
    highlights_.clear();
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
