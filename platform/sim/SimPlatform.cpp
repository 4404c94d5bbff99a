/*
 * Simulates the platform in memory around one queue keyed by due time and sequence number. Post,
 * Schedule, ScheduleIn and ArmTimer all insert through Queue, while PumpEvents and Advance take
 * items out with TakeDue and hand them to Run, which moves the clock, calls the event or ticks the
 * timer and arms its next tick. Timers register themselves with the platform and share its queue
 * and clock. Windows live in a map ordered by handle, which the window calls search and edit after
 * logging the call and checking for a requested failure. Cursor files, random bytes and file
 * deletion use the real file system.
 */
#include "SimPlatform.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "SimImage.h"
#include "util/FileRead.h"

namespace orvane {
namespace {

std::string Hex(std::uint32_t v) {
    char buffer[16];
    // The longest result is "0x" with eight digits and the terminator, 11 bytes, so 16 is enough.
    std::snprintf(buffer, sizeof buffer, "0x%X", v);
    return buffer;
}

}  // namespace

SimPlatform::SimPlatform() {
    log_.SetClock(&now_);
    nextWindow_ = kHostWindow;
    // The host must be the first window created, since the first handle given out is kHostWindow;
    // its client window then gets 0x1004.
    HostWindow();
}

SimPlatform::~SimPlatform() {
    // Timers that outlive the platform must not reach back into it.
    for (SimTimer* timer : timers_) timer->pending_.reset();
    // The log holds the address of now_, which is declared after log_ and so is destroyed before
    // it.
    log_.SetClock(nullptr);
}

// ---- Clock and events.

std::uint64_t SimPlatform::Queue(std::int64_t due, std::function<void()> fn, SimTimer* timer,
                                 std::uint64_t seq) {
    // A past time is raised to the present, so the item sorts among those due now: with the clock
    // at 100, a due time of 40 is keyed as 100.
    if (due < now_) due = now_;
    // 0 asks for a fresh number. Numbering starts at 1, so 0 is never a real place or id.
    if (seq == 0) seq = ++seq_;
    // emplace leaves an existing entry with the same key untouched, so a kept place should be used
    // for one event only.
    queue_.emplace(std::make_pair(due, seq), Item{due, seq, std::move(fn), timer});
    return seq;
}

std::uint64_t SimPlatform::Post(std::function<void()> fn) {
    return Queue(now_, std::move(fn), nullptr);
}

std::uint64_t SimPlatform::Schedule(std::int64_t atMs, std::function<void()> fn) {
    return Queue(atMs, std::move(fn), nullptr);
}

std::uint64_t SimPlatform::KeepPlaces(std::uint64_t count) {
    const std::uint64_t first = seq_ + 1;
    // With seq_ at 7 and a count of 3, this returns 8 and leaves seq_ at 10, so the next ordinary
    // item gets 11. A count of 0 reserves nothing.
    seq_ += count;
    return first;
}

std::uint64_t SimPlatform::ScheduleIn(std::uint64_t place, std::int64_t atMs,
                                      std::function<void()> fn) {
    // A kept place is older than the limit of a pump already running, so an event put into it from
    // a handler and due by then still runs in that pump.
    return Queue(atMs, std::move(fn), nullptr, place);
}

bool SimPlatform::Cancel(std::uint64_t id) {
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        // The key starts with the due time, which the caller does not pass, so this searches by
        // number. Timer ticks are passed over and can only be dropped through their timer.
        if (it->second.seq == id && !it->second.timer) {
            queue_.erase(it);
            return true;
        }
    }
    return false;
}

std::size_t SimPlatform::PendingEvents() const {
    std::size_t n = 0;
    for (const auto& entry : queue_)
        if (!entry.second.timer) ++n;
    return n;
}

std::optional<std::int64_t> SimPlatform::NextDueTime() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.begin()->second.due;
}

std::optional<SimPlatform::Item> SimPlatform::TakeDue(std::int64_t until, std::uint64_t maxSeq) {
    for (auto it = queue_.begin(); it != queue_.end() && it->second.due <= until; ++it) {
        // Items too new for this pump are stepped over and stay queued.
        if (it->second.seq > maxSeq) continue;
        Item item = std::move(it->second);
        // The item leaves the queue before it runs, so a handler that pumps again cannot run it
        // twice.
        queue_.erase(it);
        return item;
    }
    return std::nullopt;
}

void SimPlatform::Run(Item& item) {
    // The clock only moves forward; an item that runs late leaves it where it is.
    if (item.due > now_) now_ = item.due;
    if (!item.timer) {
        item.fn();
        return;
    }
    SimTimer& timer = *item.timer;
    // This tick is no longer queued. Clearing the mark also lets the code after the tick see
    // whether the tick armed a new one.
    timer.pending_.reset();
    // Reached when a tick restarts its timer and then pumps or advances the clock. The nested tick
    // is dropped, and the outer call arms the next one when it finishes.
    if (timer.ticking_) return;  // never inside its own tick
    timer.ticking_ = true;
    std::int64_t due = item.due;
    ++timer.ticks_;
    // The tick may destroy its own timer (a shutdown in a pump inside it): run a copy of the
    // function, and touch the timer afterwards only if it still lives.
    const std::int64_t id = timer.id_;
    // The set is checked before the timer is touched, as it may be gone. The id is compared too,
    // because a new timer can be created at the same address.
    auto alive = [&] { return timers_.count(&timer) != 0 && timer.id_ == id; };
    std::function<void()> tick = timer.tick_;
    try {
        tick();
    } catch (...) {
        if (alive()) timer.ticking_ = false;
        throw;
    }
    if (!alive()) return;
    timer.ticking_ = false;
    // A tick that restarted or stopped its timer has already set what comes next.
    if (!timer.pending_ && timer.enabled_ && timer.interval_ > 0) {
        std::int64_t next = due + timer.interval_;
        // Counting from the due time keeps the rhythm when a tick runs slightly late. With
        // interval 10 and due time 100, a clock at 105 gives 110; a clock at 135 gives 145, and
        // the missed ticks are skipped.
        ArmTimer(timer, next > now_ ? next : now_ + timer.interval_);
    }
}

void SimPlatform::PumpEvents(bool wait) {
    ++pumpCount_;
    log_.Add("Platform", "PumpEvents", {SimLog::Arg(wait)});
    // The hook runs before the limit is taken below, so events it posts run in this same pump.
    if (pumpHook_) pumpHook_();
    if (wait) {
        auto next = NextDueTime();
        if (!next)
            now_ += idleStep_;
        else if (*next > now_)
            now_ = *next;
    }
    // Anything queued from here on gets a higher number and waits. A timer's next tick is numbered
    // afresh too, so a handler that keeps posting cannot hold the pump forever.
    const std::uint64_t maxSeq = seq_;
    while (auto item = TakeDue(now_, maxSeq)) Run(*item);
}

void SimPlatform::Advance(std::int64_t ms) {
    if (ms < 0) ms = 0;
    const std::int64_t target = now_ + ms;
    std::int64_t guard = 0;
    // No limit on the number here: items queued by handlers also run if they are due by the
    // target.
    while (auto item = TakeDue(target, std::numeric_limits<std::uint64_t>::max())) {
        // Stops a handler that keeps queueing work due within the target, which would otherwise
        // loop without end.
        if (++guard > 50'000'000) throw std::logic_error("SimPlatform::Advance: events never end");
        Run(*item);
    }
    // A handler may itself have advanced the clock past the target; it is not turned back.
    if (target > now_) now_ = target;
}

void SimPlatform::ArmTimer(SimTimer& timer, std::int64_t due) {
    // A timer has at most one tick queued, so the old one goes first.
    DisarmTimer(timer);
    std::uint64_t seq = Queue(due, {}, &timer);
    timer.pending_ = seq;
    // Repeats the adjustment made in Queue, because DisarmTimer needs the exact key to find the
    // entry.
    timer.pendingDue_ = due < now_ ? now_ : due;
}

void SimPlatform::DisarmTimer(SimTimer& timer) {
    if (!timer.pending_) return;
    queue_.erase(std::make_pair(timer.pendingDue_, *timer.pending_));
    timer.pending_.reset();
}

std::unique_ptr<Timer> SimPlatform::CreateTimer(std::function<void()> tick) {
    log_.Add("Platform", "CreateTimer");
    return std::make_unique<SimTimer>(*this, std::move(tick));
}

SimTimer::SimTimer(SimPlatform& platform, std::function<void()> tick)
    : platform_(platform), tick_(std::move(tick)), id_(++platform.nextTimerId_) {
    platform_.timers_.insert(this);
}

SimTimer::~SimTimer() {
    platform_.DisarmTimer(*this);
    platform_.timers_.erase(this);
}

void SimTimer::Restart() {
    // Counts a full interval from now, even if the setting did not change: with interval 100 set
    // at time 0, enabling again at 60 moves the tick from 100 to 160.
    if (enabled_ && interval_ > 0)
        platform_.ArmTimer(*this, platform_.Now() + interval_);
    else
        platform_.DisarmTimer(*this);
}

void SimTimer::SetInterval(int ms) {
    platform_.Log().Add("Timer" + std::to_string(id_), "SetInterval", {SimLog::Arg(ms)});
    // A negative interval becomes 0, and at 0 even an enabled timer has no tick queued.
    interval_ = ms < 0 ? 0 : ms;
    Restart();
}

void SimTimer::SetEnabled(bool on) {
    platform_.Log().Add("Timer" + std::to_string(id_), "SetEnabled", {SimLog::Arg(on)});
    enabled_ = on;
    Restart();
}

// ---- Windows.

WindowHandle SimPlatform::CreateWindow(const std::string& className, const std::string& title,
                                       WindowHandle parent, std::int32_t style,
                                       std::int32_t exStyle) {
    WindowHandle h = nextWindow_;
    // Handles only grow, which keeps the map in creation order for FindWindowEx.
    nextWindow_ += 4;
    windows_[h] = Window{className, title, parent, style, exStyle};
    return h;
}

void SimPlatform::DestroyWindow(WindowHandle window) {
    // Children are collected first because the recursive calls erase from the map being walked.
    std::vector<WindowHandle> children;
    for (const auto& [h, w] : windows_)
        if (w.parent == window) children.push_back(h);
    for (WindowHandle child : children) DestroyWindow(child);
    windows_.erase(window);
    // Forgetting the handle makes the next HostWindow call build a new pair, with new handles.
    if (window == host_) host_ = 0;
    if (window == mdiClient_) mdiClient_ = 0;
}

WindowHandle SimPlatform::HostWindow() {
    if (host_ == 0) {
        host_ = CreateWindow("OrvaneHost", "Course player");
        mdiClient_ = CreateWindow("MDIClient", "", host_, WS_CHILD);
    }
    return host_;
}

WindowHandle SimPlatform::MdiClient() {
    HostWindow();
    return mdiClient_;
}

const SimPlatform::Window& SimPlatform::WindowOf(WindowHandle window, const char* op) const {
    auto it = windows_.find(window);
    if (it == windows_.end()) throw ToolError(std::string(op) + ": no window " + Hex(window));
    return it->second;
}

WindowHandle SimPlatform::ParentOf(WindowHandle window) const {
    return WindowOf(window, "ParentOf").parent;
}
std::string SimPlatform::ClassOf(WindowHandle window) const {
    return WindowOf(window, "ClassOf").className;
}
std::int32_t SimPlatform::StyleOf(WindowHandle window) const {
    return WindowOf(window, "StyleOf").style;
}
std::int32_t SimPlatform::ExStyleOf(WindowHandle window) const {
    return WindowOf(window, "ExStyleOf").exStyle;
}

void SimPlatform::FailWindowCalls(const std::string& op) {
    if (op.empty())
        failingWindowCalls_.clear();
    else
        failingWindowCalls_.insert(op);
}

void SimPlatform::CheckFail(const char* op) const {
    if (failingWindowCalls_.count(op) || failingWindowCalls_.count("*"))
        throw ToolError(std::string(op) + " failed");
}

WindowHandle SimPlatform::FindWindowEx(WindowHandle parent, WindowHandle after,
                                       const std::string& className, const std::string& title) {
    log_.Add("Platform", "FindWindowEx",
             {SimLog::Arg(parent), SimLog::Arg(after), className, title});
    // The call is logged before this check, so a call made to fail still appears in the log.
    CheckFail("FindWindowEx");
    if (parent != 0) WindowOf(parent, "FindWindowEx");
    bool passed = after == 0;
    for (const auto& [h, w] : windows_) {  // handles grow, so this is creation order
        if (w.parent != parent) continue;
        // Siblings up to and including `after` are skipped. If `after` is not a child of this
        // parent, nothing is ever passed and the result is 0.
        if (!passed) {
            passed = h == after;
            continue;
        }
        // Both texts must match exactly; an empty title finds only a window with an empty title.
        if (w.className == className && w.title == title) return h;
    }
    return 0;
}

WindowHandle SimPlatform::SetParent(WindowHandle child, WindowHandle parent) {
    log_.Add("Platform", "SetParent", {SimLog::Arg(child), SimLog::Arg(parent)});
    CheckFail("SetParent");
    // Called for its exception: the [] lookups below would otherwise create an entry for an
    // unknown handle.
    WindowOf(child, "SetParent");
    if (parent != 0) WindowOf(parent, "SetParent");
    if (parent == child) throw ToolError("SetParent: a window cannot hold itself");
    WindowHandle previous = windows_[child].parent;
    windows_[child].parent = parent;
    return previous;
}

std::int32_t SimPlatform::GetWindowLong(WindowHandle window, std::int32_t index) {
    log_.Add("Platform", "GetWindowLong", {SimLog::Arg(window), SimLog::Arg(index)});
    CheckFail("GetWindowLong");
    const Window& w = WindowOf(window, "GetWindowLong");
    if (index == GWL_STYLE) return w.style;
    if (index == GWL_EXSTYLE) return w.exStyle;
    throw ToolError("GetWindowLong: unknown index " + std::to_string(index));
}

std::int32_t SimPlatform::SetWindowLong(WindowHandle window, std::int32_t index,
                                        std::int32_t value) {
    log_.Add("Platform", "SetWindowLong",
             {SimLog::Arg(window), SimLog::Arg(index), Hex(std::uint32_t(value))});
    CheckFail("SetWindowLong");
    // Rejects unknown handles before the [] lookup below could add one.
    WindowOf(window, "SetWindowLong");
    Window& w = windows_[window];
    std::int32_t* word = index == GWL_STYLE     ? &w.style
                         : index == GWL_EXSTYLE ? &w.exStyle
                                                : nullptr;
    if (!word) throw ToolError("SetWindowLong: unknown index " + std::to_string(index));
    std::int32_t previous = *word;
    *word = value;
    return previous;
}

// ---- Cursors and the pointer.

CursorHandle SimPlatform::LoadCursor(int id) {
    log_.Add("Platform", "LoadCursor", {SimLog::Arg(id)});
    if (id == IDC_ARROW) return kArrowCursor;
    if (id == IDC_WAIT) return kWaitCursor;
    return 0;
}

CursorHandle SimPlatform::LoadCursorFromFile(const std::string& path) {
    log_.Add("Platform", "LoadCursorFromFile", {path});
    std::ifstream in;
    // The file is opened on every call, so a path that already has a handle still gives 0 once its
    // file cannot be opened.
    if (path.empty() || OpenRegularFile(path, in) != FileFault::None) return 0;
    auto it = cursorFiles_.find(path);
    if (it != cursorFiles_.end()) return it->second;
    // Numbering starts at 100, clear of the fixed handles 1 and 2. Handles go by the path text, so
    // two spellings of one file get two.
    CursorHandle h = nextCursor_++;
    cursorFiles_[path] = h;
    return h;
}

std::string SimPlatform::CursorFile(CursorHandle cursor) const {
    for (const auto& [path, h] : cursorFiles_)
        if (h == cursor) return path;
    return {};
}

CursorHandle SimPlatform::SetCursor(CursorHandle cursor) {
    log_.Add("Platform", "SetCursor", {SimLog::Arg(cursor)});
    CursorHandle previous = cursor_;
    cursor_ = cursor;
    return previous;
}

void SimPlatform::SetPointer(int kind, PicturePtr picture) {
    // Logged before the move below, which empties `picture`.
    log_.Add("Platform", "SetPointer",
             {SimLog::Arg(kind), picture ? picture->source : std::string("(none)")});
    pointerKind_ = kind;
    pointerPicture_ = std::move(picture);
}

// ---- Pictures, message boxes, GUIDs, files.

PicturePtr SimPlatform::LoadPicture(const std::string& path) {
    log_.Add("Platform", "LoadPicture", {path});
    return DecodePictureFile(path, kMaxPictureSide, kMaxPicturePixels);
}

void SimPlatform::MessageBox(const std::string& text) {
    log_.Add("Platform", "MessageBox", {text});
    // Recorded first, so the handler already finds this text in MessageBoxes().
    messages_.push_back(text);
    if (messageHandler_) messageHandler_(text);
}

int SimPlatform::CreateGuid(Guid& guid) {
    log_.Add("Platform", "CreateGuid");
    // Returns 0 for success and 1 for failure. Requested failures come before queued GUIDs and do
    // not use them up: with one of each, the first call fails and the second returns the queued
    // GUID.
    if (failGuids_ > 0) {
        --failGuids_;
        return 1;
    }
    if (!queuedGuids_.empty()) {
        guid = queuedGuids_.front();
        queuedGuids_.pop_front();
        return 0;
    }
    unsigned char b[16];
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    std::size_t got = 0;
    while (got < sizeof b) {
        // A read may deliver fewer bytes than asked for, so the loop continues until all 16 are
        // there. An error or end of file leaves the count short, and `guid` is then not touched.
        ssize_t n = ::read(fd, b + got, sizeof b - got);
        if (n <= 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    if (got != sizeof b) return 1;
    // Only the top four bits are replaced: 0xAB becomes 0x4B.
    b[6] = std::uint8_t((b[6] & 0x0F) | 0x40);  // version 4
    // Only the top two bits are replaced: 0xFF becomes 0xBF.
    b[8] = std::uint8_t((b[8] & 0x3F) | 0x80);  // the standard variant
    guid.Data1 =
        std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
    guid.Data2 = std::uint16_t(b[4] << 8 | b[5]);
    // The high byte comes first, so the version digit 4 is the leading hex digit of Data3.
    guid.Data3 = std::uint16_t(b[6] << 8 | b[7]);
    for (int i = 0; i < 8; ++i) guid.Data4[std::size_t(i)] = b[8 + i];
    return 0;
}

bool SimPlatform::DeleteFile(const std::string& path) {
    log_.Add("Platform", "DeleteFile", {path});
    std::error_code ec;
    // Does not follow links, so a link to a folder counts as a link and only the link is removed.
    auto status = std::filesystem::symlink_status(path, ec);
    // The folder check is needed because remove() would delete an empty folder.
    if (ec || status.type() == std::filesystem::file_type::directory ||
        status.type() == std::filesystem::file_type::not_found)
        return false;
    return std::filesystem::remove(path, ec) && !ec;
}

}  // namespace orvane
