// Loading a library's dependencies one at a time (LibraryPreload.h): the names read from the
// ELF file, the order of the loads, and that the result is what one dlopen gives.
#include "LibraryPreload.h"

#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace orvane {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ChainLib(char link) {
    return std::string(ORVANE_BINARY_DIR) + "/lib/chain/liborvane_test_chain_" + link + ".so";
}

// The file names of the objects loaded, in the loader's order.
std::vector<std::string> Loaded() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            static_cast<std::vector<std::string>*>(out)->push_back(
                path.substr(path.rfind('/') + 1));
            return 0;
        },
        &names);
    return names;
}

TEST(LibraryPreload, ReadsTheNeededNames) {
    const std::vector<std::string> b = NeededLibraries(ReadFile(ChainLib('b')));
    EXPECT_NE(std::find(b.begin(), b.end(), "liborvane_test_chain_c.so"), b.end());
    // a needs b only: what b needs is b's.
    const std::vector<std::string> a = NeededLibraries(ReadFile(ChainLib('a')));
    EXPECT_NE(std::find(a.begin(), a.end(), "liborvane_test_chain_b.so"), a.end());
    EXPECT_EQ(std::find(a.begin(), a.end(), "liborvane_test_chain_c.so"), a.end());
    // The libraries of the system, in the loader's own file.
    const std::vector<std::string> self = NeededLibraries(ReadFile("/proc/self/exe"));
    EXPECT_NE(std::find(self.begin(), self.end(), "libc.so.6"), self.end());
}

// Bytes that are no shared object, or one cut short or made inconsistent, give no names and
// are never read past their end.
TEST(LibraryPreload, BrokenFilesGiveNoNames) {
    const std::string good = ReadFile(ChainLib('b'));
    ASSERT_GT(good.size(), sizeof(Elf64_Ehdr));
    Elf64_Ehdr header;
    std::memcpy(&header, good.data(), sizeof header);
    auto with = [&good](std::size_t at, const void* bytes, std::size_t n) {
        std::string copy = good;
        std::memcpy(copy.data() + at, bytes, n);
        return copy;
    };
    const std::uint64_t far = ~std::uint64_t(0) - 8;
    const std::uint16_t many = 0xFFFF;
    const unsigned char elf32 = ELFCLASS32;
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "not an ELF file at all, but long enough to hold a header of one........"},
        {"header only", good.substr(0, sizeof(Elf64_Ehdr))},
        {"cut in the program headers", good.substr(0, header.e_phoff + 10)},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"program headers far away", with(offsetof(Elf64_Ehdr, e_phoff), &far, sizeof far)},
        {"too many program headers", with(offsetof(Elf64_Ehdr, e_phnum), &many, sizeof many)},
        {"32-bit class", with(EI_CLASS, &elf32, 1)},
    };
    for (const Case& c : cases) EXPECT_TRUE(NeededLibraries(c.bytes).empty()) << c.what;

    // The dynamic section's entries pointing far away: a needed name or the string table.
    std::string broken = good;
    for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr ph;
        std::memcpy(&ph, good.data() + header.e_phoff + i * sizeof ph, sizeof ph);
        if (ph.p_type != PT_DYNAMIC) continue;
        for (std::uint64_t at = ph.p_offset; at + sizeof(Elf64_Dyn) <= ph.p_offset + ph.p_filesz;
             at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry;
            std::memcpy(&entry, good.data() + at, sizeof entry);
            if (entry.d_tag == DT_NEEDED || entry.d_tag == DT_STRTAB) {
                entry.d_un.d_val = far;
                std::memcpy(broken.data() + at, &entry, sizeof entry);
            }
        }
    }
    EXPECT_TRUE(NeededLibraries(broken).empty());
}

// Deepest first, one dlopen each: a single dlopen of a would list it before b and c.
TEST(LibraryPreload, LoadsTheDeepestFirst) {
    void* a = PreloadLibrary("liborvane_test_chain_a.so");
    ASSERT_TRUE(a) << dlerror();
    auto call = reinterpret_cast<int (*)()>(dlsym(a, "orvane_chain_a"));
    ASSERT_TRUE(call);
    EXPECT_EQ(call(), 6);
    const std::vector<std::string> loaded = Loaded();
    auto place = [&loaded](const char* name) {
        return std::find(loaded.begin(), loaded.end(), name) - loaded.begin();
    };
    EXPECT_LT(place("liborvane_test_chain_c.so"), place("liborvane_test_chain_b.so"));
    EXPECT_LT(place("liborvane_test_chain_b.so"), place("liborvane_test_chain_a.so"));
    EXPECT_LT(place("liborvane_test_chain_a.so"), std::ptrdiff_t(loaded.size()));

    EXPECT_EQ(PreloadLibrary("liborvane_test_no_such_library.so"), nullptr);
}

// The set of objects after preloading libmpv is the set one dlopen of it loads; each is
// measured in a process of its own.
TEST(LibraryPreload, LoadsWhatOneDlopenLoads) {
    auto loadedBy = [](bool preload) {
        int pipe[2];
        EXPECT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe[0]);
            void* handle = preload ? PreloadLibrary("libmpv.so.2")
                                   : ::dlopen("libmpv.so.2", RTLD_NOW | RTLD_LOCAL);
            std::string out = handle ? "" : "failed";
            for (const std::string& name : Loaded()) out += name + "\n";
            const ssize_t written = ::write(pipe[1], out.data(), out.size());
            ::_exit(written == ssize_t(out.size()) ? 0 : 1);
        }
        ::close(pipe[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        ::close(pipe[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::set<std::string> names;
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos;
             at = end + 1)
            names.insert(text.substr(at, end - at));
        return names;
    };
    const std::set<std::string> once = loadedBy(false);
    ASSERT_GT(once.size(), 50u) << "libmpv (libmpv2) is not installed";
    EXPECT_EQ(loadedBy(true), once);
}

}  // namespace
}  // namespace orvane
