#pragma once
// How a user dictionary reaches its file. The user writes these files by hand over
// months, so a save never leaves a half-written one: the new file is written next to
// the old one under a temporary name, flushed to the storage, and only then renamed over
// the old one in one step, with the old file's mode. Any failure before the rename
// deletes the new file and leaves the old one as it was; a file the user made read-only
// is never saved over.
//
// Each step is a virtual call, so that tests can make any one of them fail.

#include "platform/kernel/BaseTypes.h"

#include <cstddef>
#include <cstdio>
#include <string>

class UserDictFileSink {
public:
    virtual ~UserDictFileSink() = default;

    // Creates (or empties) the file for writing; null when it cannot be created.
    virtual std::FILE* Create(const WCHAR* path);
    virtual bool Write(std::FILE* file, const void* bytes, std::size_t size);
    // Flushes the file to the storage and closes it; the file is closed whatever the result.
    virtual bool Finish(std::FILE* file);
    // Puts the finished file in place of target in one step, replacing it if it exists
    // and giving the finished file the target's mode first.
    virtual bool Replace(const WCHAR* finished, const WCHAR* target);
    virtual void Discard(const WCHAR* path);
};

// One run of bytes of the file being written.
struct FilePiece {
    const void* bytes;
    std::size_t size;
};

// The name the new file is written under until it replaces path.
std::u16string PendingFileName(const WCHAR* path);

// Writes the pieces in order as the new content of path, through the sink, replacing the
// old file only when everything is written and flushed. 1 ok, 0 on any failure (the
// old file, if any, is then untouched and no pending file is left behind) and when the
// old file is read-only.
int WriteFileReplacing(const WCHAR* path, const FilePiece* pieces, int count, UserDictFileSink& sink);
