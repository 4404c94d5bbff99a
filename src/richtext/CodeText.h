// A text's characters (code points) kept one byte each while every one is below 256 (most
// lessons), else four: the rich-text controls keep a long lesson's texts this way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane {

class CodeText {
  public:
    void Assign(std::u32string&& text);
    std::size_t size() const { return narrow_ ? bytes_.size() : wide_.size(); }
    char32_t operator[](std::size_t i) const {
        return narrow_ ? char32_t(static_cast<unsigned char>(bytes_[i])) : wide_[i];
    }
    // As std::u32string::find.
    std::size_t find(std::u32string_view needle, std::size_t from) const;
    std::u32string Wide() const;
    // Characters [from, from + count), clamped to the text.
    std::u32string Wide(std::size_t from, std::size_t count) const;

  private:
    bool narrow_ = true;
    std::string bytes_;
    std::u32string wide_;
};

}  // namespace orvane
