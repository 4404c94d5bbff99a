// The core links only the standard library: no source under src/ includes anything but the
// standard headers and the core's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

// Names are matched exactly as spelled here, so a core source that starts to use another standard
// header, such as <thread>, fails until the name is added. The C spellings fail too: <cstdint>
// passes, <stdint.h> does not.
const std::set<std::string> kStandardHeaders = {
    "algorithm", "any",         "array",      "atomic",        "bit",           "bitset",
    "cassert",   "cctype",      "cerrno",     "cfloat",        "charconv",      "chrono",
    "climits",   "cmath",       "compare",    "concepts",      "cstddef",       "cstdint",
    "cstdio",    "cstdlib",     "cstring",    "ctime",         "cwchar",        "cwctype",
    "deque",     "exception",   "filesystem", "fstream",       "functional",    "initializer_list",
    "iomanip",   "ios",         "iosfwd",     "iostream",      "istream",       "iterator",
    "limits",    "list",        "locale",     "map",           "memory",        "mutex",
    "new",       "numeric",     "optional",   "ostream",       "queue",         "random",
    "ranges",    "ratio",       "regex",      "set",           "span",          "sstream",
    "stack",     "stdexcept",   "streambuf",  "string",        "string_view",   "system_error",
    "tuple",     "type_traits", "typeinfo",   "unordered_map", "unordered_set", "utility",
    "variant",   "vector",      "version",    "complex"};

TEST(CorePurity, CoreSourcesIncludeOnlyStandardHeadersAndTheirOwn) {
    const std::filesystem::path src = std::filesystem::path(ORVANE_SOURCE_DIR) / "src";
    // Group 1 is the opening delimiter and group 2 the name: "#  include <vector>" gives "<" and
    // "vector". The anchor at the line start keeps an #include that follows // from matching.
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string where = entry.path().string() + ":" + std::to_string(number);
            const std::string name = m[2];
            if (m[1] == "<") {
                EXPECT_TRUE(kStandardHeaders.count(name) != 0)
                    << where << " includes <" << name << ">, which is not a standard header";
                // rfind from position 0 can match only at the start, so it returns 0 just for
                // names that begin with Q.
                EXPECT_NE(name.rfind("Q", 0), 0u) << where << " includes a Qt header";
            } else {
                // A quoted name may be written from src/, as "util/Collection.h" is, or relative
                // to the including file's own folder; either place is enough.
                EXPECT_TRUE(std::filesystem::exists(src / name) ||
                            std::filesystem::exists(entry.path().parent_path() / name))
                    << where << " includes \"" << name << "\" from outside the core";
            }
        }
    }
    // Without this floor, a walk that met no sources would pass having checked nothing. At least
    // 21 .h and .cpp files must have been read.
    EXPECT_GT(files, 20);
}

}  // namespace
