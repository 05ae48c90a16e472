#pragma once
// The one exchange of a process, as writer or as reader, and the calls that work on it.
// The library holds one instance for the whole process; the state is all zero when
// nothing is open.

#include "relsw/EndReport.h"
#include "relsw/RelatedSoftware.h"

#include <vector>

class RelatedExchange {
public:
    explicit RelatedExchange(EndReportTarget& endReport) : endReport_(endReport) {}
    ~RelatedExchange();
    RelatedExchange(const RelatedExchange&) = delete;
    RelatedExchange& operator=(const RelatedExchange&) = delete;

    DWORD Init(LPCWSTR header, LPCWSTR name, DWORD sizeInCharacters);
    DWORD Open(LPCWSTR name);
    DWORD AddData(LPCVOID data, DWORD length, DWORD tag);
    DWORD GetData(DWORD* tag, LPVOID buffer, DWORD* length);
    DWORD End();
    DWORD AddWord(const RelatedWord* word, DWORD tag);
    DWORD GetWord(RelatedWord* word, DWORD* tag);
    DWORD Flush();
    DWORD SetEnd();
    DWORD DataInMemory() const;

private:
    static constexpr DWORD kWriter = 0x1;
    static constexpr DWORD kReader = 0x2;
    static constexpr DWORD kEndReported = 0x100;

    struct State {
        HANDLE mapping = nullptr;
        DWORD flags = 0;
        BYTE* view = nullptr;
        DWORD position = 0;     // next record to write or read; 0 before the header
        SIZE_T viewSize = 0;    // bytes of the view: every access stays below it
        DWORD firstRecord = 0;  // the writer's own offset of its first record (8 + H)
    };

    bool IsWriter() const { return (state_.flags & kWriter) != 0 && state_.view != nullptr; }
    bool IsReader() const { return (state_.flags & kReader) != 0 && state_.view != nullptr; }
    // Writes one record at the position; RELATED_NOT_OPEN when it would pass the block's end.
    DWORD WriteRecord(const BYTE* data, DWORD length, DWORD tag);
    void SetWriterUsed(DWORD used);
    // The reader's copy of the block's bytes in use; every read of a block that another
    // process writes goes through such a copy, so that a writer that shrinks the block's
    // file makes the block look malformed instead of ending this process.
    std::vector<BYTE> ReaderCopy() const;
    void ReportEnd();
    void Close();

    EndReportTarget& endReport_;
    State state_;
};
