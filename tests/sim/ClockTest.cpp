// The virtual clock: timers, scheduled and posted events, waiting and re-entrant pumping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimPlatform.h"

namespace orvane {
namespace {

// Exercises the virtual time of SimPlatform, which moves only when a test calls Advance or pumps
// with waiting switched on. Timer ticks, scheduled events and posted events are all run by these
// two calls, so handlers run inside them and may pump again themselves. A pump without waiting
// runs what is due and leaves the clock alone, while a waiting one may move it on to the next due
// item. Each test has its own platform, whose clock starts at 0.
TEST(SimClock, TimersTickEveryIntervalOnlyWhileEnabled) {
    SimPlatform p;
    int ticks = 0;
    auto timer = p.CreateTimer([&] { ++ticks; });
    timer->SetInterval(100);
    p.Advance(500);
    EXPECT_EQ(ticks, 0) << "a new timer is disabled";
    timer->SetEnabled(true);
    // Ticks come 100, 200 and 300 ms after the timer was enabled, which leaves 50 ms of the next
    // interval used up.
    p.Advance(350);
    EXPECT_EQ(ticks, 3);
    timer->SetInterval(100);  // restarts the count: next tick 100 ms from now
    // Had the count not restarted, the fourth tick would come after 50 ms, well within these 99.
    p.Advance(99);
    EXPECT_EQ(ticks, 3);
    p.Advance(1);
    EXPECT_EQ(ticks, 4);
    timer->SetEnabled(false);
    p.Advance(1000);
    EXPECT_EQ(ticks, 4);
    timer->SetInterval(0);
    timer->SetEnabled(true);
    p.Advance(1000);
    EXPECT_EQ(ticks, 4) << "interval 0 never ticks";
}

TEST(SimClock, EventsRunInTimeOrderThenArrivalOrder) {
    SimPlatform p;
    std::vector<std::string> order;
    p.Schedule(200, [&] { order.push_back("b@200"); });
    p.Schedule(100, [&] { order.push_back("a@100"); });
    p.Schedule(200, [&] { order.push_back("c@200"); });
    // Lies between the other two times, so it would show up in the order if Cancel did not remove
    // it.
    auto dropped = p.Schedule(150, [&] { order.push_back("dropped"); });
    EXPECT_TRUE(p.Cancel(dropped));
    p.Advance(199);
    EXPECT_EQ(order, (std::vector<std::string>{"a@100"}));
    EXPECT_EQ(p.Now(), 199);
    p.Advance(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a@100", "b@200", "c@200"}));
}

TEST(SimClock, HandlersSeeTheirOwnTimeDuringAdvance) {
    SimPlatform p;
    std::vector<std::int64_t> seen;
    auto timer = p.CreateTimer([&] { seen.push_back(p.Now()); });
    timer->SetInterval(250);
    timer->SetEnabled(true);
    // The minus sign marks the scheduled event among the timer's ticks. The ticks fall at 250 and
    // 500; the next, at 750, lies beyond the 600 ms.
    p.Schedule(300, [&] { seen.push_back(-p.Now()); });
    p.Advance(600);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{250, -300, 500}));
    EXPECT_EQ(p.Now(), 600);
}

TEST(SimClock, PumpRunsWhatIsDueAndLeavesWhatHandlersPostForTheNextPump) {
    SimPlatform p;
    std::vector<int> order;
    p.Post([&] {
        order.push_back(1);
        p.Post([&] { order.push_back(3); });
    });
    p.Post([&] { order.push_back(2); });
    // Not due while the clock stands at 0, so neither pump may run it.
    p.Schedule(50, [&] { order.push_back(99); });
    p.PumpEvents();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    p.PumpEvents();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.Now(), 0) << "a pump without waiting never moves the clock";
}

// The 250 ms pause: a handler arms the delay timer and pumps until its tick clears the flag;
// other events run inside the wait, and the clock stops at the tick.
TEST(SimClock, WaitingPumpAdvancesToTheNextDueItemAndReenters) {
    SimPlatform p;
    bool waiting = false;
    std::vector<std::string> order;
    auto delay = p.CreateTimer([&] {
        order.push_back("tick@" + std::to_string(p.Now()));
        waiting = false;
    });
    // Falls inside the 250 ms wait and must run there, before the waiting handler resumes.
    p.Schedule(100, [&] { order.push_back("signal@" + std::to_string(p.Now())); });
    p.Post([&] {
        order.push_back("pause");
        waiting = true;
        delay->SetInterval(250);
        delay->SetEnabled(true);
        while (waiting) p.PumpEvents(true);
        // The timer repeats, so left enabled it would tick again at 500 ms if the clock went on.
        delay->SetEnabled(false);
        order.push_back("resumed@" + std::to_string(p.Now()));
    });
    p.PumpEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"pause", "signal@100", "tick@250", "resumed@250"}));
    EXPECT_EQ(p.Now(), 250);
}

TEST(SimClock, ATimerNeverTicksInsideItsOwnTick) {
    SimPlatform p;
    int depth = 0, maxDepth = 0, ticks = 0;
    std::unique_ptr<Timer> timer;
    timer = p.CreateTimer([&] {
        ++ticks;
        // depth rises on entry and falls on return, so maxDepth would reach 2 if a tick ran inside
        // another.
        maxDepth = std::max(maxDepth, ++depth);
        for (int i = 0; i < 5; ++i) p.PumpEvents(true);  // waits past several intervals
        --depth;
    });
    timer->SetInterval(10);
    timer->SetEnabled(true);
    p.Advance(100);
    EXPECT_EQ(maxDepth, 1);
    // Ticks go on once a handler has returned; the timer is held back only during its own tick.
    EXPECT_GT(ticks, 1);
}

TEST(SimClock, WaitingWithNothingQueuedStillLetsTimePass) {
    SimPlatform p;
    p.PumpEvents(true);
    // With no due item to move to, the clock advances by IdleStep, so a loop that waits for time
    // to pass does not stand still.
    EXPECT_EQ(p.Now(), p.IdleStep());
}

TEST(SimClock, DestroyingATimerDropsItsTick) {
    SimPlatform p;
    int ticks = 0;
    auto timer = p.CreateTimer([&] { ++ticks; });
    timer->SetInterval(10);
    timer->SetEnabled(true);
    timer.reset();
    p.Advance(100);
    EXPECT_EQ(ticks, 0);
    // The tick must be gone from the queue as well: one left there would still count as the next
    // due item for a waiting pump.
    EXPECT_FALSE(p.NextDueTime().has_value());
}

}  // namespace
}  // namespace orvane
