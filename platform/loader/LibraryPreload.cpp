#include "LibraryPreload.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <set>

namespace orvane {
namespace {

template <typename T>
std::optional<T> ReadAt(std::string_view bytes, std::uint64_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return std::nullopt;
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The folders the loader searches for a name without a slash, in its order.
std::vector<std::string> SearchFolders() {
    std::vector<std::string> folders;
    void* self = ::dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size;
    if (!self || ::dlinfo(self, RTLD_DI_SERINFOSIZE, &size) != 0) return folders;
    std::vector<unsigned char> buffer(size.dls_size);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    *info = size;
    if (::dlinfo(self, RTLD_DI_SERINFO, info) != 0) return folders;
    for (unsigned i = 0; i < info->dls_cnt; ++i)
        folders.emplace_back(info->dls_serpath[i].dls_name);
    return folders;
}

// The bytes of a file, mapped (read only as far as the headers need); empty when unreadable.
class MappedFile {
  public:
    explicit MappedFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* at = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED) {
                data_ = at;
                size_ = std::size_t(st.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (data_) ::munmap(data_, size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    std::string_view Bytes() const { return {static_cast<const char*>(data_), size_}; }

  private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

// The file names of the objects loaded now. A dlopen with RTLD_NOLOAD would tell as well, but
// for a name not loaded it searches the loader's cache (mapping and unmapping it) each time.
std::set<std::string> LoadedNames() {
    std::set<std::string> names;
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            static_cast<std::set<std::string>*>(out)->emplace(path.substr(path.rfind('/') + 1));
            return 0;
        },
        &names);
    return names;
}

class Preloader {
  public:
    explicit Preloader(int flags)
        : flags_(flags), folders_(SearchFolders()), seen_(LoadedNames()) {}

    // Loads what name needs that is not loaded yet, deepest first; false when name itself is
    // loaded already (with all it needs).
    bool LoadNeeded(const std::string& name) {
        // Loaded before (under its file name, which is the name asked for), or visited.
        if (!seen_.insert(name.substr(name.rfind('/') + 1)).second) return false;
        if (const auto path = Find(name)) {
            const MappedFile file(*path);
            for (const std::string& needed : NeededLibraries(file.Bytes())) {
                // Kept loaded: the library being preloaded holds on to it too. One that does not
                // load on its own (it counts on a sibling's symbols) is loaded by the last dlopen.
                if (LoadNeeded(needed)) ::dlopen(needed.c_str(), RTLD_NOW | RTLD_LOCAL | flags_);
            }
        }
        return true;
    }

  private:
    std::optional<std::string> Find(const std::string& name) const {
        if (name.find('/') != std::string::npos) return name;
        for (const std::string& folder : folders_) {
            std::string path = folder + "/" + name;
            if (::access(path.c_str(), R_OK) == 0) return path;
        }
        return std::nullopt;
    }

    int flags_;
    std::vector<std::string> folders_;
    std::set<std::string> seen_;  // file names loaded or visited
};

}  // namespace

std::vector<std::string> NeededLibraries(std::string_view elf) {
    std::vector<std::string> names;
    const auto header = ReadAt<Elf64_Ehdr>(elf, 0);
    if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
        header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_ident[EI_DATA] != ELFDATA2LSB ||
        header->e_phentsize != sizeof(Elf64_Phdr))
        return names;
    std::optional<Elf64_Phdr> dynamic;
    std::vector<Elf64_Phdr> loads;
    for (std::uint64_t i = 0; i < header->e_phnum; ++i) {
        const auto ph = ReadAt<Elf64_Phdr>(elf, header->e_phoff + i * sizeof(Elf64_Phdr));
        if (!ph) return names;
        if (ph->p_type == PT_DYNAMIC) dynamic = ph;
        if (ph->p_type == PT_LOAD) loads.push_back(*ph);
    }
    if (!dynamic) return names;
    std::vector<std::uint64_t> needed;
    std::optional<std::uint64_t> strtab;
    std::uint64_t strsz = 0;
    for (std::uint64_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic->p_filesz;
         at += sizeof(Elf64_Dyn)) {
        const auto entry = ReadAt<Elf64_Dyn>(elf, dynamic->p_offset + at);
        if (!entry) return {};
        if (entry->d_tag == DT_NULL) break;
        if (entry->d_tag == DT_NEEDED) needed.push_back(entry->d_un.d_val);
        if (entry->d_tag == DT_STRTAB) strtab = entry->d_un.d_ptr;
        if (entry->d_tag == DT_STRSZ) strsz = entry->d_un.d_val;
    }
    if (!strtab) return {};
    // The string table is given by its address once loaded: the segment holding it says where
    // it lies in the file.
    std::optional<std::uint64_t> tableOffset;
    for (const Elf64_Phdr& load : loads) {
        if (*strtab >= load.p_vaddr && *strtab - load.p_vaddr < load.p_filesz) {
            tableOffset = load.p_offset + (*strtab - load.p_vaddr);
            strsz = std::min<std::uint64_t>(strsz, load.p_filesz - (*strtab - load.p_vaddr));
            break;
        }
    }
    if (!tableOffset || *tableOffset > elf.size()) return {};
    const std::string_view table =
        elf.substr(*tableOffset, std::min<std::uint64_t>(strsz, elf.size() - *tableOffset));
    for (const std::uint64_t offset : needed) {
        if (offset >= table.size()) return {};
        const std::size_t end = table.find('\0', offset);
        if (end == std::string_view::npos) return {};
        names.emplace_back(table.substr(offset, end - offset));
    }
    return names;
}

void* PreloadLibrary(const std::string& name, int extraFlags) {
    Preloader(extraFlags).LoadNeeded(name);
    return ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | extraFlags);
}

}  // namespace orvane
