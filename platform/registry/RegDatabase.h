#pragma once
// The registry's database: one SQLite file in the device root, opened once per process
// and shared by every process of the device. Keys form a tree of rows (the three hives
// are its roots); values belong to a key. Names are kept twice: as written, for
// enumeration, and folded, for look-up and order. Every change runs in an immediate
// transaction, so that writers of several processes queue up (the busy timeout lets
// them wait) and a writer that dies leaves only whole transactions behind.
//
// Calls on one RegDatabase must hold its Mutex(). Failures throw RegFailure with the
// platform's error number.

#include "platform/kernel/BaseTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

struct RegFailure {
    DWORD code;
};

using RegKeyId = std::int64_t;

// Ids of the hives' root keys.
constexpr RegKeyId kRegClassesRootId = 1;
constexpr RegKeyId kRegCurrentUserId = 2;
constexpr RegKeyId kRegLocalMachineId = 3;

struct RegValueRow {
    std::u16string name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

struct RegKeyCounts {
    DWORD subKeys = 0;
    DWORD maxSubKeyName = 0;    // characters
    DWORD values = 0;
    DWORD maxValueName = 0;     // characters
    DWORD maxValueData = 0;     // bytes
};

class RegDatabase {
public:
    // The database of the current device root, opened on first use and again when the
    // device root changes; handles keep the database they were opened in.
    static std::shared_ptr<RegDatabase> ForDeviceRoot();

    explicit RegDatabase(const std::string& path);
    ~RegDatabase();
    RegDatabase(const RegDatabase&) = delete;
    RegDatabase& operator=(const RegDatabase&) = delete;

    std::mutex& Mutex() { return mutex_; }
    const std::string& Path() const { return path_; }

    // Throws ERROR_KEY_DELETED when the key no longer exists.
    void RequireKey(RegKeyId key);
    std::optional<RegKeyId> FindSubKey(RegKeyId parent, std::u16string_view name);
    RegKeyId InsertSubKey(RegKeyId parent, std::u16string_view name);
    // Deletes the key with every key and value below it.
    void DeleteTree(RegKeyId key);
    std::optional<std::u16string> SubKeyName(RegKeyId parent, DWORD index);
    RegKeyCounts Counts(RegKeyId key);

    std::optional<RegValueRow> FindValue(RegKeyId key, std::u16string_view name);
    void WriteValue(RegKeyId key, std::u16string_view name, DWORD type, const BYTE* data, DWORD size);
    // Returns false when there was no such value.
    bool DeleteValue(RegKeyId key, std::u16string_view name);
    std::optional<RegValueRow> ValueAt(RegKeyId key, DWORD index);

    // Makes every committed change durable on disk.
    void Flush();

private:
    friend class RegStatement;
    friend class RegTransaction;
    void Execute(const char* sql);
    sqlite3_stmt* Prepared(const char* sql);
    void UseWriteAheadLog();
    void CreateSchema();

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
    std::mutex mutex_;
};

// One transaction: BEGIN IMMEDIATE when made, ROLLBACK unless Commit() was called.
// Reading transactions (write = false) see one consistent state of the database.
class RegTransaction {
public:
    RegTransaction(RegDatabase& db, bool write);
    ~RegTransaction();
    RegTransaction(const RegTransaction&) = delete;
    RegTransaction& operator=(const RegTransaction&) = delete;
    void Commit();

private:
    RegDatabase& db_;
    bool open_ = true;
};
