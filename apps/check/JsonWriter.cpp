#include "JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <ostream>

namespace orvane {

namespace {

// The length of the well-formed UTF-8 sequence at s[i] (a lead byte of 0x80 or more), or 0.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) lo = 0xA0;  // no overlong form
        if (lead == 0xED) hi = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

// True when one of the 8 bytes is not printable ASCII or is a quote or a backslash (whole-word
// tests: a byte below n is found by the borrow it makes).
bool AnyToLookAt(std::uint64_t w) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const auto zeroByte = [&](std::uint64_t v) { return (v - ones) & ~v & highs; };
    const std::uint64_t below20 = (w - 0x20 * ones) & ~w & highs;
    return ((w & highs) | below20 | zeroByte(w ^ ('"' * ones)) | zeroByte(w ^ ('\\' * ones))) != 0;
}

}  // namespace

bool JsonPlainText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (i + 8 <= text.size()) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, sizeof word);
            if (!AnyToLookAt(word)) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == '"' || c == '\\') return false;
            ++i;
            continue;
        }
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

JsonWriter::JsonWriter(std::ostream& out) : out_(out) {
    buf_.reserve(kChunk + 64 * 1024);
}

JsonWriter::~JsonWriter() {
    Flush();
}

void JsonWriter::Flush() {
    if (buf_.empty()) return;
    out_.write(buf_.data(), std::streamsize(buf_.size()));
    buf_.clear();
}

JsonWriter& JsonWriter::Int(std::int64_t v) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    buf_.append(digits, std::size_t(end - digits));
    return *this;
}

JsonWriter& JsonWriter::Number(double v) {
    if (!std::isfinite(v)) return Raw("null");
    // The library's own shortest form (with ".0" on whole numbers and its exponent style).
    char digits[64];
    char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, v);
    buf_.append(digits, std::size_t(end - digits));
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view v) {
    if (JsonPlainText(v)) {
        buf_.push_back('"');
        buf_.append(v);
        buf_.push_back('"');
        return *this;
    }
    return Value(nlohmann::ordered_json(std::string(v)));
}

JsonWriter& JsonWriter::Value(const nlohmann::ordered_json& v) {
    buf_.append(v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    MaybeFlush();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    if (!first_) buf_.push_back(',');
    first_ = false;
    buf_.push_back('"');
    buf_.append(key);
    buf_.append("\":");
    return *this;
}

}  // namespace orvane
