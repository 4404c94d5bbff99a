// The table of settings keys and the course author's guide list the same keys with the same
// kinds and defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "settings/Loaders.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsReader.h"

namespace orvane {
namespace {

// Drops backticks first and trims spaces afterwards, so spaces just inside the backticks go too: "
// `P.Top` " becomes "P.Top". Only spaces are trimmed, not tabs.
std::string Strip(std::string text) {
    std::string out;
    for (char c : text)
        if (c != '`') out += c;
    const std::size_t first = out.find_first_not_of(' ');
    const std::size_t last = out.find_last_not_of(' ');
    // A cell of nothing but spaces or backticks has no first character to cut from and gives an
    // empty string.
    return first == std::string::npos ? "" : out.substr(first, last - first + 1);
}

// Expects a row that begins with a bar, which the caller checks, and starts just after it. A cell
// counts only once its closing bar is found, so "| A | B |" gives A and B, and text after the last
// bar is dropped.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::size_t at = 1;
    for (std::size_t bar; (bar = row.find('|', at)) != std::string::npos; at = bar + 1)
        cells.push_back(Strip(row.substr(at, bar - at)));
    return cells;
}

// The default is kept as the guide prints it, and the line number, counted from 1, is there for
// the failure messages.
struct DocRow {
    std::string kind, shown;
    int line;
};

// The rows of the guide's key tables ("| Key | Kind | Default | ..."), with the guide's
// stand-ins written out: P the transcript and the two See-All boxes, B every button, N "(#)".
std::map<std::string, std::vector<DocRow>> GuideKeys() {
    // If the guide cannot be opened, the loop below does not run and the map comes back empty; the
    // size check in the test then fails.
    std::ifstream in(std::string(ORVANE_SOURCE_DIR) + "/docs/course-author-guide.md");
    std::map<std::string, std::vector<DocRow>> keys;
    bool inKeyTable = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Any line that is not a table row ends the current table, so rows of a later table count
        // only after a new Key and Kind header.
        if (line.rfind("|", 0) != 0) {
            inKeyTable = false;
            continue;
        }
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() >= 3 && cells[0] == "Key" && cells[1] == "Kind") {
            inKeyTable = true;
            continue;
        }
        // Skips tables with other headers, the dashes under the header, and rows too short to have
        // a default in cells[2].
        if (!inKeyTable || cells.size() < 3 || cells[0].rfind("---", 0) == 0) continue;
        std::vector<std::string> names;
        const std::string& key = cells[0];
        // substr(1) keeps the dot, so "P.Top" becomes "rtfText.Top" and the same for the two
        // boxes.
        if (key.rfind("P.", 0) == 0) {
            for (const char* p :
                 {"rtfText", "frmPavoSeeAll.rtfTextBox(0)", "frmPavoSeeAll.rtfTextBox(1)"})
                names.push_back(p + key.substr(1));
        } else if (key.rfind("B.", 0) == 0) {
            for (const char* b : ButtonNames()) names.push_back(b + key.substr(1));
        } else if (key.rfind("Label(N)", 0) == 0) {
            // 8 is the length of "Label(N)": "Label(N).Top" becomes "Label(#).Top".
            names.push_back("Label(#)" + key.substr(8));
        } else {
            names.push_back(key);
        }
        // "number (px)" is a number; the unit is the guide's.
        std::string kind = cells[1];
        const std::size_t unit = kind.find(" (");
        if (unit != std::string::npos) kind.resize(unit);
        for (const std::string& name : names) keys[name].push_back({kind, cells[2], number});
    }
    return keys;
}

TEST(KeyTable, TheGuideListsEveryKeyWithItsKindAndDefault) {
    const auto guide = GuideKeys();
    // Guards against a guide that was not found or no longer parses, where the second loop would
    // have nothing to check and pass.
    ASSERT_GT(guide.size(), 250u);
    for (const SettingsKey& key : SettingsKeys()) {
        SCOPED_TRACE(key.name);
        auto it = guide.find(key.name);
        if (it == guide.end()) {
            ADD_FAILURE() << "the guide does not list the key";
            // A missing key is noted and the loop goes on, so one run names all the missing ones;
            // a doubled key ends the test at once.
            continue;
        }
        ASSERT_EQ(it->second.size(), 1u) << "the guide lists the key more than once";
        const DocRow& row = it->second[0];
        SCOPED_TRACE("docs/course-author-guide.md:" + std::to_string(row.line));
        if (key.kind != KeyKind::Drill) {
            EXPECT_EQ(row.kind, KindWords(key.kind));  // the drill keys' kinds are their ranges
        }
        EXPECT_EQ(row.shown, key.shown);
    }
    // The other direction: a guide row for a key the program does not know is an error as well.
    // rows[0] exists, because an entry is only made by adding a row.
    for (const auto& [name, rows] : guide) {
        EXPECT_NE(FindSettingsKey(name), nullptr)
            << name << " (docs/course-author-guide.md:" << rows[0].line << ") is in no table";
    }
}

// A default that does not parse in its key's kind would fail the step of every course that
// leaves the key out.
TEST(KeyTable, EveryDefaultIsAValueOfItsKind) {
    for (const SettingsKey& key : SettingsKeys()) {
        // An empty default has nothing to parse, and the drill keys are not checked here.
        if (key.fallback.empty() || key.kind == KeyKind::Drill) continue;
        SCOPED_TRACE(key.name + " = " + key.fallback);
        std::string_view value = key.fallback;
        Rgb rgb{};
        switch (key.kind) {
            case KeyKind::Pixels:
                // A pixel default may carry its unit, which is cut before parsing: "120 twips" is
                // read as "120". The size check makes sure something is left in front of it.
                if (value.size() > 6 && value.substr(value.size() - 6) == " twips")
                    value.remove_suffix(6);
                EXPECT_TRUE(ParsePixels(value, 15));
                break;
            case KeyKind::Number:
                EXPECT_TRUE(ParseNumber(value));
                break;
            case KeyKind::Integer:
                EXPECT_TRUE(ParseInteger(value));
                break;
            case KeyKind::Long:
            case KeyKind::ColourNumber:
                EXPECT_TRUE(ParseLong(value));
                break;
            case KeyKind::Boolean:
                EXPECT_TRUE(ParseBoolean(value));
                break;
            case KeyKind::RgbColour:
                EXPECT_TRUE(ParseRgbColour(value, rgb));
                break;
            case KeyKind::Quoted:
                EXPECT_TRUE(ParseQuotedText(value));
                break;
            case KeyKind::FontName:
                EXPECT_NE(FontNumber(value), 0);  // a name the bars know
                break;
            // Free text and file names have no form to check. The kinds are listed without a
            // default label so that a compiler can warn when a new kind is not handled here.
            case KeyKind::Text:
            case KeyKind::File:
            case KeyKind::Drill:
                break;
        }
    }
}

}  // namespace
}  // namespace orvane
