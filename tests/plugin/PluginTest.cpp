// The tool library on the simulated controls, loaded and driven as a host does.
#include <gtest/gtest.h>

#include <fstream>

#include "SimManager.h"
#include "SimPlatform.h"
#include "ToolLibrary.h"
#include "tool/Plugin.h"

namespace orvane {
namespace {

std::string Lib(const std::string& name) {
    return std::string(ORVANE_BINARY_DIR) + "/lib/" + name;
}

TEST(ToolLibrary, LoadsTheSimLibraryAndDrivesAComponent) {
    std::string error;
    auto library = ToolLibrary::Open(ORVANE_TOOL_SIM, error);
    ASSERT_TRUE(library) << error;
    EXPECT_EQ(library->AbiVersion(), ORVANE_PLUGIN_ABI_VERSION);
    EXPECT_EQ(library->Create("Orvane.Other"), nullptr);
    EXPECT_EQ(library->Create(""), nullptr);

    auto manager = std::make_shared<SimManager>();
    std::shared_ptr<IToolTalk> tool = library->Create("Orvane.COrvane");
    ASSERT_TRUE(tool);
    // The manager made here is recognised across the library boundary.
    ASSERT_TRUE(tool->IToolTalk_Init(manager, "Orvane", SimPlatform::kHostWindow))
        << manager->Calls().size();
    EXPECT_EQ(tool->IToolTalk_ID(), "Orvane");
    ASSERT_EQ(manager->Reports().size(), 1u);
    EXPECT_EQ(manager->Reports()[0].code, ReportSettings);
    // A lesson without turns cannot start: the failure reaches the host as the tool's own
    // error type.
    EXPECT_THROW(tool->IToolTalk_Startup(), ToolError);
    tool->IToolTalk_Move(150, 300.0, 6000.0, std::string("4500"));
    EXPECT_FLOAT_EQ(tool->IToolTalk_Left(), 150);
    EXPECT_FLOAT_EQ(tool->IToolTalk_Height(), 4500);
    EXPECT_THROW(tool->IToolTalk_Move(0, std::string("tall")), ToolError);
    tool->IToolTalk_Hide();
    tool->IToolTalk_Shutdown();
    EXPECT_EQ(manager->ShutdownCount(), 1);

    // Two components at once, each on its own controls; the library may go before them.
    std::shared_ptr<IToolTalk> second = library->Create("Orvane.COrvane");
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), tool.get());
    library.reset();
    EXPECT_TRUE(second->IToolTalk_Init(manager, "Second", SimPlatform::kHostWindow));
    second.reset();
    tool.reset();
}

// An error caught after every component and the library are gone still works: the library's
// code stays loaded.
TEST(ToolLibrary, AnErrorOutlivesTheLibrary) {
    std::string what;
    try {
        std::string error;
        auto library = ToolLibrary::Open(ORVANE_TOOL_SIM, error);
        ASSERT_TRUE(library) << error;
        std::shared_ptr<IToolTalk> tool = library->Create(kComponentClassName);
        ASSERT_TRUE(tool);
        tool->IToolTalk_Move(0, std::string("not a number"));
    } catch (const std::exception& e) {
        what = e.what();
    }
    EXPECT_NE(what.find("not a number"), std::string::npos) << what;
}

TEST(ToolLibrary, RefusesMissingFilesOtherLibrariesAndAnotherAbi) {
    std::string error;
    EXPECT_FALSE(ToolLibrary::Open(Lib("no-such-library.so"), error));
    EXPECT_NE(error.find("no-such-library.so"), std::string::npos) << error;

    EXPECT_FALSE(ToolLibrary::Open(Lib("test/liborvane_test_not_a_tool.so"), error));
    EXPECT_NE(error.find("not a tool library"), std::string::npos) << error;

    EXPECT_FALSE(ToolLibrary::Open(Lib("test/liborvane_test_other_abi.so"), error));
    EXPECT_NE(error.find("ABI version " + std::to_string(ORVANE_PLUGIN_ABI_VERSION + 1)),
              std::string::npos)
        << error;

    std::string text = std::string(ORVANE_BINARY_DIR) + "/lib/test/not-a-library.so";
    std::ofstream(text) << "plain text";
    EXPECT_FALSE(ToolLibrary::Open(text, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace orvane
