#pragma once
// What the main window's tests share: engines of small described data sets and of the
// shipped German-Russian set, and a sink that records what the search walks report.

#include "controls/tests/ArticleFixture.h"
#include "controls/tests/ShippedSet.h"
#include "mainwnd/search/SearchWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The main dialog's two search flags, as the tests hold them.
struct TestFlags {
    std::atomic<BOOL> searching{FALSE};
    std::atomic<BOOL> searchPending{FALSE};
    SearchFlags View() const { return {searching, searchPending}; }
};

class RecordingSink : public SearchSink {
public:
    void OnResult(const CString& row, int count) override
    {
        rows.push_back(std::u16string(row.View()));
        counts.push_back(count);
    }
    void OnProgress(LONG position) override { progress.push_back(position); }

    std::vector<std::u16string> rows;
    std::vector<int> counts;
    std::vector<LONG> progress;
};

// An engine over a described German-Russian set, source 0 current.
class DescribedSetTest : public ::testing::Test {
protected:
    void Open(const std::string& description)
    {
        WriteEngineSet(dir, "GerRus", description, kGerman, kRussian);
        ASSERT_EQ(OpenEngine(engine, EnginePaths(dir, "GerRus"), kGerman, kRussian), 1);
        ASSERT_EQ(engine.SelectSource(0), 1);
    }
    LONG Find(const std::u16string& word)
    {
        LONG index = -1;
        return engine.FindWord(word.c_str(), &index) ? index : -1;
    }

    TempDir dir;
    CDictEngine engine;
};

// The shipped set, skipped when the build has not converted it.
class ShippedSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ShippedSetPresent(QX_APP_DIR))
            GTEST_SKIP() << "the shipped data set was not converted";
        ASSERT_EQ(OpenShippedSet(engine, QX_APP_DIR), 1);
    }
    void TearDown() override
    {
        engine.Close();
        ::unsetenv("QX_APP_FOLDER");
    }

    TempDir dir;
    CDictEngine engine;
};
