/*
 * Each picture enters a process-wide table under a non-zero number when built and leaves it when
 * destroyed, so a holder of the number can regain shared ownership. One mutex guards table and
 * counter. Separately, a picture file's bytes are read under a size cap, with failures thrown as
 * ToolError.
 */
#include <mutex>
#include <unordered_map>

#include "controls/Types.h"
#include "util/FileRead.h"

namespace orvane {
namespace {

struct Registry {
    std::mutex lock;  // pictures may be released by a host on another thread at shutdown
    std::unordered_map<std::uint32_t, Picture*> live;
    std::uint32_t next = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Picture::Picture(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height), pixels_(std::move(pixels)) {
    // Pads with zeros or cuts to fit; widening before multiplying keeps 50000 x 50000 from
    // overflowing int.
    pixels_.resize(std::size_t(width_) * std::size_t(height_));
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    do {
        // After the counter wraps, 0 and numbers still in use are skipped.
        ++r.next;
    } while (r.next == 0 || r.live.count(r.next) != 0);
    handle_ = r.next;
    r.live[handle_] = this;
}

Picture::~Picture() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.live.erase(handle_);
}

std::shared_ptr<Picture> Picture::FromHandle(std::uint32_t handle) {
    if (handle == 0) return nullptr;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.live.find(handle);
    if (it == r.live.end()) return nullptr;
    // A picture whose last owner is gone stays listed while its destructor waits for the mutex;
    // lock() then yields null.
    return it->second->weak_from_this().lock();
}

std::string ReadPictureFile(const std::string& path) {
    std::string bytes;
    const FileFault fault = ReadCappedFile(path, kMaxPictureFileBytes, bytes);
    if (fault != FileFault::None)
        throw ToolError("Unable to open " + path + ": " +
                        FileFaultText(fault, kMaxPictureFileBytes));
    if (bytes.empty()) throw ToolError("Unable to open " + path + ": the file is empty");
    return bytes;
}

}  // namespace orvane
