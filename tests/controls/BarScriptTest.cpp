#include "controls/BarScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/Types.h"

namespace orvane {
namespace {

using Property = BarScript::Property;

// A script flattened to one line a result: "name=description" for a button, "name.T=text",
// "name.L=text" and "name.S=n" for its properties, in the order they come.
std::vector<std::string> Flat(std::string_view text) {
    const BarScript script = ParseBarScript(text);
    std::vector<std::string> out;
    for (const auto& b : script.buttons) out.push_back(b.name + "=" + b.description);
    for (const auto& s : script.settings) {
        switch (s.property) {
            case Property::ToolTip:
                out.push_back(s.button + ".T=" + s.value);
                break;
            case Property::Label:
                out.push_back(s.button + ".L=" + s.value);
                break;
            case Property::State:
                out.push_back(s.button + ".S=" + std::to_string(s.state));
                break;
        }
    }
    return out;
}

TEST(BarScript, LinesBecomeButtonsAndProperties) {
    using V = std::vector<std::string>;
    const struct {
        const char* text;
        V expected;
    } cases[] = {
        {"btnPrev = 109,four.png,0,0\n", {"btnPrev=109,four.png,0,0"}},
        {"  Culture Tips\t=\t109,a b.png,1,2 \r\n", {"Culture Tips=109,a b.png,1,2"}},
        {"a = x = y", {"a=x = y"}},  // the first '=' ends the name
        {"a =", {"a="}},
        // Skipped: blank, comments, no '=', nothing before '='.
        {"\n\r\n  \n# a = 1\n  ; b = 2\nno equals\n = 3\n\t=4", {}},
        // The last line needs no line end; CR LF ends lines too.
        {"a = 1\r\nb = 2", {"a=1", "b=2"}},
        // Properties: the suffix in any case, the name as written; values trimmed.
        {"Exit.ToolTip = Leave it \nExit.LABEL= Go\nExit.state=3",
         {"Exit.T=Leave it", "Exit.L=Go", "Exit.S=3"}},
        {"x.tooltip=\n", {"x.T="}},
        // A suffix alone is a button's name.
        {".State = 1\n.tooltip = t", {".State=1", ".tooltip=t"}},
        // A button may be named again; properties may come before their button.
        {"a.State = 1\na = 1\na = 2", {"a=1", "a=2", "a.S=1"}},
        // Only a whole number of value 0, 1 or 3 is a state.
        {"a.State=0\nb.State=1\nc.State=+3\nd.State=03\ne.State=-0",
         {"a.S=0", "b.S=1", "c.S=3", "d.S=3", "e.S=0"}},
        {"a.State=2\nb.State=-1\nc.State=1.0\nd.State=one\ne.State=\nf.State=1 1\ng.State=+\n"
         "h.State=99999999999999999999",
         {}},
        // Bytes outside ASCII pass through; their case is not folded.
        {"Bouton\xc3\x89.\xc3\x89tat = 1\nb.Label = caf\xc3\xa9",
         {"Bouton\xc3\x89.\xc3\x89tat=1", "b.L=caf\xc3\xa9"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Flat(c.text), c.expected) << c.text;
}

TEST(BarScript, AFileThatCannotBeReadThrowsNamingIt) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "orvane-barscript";
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "nav.bar") << "btnExit = 101,one.png,0,0\nbtnExit.State = 1\n"; }
    const BarScript script = ReadBarScript((dir / "nav.bar").string());
    ASSERT_EQ(script.buttons.size(), 1u);
    EXPECT_EQ(script.settings.at(0).state, 1);

    for (const std::filesystem::path& bad : {dir / "missing.bar", dir}) {
        try {
            ReadBarScript(bad.string());
            ADD_FAILURE() << bad;
        } catch (const ToolError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Unable to open " + bad.string() + ": ", 0), 0u)
                << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orvane
