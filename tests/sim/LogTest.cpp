// The call log: long arguments kept short (length and hash) unless asked for whole, and the
// switch and the cap a benchmark's host uses.
#include <gtest/gtest.h>

#include <string>

#include "SimLog.h"

namespace orvane {
namespace {

TEST(SimLog, AnArgumentOverTheLimitIsKeptAsItsLengthAndHashUnlessKeptWhole) {
    const std::string limit(SimLog::kDefaultArgLimit, 'a');
    const std::string rtf = "{\\rtf1 " + std::string(1000, 'x') + "}";
    std::string other = rtf;
    other[500] = 'y';
    SimLog log;
    log.Add("rtfText", "SetRichText", {rtf, limit});
    log.Add("rtfText", "SetRichText", {other});
    log.Add("movQelMovie", "SetSignals", {rtf});
    log.Add("rtfText", "FindText", {"0", "-1", "0", rtf});
    const auto& all = log.All();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].args[0], SimLog::ShortForm(rtf));
    EXPECT_EQ(all[0].args[0].rfind("(1008 bytes #", 0), 0u) << all[0].args[0];
    EXPECT_EQ(all[0].args[0].size(), std::string("(1008 bytes #)").size() + 16);
    EXPECT_EQ(all[0].args[1], limit);           // at the limit: whole
    EXPECT_NE(all[1].args[0], all[0].args[0]);  // same length, other text
    // The texts that readers take back whole.
    EXPECT_EQ(all[2].args[0], rtf);
    EXPECT_EQ(all[3].args[3], rtf);

    log.KeepWhole("SetRichText");
    log.Add("rtfText", "SetRichText", {rtf});
    EXPECT_EQ(log.All().back().args[0], rtf);
    SimLog whole;
    whole.SetArgLimit(0);
    whole.Add("Printer", "PrintDocString", {"0", rtf});
    EXPECT_EQ(whole.All().back().args[1], rtf);
}

TEST(SimLog, OffOrFullTheLogKeepsNothingMoreAndCountsWhatItDropped) {
    SimLog log;
    log.SetCapacity(2);
    for (int i = 0; i < 5; ++i) log.Add("Platform", "PumpEvents", {SimLog::Arg(i)});
    ASSERT_EQ(log.Size(), 2u);
    EXPECT_EQ(log.All()[1].args[0], "1");
    EXPECT_EQ(log.Dropped(), 3u);
    log.SetCapacity(0);
    log.SetEnabled(false);
    log.Add("Platform", "PumpEvents");
    EXPECT_EQ(log.Size(), 2u);
    EXPECT_EQ(log.Dropped(), 4u);
    log.SetEnabled(true);
    log.Add("Platform", "PumpEvents");
    EXPECT_EQ(log.Size(), 3u);
}

}  // namespace
}  // namespace orvane
