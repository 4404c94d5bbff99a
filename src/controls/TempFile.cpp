/*
 * Spells a GUID from the platform as text, its parts in the order Data1 to Data4; a refused GUID
 * or an exception on the way gives the empty text instead.
 */
#include "controls/TempFile.h"

#include <cstdio>

#include "controls/Platform.h"

namespace orvane {

std::string CTempFile::CreateTempFileName() {
    return GuidText();
}

std::string CTempFile::ZeroPad(std::int16_t width, std::int16_t length) {
    // The comparison comes first because a negative difference cast to size_t would ask for a huge
    // string.
    return length >= width ? std::string() : std::string(std::size_t(width - length), '0');
}

std::string CTempFile::GuidText() {
    try {
        Guid guid;
        if (platform_.CreateGuid(guid) != 0) return {};
        char buffer[16];
        auto hex = [&](unsigned long value) {
            std::snprintf(buffer, sizeof buffer, "%lX", value);
            return std::string(buffer);
        };
        std::string part1 = hex(guid.Data1);
        std::string part2 = hex(guid.Data2);
        std::string part3 = hex(guid.Data3);
        // %lX drops leading zeros, so a Data2 of 0x1F arrives as "1F" and is padded to "001F".
        std::string text = ZeroPad(8, std::int16_t(part1.size())) + part1 +
                           ZeroPad(4, std::int16_t(part2.size())) + part2 +
                           ZeroPad(4, std::int16_t(part3.size())) + part3;
        for (std::uint8_t byte : guid.Data4) {
            std::snprintf(buffer, sizeof buffer, "%02X", unsigned(byte));
            text += buffer;
        }
        return text;
    } catch (...) {
        return {};
    }
}

}  // namespace orvane
