// Helpers for the rich-text tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "richtext/RtfReader.h"

namespace orvane::rtftest {

inline std::string Plain(const RtfDocument& doc) {
    return U32ToUtf8(doc.text);
}

// The run holding character `index`; fails the test when there is none.
inline const RtfRun& RunAt(const RtfDocument& doc, std::size_t index) {
    for (const RtfRun& run : doc.runs) {
        if (index >= std::size_t(run.start) && index < std::size_t(run.start + run.length)) {
            return run;
        }
    }
    ADD_FAILURE() << "no run holds character " << index;
    static const RtfRun none;
    return none;
}

// The structural promises of RtfDocument, whatever the input was.
inline void ExpectWellFormed(const RtfDocument& doc) {
    std::int32_t next = 0;
    for (const RtfRun& run : doc.runs) {
        ASSERT_EQ(run.start, next);
        ASSERT_GT(run.length, 0);
        next += run.length;
    }
    ASSERT_EQ(std::size_t(next), doc.text.size());
    ASSERT_FALSE(doc.paragraphStarts.empty());
    ASSERT_EQ(doc.paragraphStarts[0], 0);
    std::size_t p = 1;
    for (std::size_t i = 0; i < doc.text.size(); ++i) {
        if (doc.text[i] != U'\n') continue;
        ASSERT_LT(p, doc.paragraphStarts.size());
        ASSERT_EQ(std::size_t(doc.paragraphStarts[p]), i + 1);
        ++p;
    }
    ASSERT_EQ(p, doc.paragraphStarts.size());
}

}  // namespace orvane::rtftest
