// Windows-1252, the 8-bit code page of RTF texts and of older course files.
#pragma once

#include <cstdint>

namespace orvane {

// The character of a cp1252 byte. The five bytes cp1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control of the same value, as Windows does.
char32_t Cp1252ToChar(unsigned char byte);

// The cp1252 byte of a character, or -1 when cp1252 has none. ASCII maps to itself; the five
// undefined bytes have no character, so U+0081 and the like give -1.
int CharToCp1252(char32_t c);

}  // namespace orvane
