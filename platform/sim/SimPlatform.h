// The simulated platform: a virtual clock, an in-memory window system, cursors, message boxes,
// pictures decoded from real files, GUIDs from the OS random source and real file deletion.
//
// Time. Now() is in virtual milliseconds from 0; nothing here ever sleeps. Work waits in one
// queue ordered by (due time, order of arrival): posted events (due now), scheduled events
// (due at a given time) and timer ticks (due every Interval() ms while enabled).
// - PumpEvents() runs every item due at Now() that was queued before the pump began, in order.
//   Handlers may pump again (re-entry); what they queue runs at the next pump.
// - PumpEvents(true) with nothing due first moves the clock to the next due item; with nothing
//   queued at all it moves the clock by IdleStep() ms (10 by default) so a waiting loop always
//   sees time pass.
// - Advance(ms) runs every item due up to Now() + ms (including those queued meanwhile), moving
//   the clock to each item's time, then sets the clock to Now() + ms.
// A timer never ticks inside its own tick; the next tick is due one interval after the last.
//
// Every call of the Platform interface is logged under the control name "Platform".
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SimLog.h"
#include "controls/Platform.h"

namespace orvane {

class SimTimer;

class SimPlatform : public Platform {
  public:
    SimPlatform();
    ~SimPlatform() override;
    SimPlatform(const SimPlatform&) = delete;
    SimPlatform& operator=(const SimPlatform&) = delete;

    SimLog& Log() { return log_; }

    // ---- Clock and events.
    std::int64_t Now() const { return now_; }
    void Advance(std::int64_t ms);
    // Queues fn to run at the next pump (due now). Returns an id for Cancel.
    std::uint64_t Post(std::function<void()> fn);
    // Queues fn to run when the clock reaches atMs (a time in the past means now).
    std::uint64_t Schedule(std::int64_t atMs, std::function<void()> fn);
    // Keeps `count` consecutive places in the order of arrival, as if that many events were
    // queued now, and returns the first (places first .. first + count - 1). ScheduleIn queues
    // fn later in one of them: it runs exactly where it would have run had it been scheduled
    // (for atMs) when the place was kept. Lets a control queue a long series one at a time.
    std::uint64_t KeepPlaces(std::uint64_t count);
    // Returns the id for Cancel (the place itself).
    std::uint64_t ScheduleIn(std::uint64_t place, std::int64_t atMs, std::function<void()> fn);
    // Drops a queued event; false when it already ran or was cancelled.
    bool Cancel(std::uint64_t id);
    // How many posted or scheduled events (not timer ticks) are queued.
    std::size_t PendingEvents() const;
    // The time of the next queued item (event or tick), if any.
    std::optional<std::int64_t> NextDueTime() const;
    void SetIdleStep(std::int64_t ms) { idleStep_ = ms < 1 ? 1 : ms; }
    std::int64_t IdleStep() const { return idleStep_; }
    // Called at the start of every PumpEvents (for tests that act "during" a wait).
    void SetPumpHook(std::function<void()> hook) { pumpHook_ = std::move(hook); }
    std::int64_t PumpCount() const { return pumpCount_; }

    void PumpEvents(bool wait = false) override;
    std::unique_ptr<Timer> CreateTimer(std::function<void()> tick) override;
    // A lesson load's reports: nothing happens here but the hook (tests act "during" a load).
    void SetLoadProgressHook(std::function<void(LoadStage, double)> hook) {
        loadHook_ = std::move(hook);
    }
    void LoadProgress(WindowHandle, LoadStage stage, double done) override {
        if (loadHook_) loadHook_(stage, done);
    }

    // ---- Screen units (default 15 twips per pixel).
    void SetTwipsPerPixel(float x, float y) {
        tppX_ = x;
        tppY_ = y;
    }
    float TwipsPerPixelX() const override { return tppX_; }
    float TwipsPerPixelY() const override { return tppY_; }

    // ---- Windows. Handles are never 0 and never reused.
    WindowHandle CreateWindow(const std::string& className, const std::string& title,
                              WindowHandle parent = 0, std::int32_t style = 0,
                              std::int32_t exStyle = 0);
    void DestroyWindow(WindowHandle window);  // and its children
    bool WindowExists(WindowHandle window) const { return windows_.count(window) != 0; }
    // The host window (class "OrvaneHost") and its one child of class "MDIClient" with an
    // empty title. Both exist from the start, the host window as kHostWindow, so that a host
    // outside this control set (a tool library's host) can name it.
    static constexpr WindowHandle kHostWindow = 0x1000;
    WindowHandle HostWindow();
    WindowHandle MdiClient();
    // 0 for a top-level window; throws ToolError for a window that does not exist.
    WindowHandle ParentOf(WindowHandle window) const;
    std::string ClassOf(WindowHandle window) const;
    std::int32_t StyleOf(WindowHandle window) const;
    std::int32_t ExStyleOf(WindowHandle window) const;
    // Makes window calls throw ToolError: op is "FindWindowEx", "SetParent", "GetWindowLong",
    // "SetWindowLong", or "*" for all of them; "" clears every failure.
    void FailWindowCalls(const std::string& op);

    WindowHandle FindWindowEx(WindowHandle parent, WindowHandle after, const std::string& className,
                              const std::string& title) override;
    WindowHandle SetParent(WindowHandle child, WindowHandle parent) override;
    std::int32_t GetWindowLong(WindowHandle window, std::int32_t index) override;
    std::int32_t SetWindowLong(WindowHandle window, std::int32_t index,
                               std::int32_t value) override;

    // ---- Cursors. IDC_ARROW and IDC_WAIT have distinct fixed handles; a readable regular file
    // gives one handle per path.
    CursorHandle LoadCursor(int id) override;
    CursorHandle LoadCursorFromFile(const std::string& path) override;
    CursorHandle SetCursor(CursorHandle cursor) override;
    CursorHandle CurrentCursor() const { return cursor_; }
    // The file a handle was loaded from ("" for standard or unknown handles).
    std::string CursorFile(CursorHandle cursor) const;
    static constexpr CursorHandle kArrowCursor = 1, kWaitCursor = 2;

    void SetPointer(int kind, PicturePtr picture) override;
    int PointerKind() const override { return pointerKind_; }
    PicturePtr PointerPicture() const { return pointerPicture_; }

    // ---- Pictures: BMP, PNG, JPEG, GIF (first frame). Files above 256 MB, and images declaring
    // more than kMaxPictureSide pixels a side or kMaxPicturePixels pixels, are refused unread.
    PicturePtr LoadPicture(const std::string& path) override;
    static constexpr int kMaxPictureSide = 16384;
    static constexpr long long kMaxPicturePixels = 16LL * 1024 * 1024;  // 64 MB at 4 bytes

    // ---- Message boxes: recorded in order; the handler (if any) runs inside the call, as the
    // box's own event loop would.
    void MessageBox(const std::string& text) override;
    const std::vector<std::string>& MessageBoxes() const { return messages_; }
    void SetMessageBoxHandler(std::function<void(const std::string&)> handler) {
        messageHandler_ = std::move(handler);
    }

    // ---- GUIDs: 16 bytes of /dev/urandom with the version-4 and variant bits set. Queued GUIDs
    // are handed out first, as given; FailNextGuids makes the next n calls fail.
    int CreateGuid(Guid& guid) override;
    void FailNextGuids(int n) { failGuids_ = n < 0 ? 0 : n; }
    void QueueGuid(const Guid& guid) { queuedGuids_.push_back(guid); }

    // Deletes a regular file or link (never a folder) on the real file system.
    bool DeleteFile(const std::string& path) override;

  private:
    friend class SimTimer;
    struct Item {
        std::int64_t due;
        std::uint64_t seq;
        std::function<void()> fn;  // an event, or empty for a timer tick
        SimTimer* timer = nullptr;
    };
    struct Window {
        std::string className, title;
        WindowHandle parent = 0;
        std::int32_t style = 0, exStyle = 0;
    };
    std::uint64_t Queue(std::int64_t due, std::function<void()> fn, SimTimer* timer,
                        std::uint64_t seq = 0);
    // Removes and returns the first item due at or before `until` with seq <= maxSeq.
    std::optional<Item> TakeDue(std::int64_t until, std::uint64_t maxSeq);
    void Run(Item& item);
    void ArmTimer(SimTimer& timer, std::int64_t due);
    void DisarmTimer(SimTimer& timer);
    const Window& WindowOf(WindowHandle window, const char* op) const;
    void CheckFail(const char* op) const;

    SimLog log_;
    std::int64_t now_ = 0;
    std::int64_t idleStep_ = 10;
    std::int64_t pumpCount_ = 0;
    std::int64_t nextTimerId_ = 0;
    std::uint64_t seq_ = 0;
    std::map<std::pair<std::int64_t, std::uint64_t>, Item> queue_;
    std::set<SimTimer*> timers_;
    std::function<void()> pumpHook_;
    std::function<void(LoadStage, double)> loadHook_;

    float tppX_ = 15, tppY_ = 15;

    std::map<WindowHandle, Window> windows_;
    WindowHandle nextWindow_ = 0x1000;
    WindowHandle host_ = 0, mdiClient_ = 0;
    std::set<std::string> failingWindowCalls_;

    CursorHandle cursor_ = 0;
    CursorHandle nextCursor_ = 100;
    std::map<std::string, CursorHandle> cursorFiles_;
    int pointerKind_ = PointerDefault;
    PicturePtr pointerPicture_;

    std::vector<std::string> messages_;
    std::function<void(const std::string&)> messageHandler_;

    int failGuids_ = 0;
    std::deque<Guid> queuedGuids_;
};

// The platform's timer. Destroying it drops its pending tick.
class SimTimer : public Timer {
  public:
    SimTimer(SimPlatform& platform, std::function<void()> tick);
    ~SimTimer() override;
    void SetInterval(int ms) override;
    int Interval() const override { return interval_; }
    void SetEnabled(bool on) override;
    bool Enabled() const override { return enabled_; }
    std::int64_t Ticks() const { return ticks_; }
    std::int64_t Id() const { return id_; }

  private:
    friend class SimPlatform;
    void Restart();
    SimPlatform& platform_;
    std::function<void()> tick_;
    int interval_ = 0;
    bool enabled_ = false;
    bool ticking_ = false;
    std::optional<std::uint64_t> pending_;  // seq of the queued tick
    std::int64_t pendingDue_ = 0;
    std::int64_t ticks_ = 0;
    std::int64_t id_;
};

}  // namespace orvane
