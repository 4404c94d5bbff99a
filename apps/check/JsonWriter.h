// A JSON writer for long outputs: values are written into one buffer, handed to the stream a
// megabyte at a time, in exactly the text the JSON library's dump(-1) gives them with invalid
// UTF-8 replaced (its number formats, its escapes), so that a result written value by value
// reads the same as one dumped whole.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane {

class JsonWriter {
  public:
    // out must outlive the writer; what is still buffered goes to it at Flush or destruction.
    explicit JsonWriter(std::ostream& out);
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    // Text written as it is (punctuation, keys known to need no escape).
    JsonWriter& Raw(std::string_view text) {
        buf_.append(text);
        return *this;
    }
    JsonWriter& Raw(char c) {
        buf_.push_back(c);
        return *this;
    }
    JsonWriter& Int(std::int64_t v);
    JsonWriter& Number(double v);  // null when not finite, as the library writes it
    JsonWriter& Bool(bool v) { return Raw(v ? "true" : "false"); }
    JsonWriter& String(std::string_view v);
    JsonWriter& Value(const nlohmann::ordered_json& v);  // any value, through the library

    // Objects and arrays: Key writes the comma before every key but an object's first.
    JsonWriter& Open() {
        first_ = true;
        return Raw('{');
    }
    JsonWriter& Close() {
        first_ = false;
        return Raw('}');
    }
    JsonWriter& Key(std::string_view key);  // key: plain text, no escapes needed
    // [each(0),each(1),...each(n-1)]
    template <typename Each>
    JsonWriter& Array(std::size_t n, Each&& each) {
        Raw('[');
        for (std::size_t i = 0; i < n; ++i) {
            if (i) Raw(',');
            each(i);
            MaybeFlush();
        }
        return Raw(']');
    }

    void Flush();

  private:
    void MaybeFlush() {
        if (buf_.size() >= kChunk) Flush();
    }
    static constexpr std::size_t kChunk = 1 << 20;
    std::ostream& out_;
    std::string buf_;
    bool first_ = true;
};

// True when the library writes the text as it is, between quotes: well-formed UTF-8 without
// control characters, quotes or backslashes.
bool JsonPlainText(std::string_view text);

}  // namespace orvane
