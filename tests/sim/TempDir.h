// A fresh folder for one test, removed with it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvane {

// Owns one folder for the lifetime of the object: the constructor makes it under the system's
// temporary directory, and the destructor deletes it with whatever the test put there.
struct TempDir {
    std::string path;
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvane-sim-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's, so it needs a writable, null-terminated
        // copy.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        path = ::mkdtemp(buffer.data());
    }
    ~TempDir() {
        // With an error_code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string Write(const std::string& name, const std::string& content) const {
        std::ofstream(File(name), std::ios::binary) << content;
        return File(name);
    }
};

}  // namespace orvane
