// Temporary file names that no other run will make again: the 32 upper-case hexadecimal digits
// of a new GUID, without braces or hyphens.
#pragma once

#include <cstdint>
#include <string>

namespace orvane {

class Platform;

class CTempFile {
  public:
    // The GUIDs come from the platform; it must outlive this object.
    explicit CTempFile(Platform& platform) : platform_(platform) {}
    // A new name, or the empty text when no GUID could be made.
    std::string CreateTempFileName();

  private:
    std::string GuidText();
    static std::string ZeroPad(std::int16_t width, std::int16_t length);
    Platform& platform_;
};

}  // namespace orvane
