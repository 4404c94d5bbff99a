// A host that calls IToolTalk out of order: every entry point after every outcome of Init
// (never called, true, true with the settings unusable, false for each reason) and after
// Shutdown, in both orders and twice over. Each call ends normally or with a ToolError;
// anything else (another exception, a crash, a sanitizer report) is the tool's fault.
#include <gtest/gtest.h>

#include <functional>

#include "SimHost.h"

namespace orvane {
namespace {

struct Call {
    const char* name;
    std::function<void(SimHost&)> run;
};

const std::vector<Call>& EveryEntryPoint() {
    static const std::vector<Call> calls = {
        {"Startup", [](SimHost& h) { h.tool->IToolTalk_Startup(); }},
        {"Show", [](SimHost& h) { h.tool->IToolTalk_Show(); }},
        {"Hide", [](SimHost& h) { h.tool->IToolTalk_Hide(); }},
        {"Move", [](SimHost& h) { h.tool->IToolTalk_Move(10, 20.0, std::string("300"), 400.0); }},
        {"Move left", [](SimHost& h) { h.tool->IToolTalk_Move(5); }},
        {"geometry",
         [](SimHost& h) {
             h.tool->IToolTalk_SetLeft(h.tool->IToolTalk_Left() + 1);
             h.tool->IToolTalk_SetTop(h.tool->IToolTalk_Top() + 1);
             h.tool->IToolTalk_SetWidth(h.tool->IToolTalk_Width() + 1);
             h.tool->IToolTalk_SetHeight(h.tool->IToolTalk_Height() + 1);
         }},
        {"bars",
         [](SimHost& h) {
             h.tool->IToolTalk_SetNavEnabled("x", true);
             h.tool->IToolTalk_SetToolbarEnabled("x", true);
             (void)h.tool->IToolTalk_NavEnabled("x");
             (void)h.tool->IToolTalk_ToolbarEnabled("x");
             (void)h.tool->IToolTalk_ID();
         }},
        {"time passes", [](SimHost& h) { h.platform().Advance(2000); }},
        {"Shutdown", [](SimHost& h) { h.tool->IToolTalk_Shutdown(); }},
    };
    return calls;
}

// Runs one call as a host would: a ToolError is an answer; anything else fails the test.
void HostCall(SimHost& h, const Call& call, const std::string& where) {
    try {
        call.run(h);
    } catch (const ToolError&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << where << ": " << call.name << " threw " << e.what();
    } catch (...) {
        ADD_FAILURE() << where << ": " << call.name << " threw something that is no exception";
    }
}

TEST(CallOrder, EveryEntryPointAfterEveryOutcomeOfInitAndAfterShutdown) {
    struct Outcome {
        const char* what;
        std::function<void(SimHost&)> arrange;  // before Init; null: Init is never called
        bool initResult;
    };
    auto plain = [](SimHost&) {};
    const Outcome outcomes[] = {
        {"no Init", nullptr, false},
        {"Init true", plain, true},
        {"the settings call throws", [](SimHost& h) { h.manager->FailCall("GetSettings"); }, true},
        {"the settings are empty", [](SimHost& h) { h.manager->ClearSettings(); }, true},
        {"the script call throws", [](SimHost& h) { h.manager->FailCall("GetLessonScript"); },
         false},
        {"the script is not a collection",
         [](SimHost& h) { h.manager->SetScriptObject(std::make_shared<SimPlainHostObject>()); },
         false},
        {"embedding fails", [](SimHost& h) { h.platform().FailWindowCalls("SetParent"); }, false},
        {"a folder call throws", [](SimHost& h) { h.manager->FailCall("GetVideoFolder"); }, true},
        {"no manager", [](SimHost&) {}, false},
    };
    const auto& calls = EveryEntryPoint();
    for (const Outcome& o : outcomes) {
        for (bool shutDownFirst : {false, true}) {
            for (bool reversed : {false, true}) {
                std::string where = std::string(o.what) + (shutDownFirst ? ", shut down" : "") +
                                    (reversed ? ", reversed" : "");
                SimHost h;
                h.manager->SetScript(
                    {"VIDEO clip.webm", "ACTOR Anna", "TEXT Hello there.", "AVSTART 1", "AVEND 2"});
                h.manager->SetSetting("rtfText.Visible", "true");
                if (o.arrange) {
                    o.arrange(h);
                    bool ok = std::string(o.what) == "no manager"
                                  ? h.Init(std::make_shared<SimPlainHostObject>())
                                  : h.Init();
                    EXPECT_EQ(ok, o.initResult) << where;
                }
                // From here on the host's calls succeed: the tool must cope with what it kept.
                h.manager->FailCall("GetSettings", 0);
                h.manager->FailCall("GetLessonScript", 0);
                h.manager->FailCall("GetVideoFolder", 0);
                if (shutDownFirst) HostCall(h, calls.back(), where);
                // Twice over, then once more after an Init that succeeds.
                for (int round = 0; round < 3; ++round) {
                    if (round == 2)
                        HostCall(h, {"Init again", [](SimHost& host) { (void)host.Init(); }},
                                 where);
                    for (std::size_t k = 0; k < calls.size(); ++k)
                        HostCall(h, calls[reversed ? calls.size() - 1 - k : k], where);
                }
            }
        }
    }
}

}  // namespace
}  // namespace orvane
