#pragma once
// Helpers of the user-dictionary tests: a German-Russian dictionary in a fresh device
// root, words written as plain records, and a snapshot of everything a dictionary holds
// (words of both sides in index order with all their fields and pairs) for comparisons.

#include "dictengine/userdict/UserDict.h"
#include "dictengine/userdict/tests/GermanRussian.h"
#include "platform/kernel/Files.h"
#include "platform/tests/kernel/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

// A word's fields as plain values.
struct Word {
    std::u16string text;
    std::u16string comment;
    std::u16string transcription;
    std::string data1;
    std::string data2;

    Word(std::u16string t, std::u16string c = u"", std::u16string tr = u"", std::string d1 = "", std::string d2 = "")
        : text(std::move(t)), comment(std::move(c)), transcription(std::move(tr)), data1(std::move(d1)),
          data2(std::move(d2))
    {
    }

    // Details pointing into this word; valid while it lives.
    WordDetails Details()
    {
        WordDetails d;
        d.text = text.data();
        d.comment = comment.c_str();
        d.commentLength = static_cast<DWORD>(comment.size());
        d.transcription = transcription.data();
        d.data1 = reinterpret_cast<const BYTE*>(data1.data());
        d.data1Size = static_cast<DWORD>(data1.size());
        d.data2 = reinterpret_cast<const BYTE*>(data2.data());
        d.data2Size = static_cast<DWORD>(data2.size());
        return d;
    }

    bool operator==(const Word& o) const
    {
        return std::tie(text, comment, transcription, data1, data2)
               == std::tie(o.text, o.comment, o.transcription, o.data1, o.data2);
    }
};

// One pair as seen from a side-1 word: the partner's text, part of speech, both genders.
struct PairView {
    std::u16string partner;
    int pos;
    int gender1;
    int gender2;
    bool operator==(const PairView& o) const
    {
        return std::tie(partner, pos, gender1, gender2) == std::tie(o.partner, o.pos, o.gender1, o.gender2);
    }
};

struct DictSnapshot {
    std::vector<Word> words[2];
    std::vector<std::vector<PairView>> pairs;                // per side-1 word, in link order
    std::vector<std::vector<std::u16string>> back;           // per side-2 word: partners in link order
    bool operator==(const DictSnapshot& o) const
    {
        return words[0] == o.words[0] && words[1] == o.words[1] && pairs == o.pairs && back == o.back;
    }
};

inline Word ReadWord(CUserDict& d, int side, LONG p)
{
    const WCHAR* text = nullptr;
    const WCHAR* comment = nullptr;
    DWORD commentLength = 0;
    const WCHAR* transcription = nullptr;
    const BYTE* data1 = nullptr;
    const BYTE* data2 = nullptr;
    DWORD size1 = 0, size2 = 0;
    EXPECT_EQ(d.GetWordText(side, p, &text), 1);
    EXPECT_EQ(d.GetComment(side, p, &comment, &commentLength), 1);
    EXPECT_EQ(d.GetTranscription(side, p, &transcription), 1);
    EXPECT_EQ(d.GetData1(side, p, &data1, &size1), 1);
    EXPECT_EQ(d.GetData2(side, p, &data2, &size2), 1);
    return Word(text, std::u16string(comment, commentLength), transcription,
                std::string(reinterpret_cast<const char*>(data1), size1),
                std::string(reinterpret_cast<const char*>(data2), size2));
}

inline DictSnapshot Snapshot(CUserDict& d)
{
    DictSnapshot s;
    for (int side = 1; side <= 2; ++side)
        for (LONG p = 0; p < d.GetWordCount(side); ++p)
            s.words[side - 1].push_back(ReadWord(d, side, p));
    for (LONG p = 0; p < d.GetWordCount(1); ++p) {
        LONG n = 0;
        const LONG* t = d.GetTranslations(p, 1, &n);
        std::vector<PairView> row;
        for (LONG k = 0; k < n; ++k)
            row.push_back({s.words[1].at(static_cast<size_t>(t[k])).text, d.GetLinkPos(p, t[k]),
                           d.GetLinkGender(1, p, t[k]), d.GetLinkGender(2, p, t[k])});
        s.pairs.push_back(row);
    }
    for (LONG p = 0; p < d.GetWordCount(2); ++p) {
        LONG n = 0;
        const LONG* t = d.GetTranslations(p, 2, &n);
        std::vector<std::u16string> row;
        for (LONG k = 0; k < n; ++k)
            row.push_back(s.words[0].at(static_cast<size_t>(t[k])).text);
        s.back.push_back(row);
    }
    return s;
}

inline void InitGermanRussian(CUserDict& d)
{
    d.InitEmpty();
    SetGermanRussian(d);
    d.Header().language1 = German;
    d.Header().language2 = Russian;
    d.Header().oneDirection = 0;
}

inline int AddPair(CUserDict& d, Word w1, Word w2, LONG direction = 1, BYTE gender1 = 255, BYTE gender2 = 255,
                   BYTE pos = 255)
{
    return d.AddPair(w1.Details(), w2.Details(), direction, gender1, gender2, pos);
}

class UserDictTestBase : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        ASSERT_TRUE(CreateDirectory(u"\\Dicts", nullptr));
    }

    std::vector<BYTE> FileBytes(const std::string& name) const
    {
        std::ifstream in(Linux("Dicts/" + name), std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
    }

    void WriteFileBytes(const std::string& name, const std::vector<BYTE>& bytes) const
    {
        std::FILE* f = std::fopen(Linux("Dicts/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    bool Exists(const std::string& name) const
    {
        std::FILE* f = std::fopen(Linux("Dicts/" + name).c_str(), "rb");
        if (f != nullptr)
            std::fclose(f);
        return f != nullptr;
    }
};
