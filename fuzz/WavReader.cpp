// The simulated video's clip-length reader (the RIFF/WAVE header walk) on a file holding the
// bytes.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "SimImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/orvane-fuzz-wav-" + std::to_string(::getpid()) + ".wav";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    if (auto seconds = orvane::WavDurationSeconds(path)) {
        if (!std::isfinite(*seconds) || *seconds < 0) std::abort();
    }
    return 0;
}
