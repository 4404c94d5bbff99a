// The checker's table of settings keys and the loaders agree: every key a loader asks the host
// for is in the table, and every key of the table is one a loader asks for (given a settings
// file that names every key and shows every button).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "SimHost.h"
#include "Warnings.h"
#include "settings/Loaders.h"
#include "settings/SettingsKeys.h"
#include "tool/Module.h"

namespace orvane {
namespace {

struct FreshModule {
    FreshModule() { Module() = ModuleState{}; }
};

// A key with every "(digits)" written "(#)", lower case, as the table writes its indexed keys.
std::string Pattern(const std::string& key) {
    return SettingsKeyPattern(key);
}

TEST(SettingsKeys, TheCheckersTableIsWhatTheLoadersRead) {
    FreshModule fresh;
    SimHost host;
    const std::string data = std::string(ORVANE_SOURCE_DIR) + "/tests/data/settings/";
    host.manager->SetBitmapFolder(data + "bitmaps/");
    host.manager->SetSupportFolder(data + "support/");
    std::ifstream in(data + "all-keys.ini", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Every button shown, so that each of its keys is read: a button without a bitmap, or a
    // hidden one, reads only some.
    std::string settings = text.str() + "\n";
    for (const char* button : ButtonNames()) {
        const std::string name = button;
        if (settings.find("\n" + name + ".Bmp") == std::string::npos)
            settings += name + ".Bmp = play.bmp\n";
        settings += name + ".Visible = 1\n";
    }
    host.manager->LoadSettingsText(settings);
    ASSERT_TRUE(host.Init());

    const std::set<std::string>& asked = host.manager->Settings().Asked();
    ASSERT_GT(asked.size(), 250u);
    std::set<std::string> askedPatterns;
    for (const std::string& key : asked) {
        EXPECT_TRUE(IsKnownSettingsKey(key)) << key << " is read but the checker warns of it";
        askedPatterns.insert(Pattern(key));
    }
    for (const std::string& key : KnownSettingsKeys()) {
        const std::string lower = Pattern(key);
        const bool read = askedPatterns.count(lower) != 0 ||
                          (lower.find("(#)") != std::string::npos &&
                           std::any_of(asked.begin(), asked.end(),
                                       [&](const std::string& a) { return Pattern(a) == lower; }));
        EXPECT_TRUE(read) << key << " is known to the checker but no loader reads it";
    }
}

}  // namespace
}  // namespace orvane
