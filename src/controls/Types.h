// Basic value types shared by the core and every control set.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane {

// A 24-bit colour: red + 256 * green + 65536 * blue.
using Colour = std::uint32_t;

// A window handle as the host and the platform see it. 0 means "no window". The platform hands
// them out; the values carry no meaning of their own.
using WindowHandle = std::uint32_t;

// A cursor handle from the platform; 0 means "no cursor".
using CursorHandle = std::uint32_t;

// The failure that the tool raises to its caller (the host, through IToolTalk). Loaders catch
// it at each step; IToolTalk_Init turns it into false.
class ToolError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A picture with real pixels (32-bit 0xAARRGGBB, row by row, top row first). Pictures are
// shared by reference: a picture lives as long as its last holder. Every picture has a 32-bit
// bitmap handle, unique in the process while it lives, which the picture-clip object takes.
class Picture : public std::enable_shared_from_this<Picture> {
  public:
    Picture(int width, int height, std::vector<std::uint32_t> pixels);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    std::uint32_t Pixel(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    // The bitmap handle (never 0 for a live picture).
    std::uint32_t Handle() const { return handle_; }
    // The live picture with this handle, or null.
    static std::shared_ptr<Picture> FromHandle(std::uint32_t handle);

    // Where the picture came from (a file path or empty); for logs and the Qt layer's caches.
    std::string source;

  private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    std::uint32_t handle_;
};
using PicturePtr = std::shared_ptr<Picture>;

// The bytes of a picture file, for a control set's decoder. Throws ToolError "Unable to open
// <path>: <why>" when it cannot be read (missing, not a regular file, larger than the picture
// cap, util/FileRead.h) or is empty.
std::string ReadPictureFile(const std::string& path);

// The font object given to the page label: a name and a size in points.
struct FontObject {
    std::string Name;
    float Size = 0;
};
using FontPtr = std::shared_ptr<FontObject>;

}  // namespace orvane
