#pragma once
// The device-wide record of open and loaded files: every open descriptor of a device
// file carries an advisory lock, shared for ordinary use, exclusive for sole use.

// Takes the lock on fd without waiting; false (errno EWOULDBLOCK) when it conflicts.
bool LockFileShared(int fd);
bool LockFileExclusive(int fd);

// True when nobody on the device holds the file at path open or loaded (tried with an
// exclusive lock on a descriptor of its own, released at once). A missing file counts as free.
bool FileIsUnused(const char* path);
