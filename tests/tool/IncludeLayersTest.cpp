// The folders of src/ include each other one way only: no folder reaches, through the
// #include lines of its files, a folder that reaches it back (docs/architecture.md draws the
// allowed direction).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// For each folder, the folders it includes from, each with the first line that does.
using Graph = std::map<std::string, std::map<std::string, std::string>>;

Graph ReadIncludes(const std::filesystem::path& src) {
    const std::regex include(R"(^\s*#\s*include\s*"([^/"]+)/[^"]+")");
    Graph graph;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string from = std::filesystem::relative(entry.path(), src).begin()->string();
        graph[from];
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string to = m[1];
            if (to == from) continue;
            graph[from].emplace(to, std::filesystem::relative(entry.path(), src).string() + ":" +
                                        std::to_string(number) + " " + line);
        }
    }
    return graph;
}

// Every cycle found by a depth-first walk, each as its folders in order; empty when the
// graph is one way.
std::vector<std::vector<std::string>> Cycles(const Graph& graph) {
    std::vector<std::vector<std::string>> cycles;
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    auto visit = [&](auto& self, const std::string& folder) -> void {
        state[folder] = 1;
        path.push_back(folder);
        const auto found = graph.find(folder);
        if (found != graph.end()) {
            for (const auto& [to, where] : found->second) {
                (void)where;
                if (state[to] == 1) {
                    auto start = std::find(path.begin(), path.end(), to);
                    cycles.emplace_back(start, path.end());
                } else if (state[to] == 0) {
                    self(self, to);
                }
            }
        }
        path.pop_back();
        state[folder] = 2;
    };
    for (const auto& [folder, edges] : graph) {
        (void)edges;
        if (state[folder] == 0) visit(visit, folder);
    }
    return cycles;
}

std::string Describe(const Graph& graph, const std::vector<std::string>& cycle) {
    std::string text;
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        const std::string& from = cycle[i];
        const std::string& to = cycle[(i + 1) % cycle.size()];
        text += "\n  " + from + " -> " + to + ": " + graph.at(from).at(to);
    }
    return text;
}

TEST(IncludeLayers, TheSourceFoldersIncludeEachOtherOneWayOnly) {
    const Graph graph = ReadIncludes(std::filesystem::path(ORVANE_SOURCE_DIR) / "src");
    // The walk must see the folders that once made a circle, or it proves nothing.
    for (const char* folder : {"tool", "view", "lesson", "settings", "module", "util"})
        EXPECT_TRUE(graph.count(folder)) << "no folder src/" << folder;
    for (const auto& cycle : Cycles(graph))
        ADD_FAILURE() << "src/ folders include each other in a circle:" << Describe(graph, cycle);
}

TEST(IncludeLayers, ACircleIsFoundAndNamed) {
    Graph graph;
    graph["a"]["b"] = "a/X.h:3";
    graph["b"]["c"] = "b/Y.cpp:5";
    graph["c"]["a"] = "c/Z.h:7";
    graph["d"]["a"] = "d/W.h:1";
    const auto cycles = Cycles(graph);
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_EQ(cycles[0], (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_NE(Describe(graph, cycles[0]).find("c -> a: c/Z.h:7"), std::string::npos);

    graph["c"].erase("a");
    EXPECT_TRUE(Cycles(graph).empty());
}

}  // namespace
