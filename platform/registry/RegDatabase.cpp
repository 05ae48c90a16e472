#include "platform/registry/RegDatabase.h"

#include "platform/kernel/DeviceRoot.h"
#include "platform/kernel/LastError.h"
#include "platform/registry/RegNameFold.h"
#include "platform/registry/Registry.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

// Writers of other processes hold the database for a few milliseconds at a time; a
// caller waits this long for them before the call fails.
constexpr int kBusyTimeoutMs = 30000;

DWORD ErrorFromSqlite(int rc)
{
    switch (rc & 0xFF) {
    case SQLITE_FULL:
        return ERROR_DISK_FULL;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return ERROR_ACCESS_DENIED;
    case SQLITE_NOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_REGISTRY_IO_FAILED;
    }
}

// The database and SQLite's files beside it are the user's alone: SQLite gives its
// companion files the database's mode, so the database is made 0600 before SQLite opens
// it, and files left more open by an earlier version are tightened.
void MakeFilesPrivate(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const int other = ::open((path + companion).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (other >= 0) {
            ::fchmod(other, 0600);
            ::close(other);
        }
    }
}

void Check(int rc)
{
    if (rc != SQLITE_OK)
        throw RegFailure{ErrorFromSqlite(rc)};
}

// Names as written: UTF-16, least significant byte first.
std::vector<BYTE> NameBytes(std::u16string_view name)
{
    std::vector<BYTE> bytes;
    bytes.reserve(name.size() * 2);
    for (WCHAR c : name) {
        bytes.push_back(static_cast<BYTE>(c & 0xFF));
        bytes.push_back(static_cast<BYTE>(c >> 8));
    }
    return bytes;
}

// Folded names: UTF-16, most significant byte first, so that the database's byte order
// of the column is the order of the code units.
std::vector<BYTE> FoldBytes(std::u16string_view name)
{
    std::vector<BYTE> bytes;
    bytes.reserve(name.size() * 2);
    for (WCHAR c : name) {
        const WCHAR u = RegUpperCase(c);
        bytes.push_back(static_cast<BYTE>(u >> 8));
        bytes.push_back(static_cast<BYTE>(u & 0xFF));
    }
    return bytes;
}

std::u16string NameFromBytes(const BYTE* bytes, size_t size)
{
    std::u16string name;
    name.reserve(size / 2);
    for (size_t i = 0; i + 1 < size; i += 2)
        name.push_back(static_cast<WCHAR>(bytes[i] | (bytes[i + 1] << 8)));
    return name;
}

const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS keys(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    parent INTEGER NOT NULL,
    name BLOB NOT NULL,
    fold BLOB NOT NULL,
    UNIQUE(parent, fold));
CREATE TABLE IF NOT EXISTS vals(
    id INTEGER PRIMARY KEY,
    key INTEGER NOT NULL,
    name BLOB NOT NULL,
    fold BLOB NOT NULL,
    type INTEGER NOT NULL,
    data BLOB NOT NULL,
    UNIQUE(key, fold));
INSERT OR IGNORE INTO keys(id, parent, name, fold) VALUES
    (1, 0, 'HKEY_CLASSES_ROOT', 'HKEY_CLASSES_ROOT'),
    (2, 0, 'HKEY_CURRENT_USER', 'HKEY_CURRENT_USER'),
    (3, 0, 'HKEY_LOCAL_MACHINE', 'HKEY_LOCAL_MACHINE');
)sql";

}  // namespace

// A cached prepared statement in use: parameters are bound by position, and the
// statement is reset and its bindings cleared when the object goes out of scope.
class RegStatement {
public:
    RegStatement(RegDatabase& db, const char* sql) : stmt_(db.Prepared(sql)) {}
    ~RegStatement()
    {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    RegStatement(const RegStatement&) = delete;
    RegStatement& operator=(const RegStatement&) = delete;

    RegStatement& Bind(int index, std::int64_t value)
    {
        Check(sqlite3_bind_int64(stmt_, index, value));
        return *this;
    }
    // An empty blob is bound as a blob of length 0, never as NULL.
    RegStatement& Bind(int index, const BYTE* data, size_t size)
    {
        static const BYTE kEmpty = 0;
        Check(sqlite3_bind_blob64(stmt_, index, size != 0 ? data : &kEmpty, size, SQLITE_TRANSIENT));
        return *this;
    }
    RegStatement& Bind(int index, const std::vector<BYTE>& bytes) { return Bind(index, bytes.data(), bytes.size()); }

    // True when a row is there to read, false when the statement is done.
    bool Step()
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw RegFailure{ErrorFromSqlite(rc)};
    }
    std::int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }
    std::vector<BYTE> Bytes(int column)
    {
        const auto* data = static_cast<const BYTE*>(sqlite3_column_blob(stmt_, column));
        const int size = sqlite3_column_bytes(stmt_, column);
        return data != nullptr ? std::vector<BYTE>(data, data + size) : std::vector<BYTE>();
    }
    std::u16string Name(int column)
    {
        const auto* data = static_cast<const BYTE*>(sqlite3_column_blob(stmt_, column));
        const int size = sqlite3_column_bytes(stmt_, column);
        return data != nullptr ? NameFromBytes(data, static_cast<size_t>(size)) : std::u16string();
    }

private:
    sqlite3_stmt* stmt_;
};

std::shared_ptr<RegDatabase> RegDatabase::ForDeviceRoot()
{
    // The one connection of the process to the current device's registry.
    static std::mutex mutex;
    static std::shared_ptr<RegDatabase> current;
    const std::string root = DeviceRootPath();
    if (root.empty())
        throw RegFailure{ERROR_ACCESS_DENIED};
    const std::string path = root + "/" + kRegistryFileName;
    std::lock_guard<std::mutex> lock(mutex);
    if (!current || current->Path() != path)
        current = std::make_shared<RegDatabase>(path);
    return current;
}

RegDatabase::RegDatabase(const std::string& path) : path_(path)
{
    MakeFilesPrivate(path);
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db_);
        throw RegFailure{ErrorFromSqlite(rc)};
    }
    try {
        sqlite3_extended_result_codes(db_, 1);
        Check(sqlite3_busy_timeout(db_, kBusyTimeoutMs));
        UseWriteAheadLog();
        // With a write-ahead log, NORMAL keeps every committed transaction when the
        // process dies; RegFlushKey makes it survive a loss of power as well.
        Execute("PRAGMA synchronous=NORMAL");
        CreateSchema();
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

RegDatabase::~RegDatabase()
{
    for (auto& [sql, stmt] : statements_)
        sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

void RegDatabase::Execute(const char* sql)
{
    Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

void RegDatabase::UseWriteAheadLog()
{
    // Switching a new database to the log needs it to itself, and SQLite reports a
    // process that opens it at the same moment as busy without waiting: wait here.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    while (true) {
        const int rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if ((rc & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) {
            Check(rc);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void RegDatabase::CreateSchema()
{
    RegTransaction transaction(*this, true);
    Execute(kSchema);
    transaction.Commit();
}

sqlite3_stmt* RegDatabase::Prepared(const char* sql)
{
    auto found = statements_.find(sql);
    if (found != statements_.end())
        return found->second;
    sqlite3_stmt* stmt = nullptr;
    Check(sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr));
    statements_.emplace(sql, stmt);
    return stmt;
}

void RegDatabase::RequireKey(RegKeyId key)
{
    RegStatement s(*this, "SELECT 1 FROM keys WHERE id = ?1");
    if (!s.Bind(1, key).Step())
        throw RegFailure{ERROR_KEY_DELETED};
}

std::optional<RegKeyId> RegDatabase::FindSubKey(RegKeyId parent, std::u16string_view name)
{
    RegStatement s(*this, "SELECT id FROM keys WHERE parent = ?1 AND fold = ?2");
    if (!s.Bind(1, parent).Bind(2, FoldBytes(name)).Step())
        return std::nullopt;
    return s.Int(0);
}

RegKeyId RegDatabase::InsertSubKey(RegKeyId parent, std::u16string_view name)
{
    RegStatement s(*this, "INSERT INTO keys(parent, name, fold) VALUES (?1, ?2, ?3)");
    s.Bind(1, parent).Bind(2, NameBytes(name)).Bind(3, FoldBytes(name)).Step();
    return sqlite3_last_insert_rowid(db_);
}

void RegDatabase::DeleteTree(RegKeyId key)
{
    RegStatement values(*this, R"sql(
        WITH RECURSIVE tree(id) AS (
            SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id)
        DELETE FROM vals WHERE key IN tree)sql");
    values.Bind(1, key).Step();
    RegStatement keys(*this, R"sql(
        WITH RECURSIVE tree(id) AS (
            SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id)
        DELETE FROM keys WHERE id IN tree)sql");
    keys.Bind(1, key).Step();
}

std::optional<std::u16string> RegDatabase::SubKeyName(RegKeyId parent, DWORD index)
{
    RegStatement s(*this, "SELECT name FROM keys WHERE parent = ?1 ORDER BY fold LIMIT 1 OFFSET ?2");
    if (!s.Bind(1, parent).Bind(2, index).Step())
        return std::nullopt;
    return s.Name(0);
}

RegKeyCounts RegDatabase::Counts(RegKeyId key)
{
    RegKeyCounts counts;
    RegStatement keys(*this, "SELECT count(*), coalesce(max(length(name)), 0) FROM keys WHERE parent = ?1");
    if (keys.Bind(1, key).Step()) {
        counts.subKeys = static_cast<DWORD>(keys.Int(0));
        counts.maxSubKeyName = static_cast<DWORD>(keys.Int(1) / 2);
    }
    RegStatement values(*this, "SELECT count(*), coalesce(max(length(name)), 0), coalesce(max(length(data)), 0) "
                               "FROM vals WHERE key = ?1");
    if (values.Bind(1, key).Step()) {
        counts.values = static_cast<DWORD>(values.Int(0));
        counts.maxValueName = static_cast<DWORD>(values.Int(1) / 2);
        counts.maxValueData = static_cast<DWORD>(values.Int(2));
    }
    return counts;
}

std::optional<RegValueRow> RegDatabase::FindValue(RegKeyId key, std::u16string_view name)
{
    RegStatement s(*this, "SELECT name, type, data FROM vals WHERE key = ?1 AND fold = ?2");
    if (!s.Bind(1, key).Bind(2, FoldBytes(name)).Step())
        return std::nullopt;
    return RegValueRow{s.Name(0), static_cast<DWORD>(s.Int(1)), s.Bytes(2)};
}

void RegDatabase::WriteValue(RegKeyId key, std::u16string_view name, DWORD type, const BYTE* data, DWORD size)
{
    // A value written again keeps its place in the enumeration and its name as first written.
    RegStatement s(*this, R"sql(
        INSERT INTO vals(key, name, fold, type, data) VALUES (?1, ?2, ?3, ?4, ?5)
        ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data)sql");
    s.Bind(1, key).Bind(2, NameBytes(name)).Bind(3, FoldBytes(name)).Bind(4, type).Bind(5, data, size).Step();
}

bool RegDatabase::DeleteValue(RegKeyId key, std::u16string_view name)
{
    RegStatement s(*this, "DELETE FROM vals WHERE key = ?1 AND fold = ?2");
    s.Bind(1, key).Bind(2, FoldBytes(name)).Step();
    return sqlite3_changes(db_) > 0;
}

std::optional<RegValueRow> RegDatabase::ValueAt(RegKeyId key, DWORD index)
{
    RegStatement s(*this, "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY id LIMIT 1 OFFSET ?2");
    if (!s.Bind(1, key).Bind(2, index).Step())
        return std::nullopt;
    return RegValueRow{s.Name(0), static_cast<DWORD>(s.Int(1)), s.Bytes(2)};
}

void RegDatabase::Flush()
{
    // A checkpoint first syncs the log to disk, then copies it into the database file.
    Check(sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr));
}

RegTransaction::RegTransaction(RegDatabase& db, bool write) : db_(db)
{
    db_.Execute(write ? "BEGIN IMMEDIATE" : "BEGIN");
}

RegTransaction::~RegTransaction()
{
    if (open_)
        sqlite3_exec(db_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void RegTransaction::Commit()
{
    db_.Execute("COMMIT");
    open_ = false;
}
