#pragma once
// The check of DapReader::DecodeAll against the plain reads it stands for: on a second
// reader of the same file, GetEntry(0), GetEntry(1), ... until one fails or the sink's
// limit is reached. Both hand the same texts and leave their readers in the same state, so
// that the next accesses (reading on, repositioning) answer alike.

#include "dictengine/dataset/DapReader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

// Keeps the texts handed to it; refuses the one after limit.
class CollectingSink : public DapEntrySink {
public:
    explicit CollectingSink(std::size_t limit = std::numeric_limits<std::size_t>::max()) : limit_(limit) {}
    bool Put(const char* text, std::size_t length) override
    {
        EXPECT_EQ(text[length], 0) << "the text ends at its length";
        if (texts.size() >= limit_)
            return false;
        texts.emplace_back(text, length);
        return true;
    }
    std::vector<std::string> texts;

private:
    std::size_t limit_;
};

// The reader's next answers: the current entry, what reading on gives (only from an entry
// held: after one that could not be decoded the stream stands where decoding stopped), and
// a repositioning.
inline std::vector<std::string> NextAnswers(DapReader& reader)
{
    std::vector<std::string> answers;
    answers.push_back(std::to_string(reader.Current()) + ":" + reader.EntryText());
    for (int k = 0; k < 3 && reader.Current() != -1; ++k) {
        const char* next = reader.NextEntry();
        answers.push_back(next != nullptr ? next : "<none>");
    }
    char buffer[256];
    answers.push_back(reader.GetEntry(0, buffer) == 0 ? buffer : "<none>");
    return answers;
}

// Compares DecodeAll with the plain reads on the list at path (a handheld path). Lists
// that do not open are skipped; limit stops the sink after that many texts.
inline void ExpectDecodeAllIsThePlainReads(const std::string& path, const std::string& what,
                                           std::size_t limit = std::numeric_limits<std::size_t>::max())
{
    DapReader fast;
    DapReader plain;
    const int opened = fast.Open(path.c_str());
    ASSERT_EQ(plain.Open(path.c_str()), opened) << what;
    if (opened != 0)
        return;
    CollectingSink sink(limit);
    const DWORD taken = fast.DecodeAll(sink);
    std::vector<std::string> expected;
    for (DWORD i = 0; i < plain.EntryCount() && expected.size() < limit; ++i) {
        if (plain.GetEntry(static_cast<LONG>(i), nullptr) != 0)
            break;
        expected.push_back(plain.EntryText());
    }
    if (expected.size() == limit && limit < plain.EntryCount())
        plain.GetEntry(static_cast<LONG>(limit), nullptr);   // decoded, then refused
    EXPECT_EQ(taken, sink.texts.size()) << what;
    ASSERT_EQ(sink.texts, expected) << what;
    EXPECT_EQ(NextAnswers(fast), NextAnswers(plain)) << what;
}
