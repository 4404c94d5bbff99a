// The simulated controls' picture decoder (bitmaps, wallpapers, pictures of a course) on a
// file holding the bytes, with the size limits the platform uses.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "SimImage.h"
#include "SimPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/orvane-fuzz-pic-" + std::to_string(::getpid()) + ".img";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    try {
        orvane::PicturePtr p = orvane::DecodePictureFile(path, orvane::SimPlatform::kMaxPictureSide,
                                                         orvane::SimPlatform::kMaxPicturePixels);
        if (!p || p->Width() <= 0 || p->Height() <= 0 ||
            p->Pixels().size() != std::size_t(p->Width()) * std::size_t(p->Height()))
            std::abort();
    } catch (const orvane::ToolError&) {
    }
    return 0;
}
