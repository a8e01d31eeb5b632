#pragma once
// The save's database: one SQLite connection (WAL, synchronous=NORMAL) shared by every part of
// the game kept in it, and one transaction a frame. Each part (SaveTables) joins the save and
// changes in memory; commit() writes the changes of every part in one transaction, so a crash
// leaves the save as one whole frame left it, prefs and notification schedule alike.
//
// The preference store opens it (SqlitePrefs::open: it creates the file, recognises a damaged
// one and moves it aside) and drives the steps below; other parts join once it is open.
// A save that cannot be written (read-only file or folder, or opened read-only) keeps its
// connection for reading when it has one; every commit with changes then fails, said once. A
// save whose folder could not be created yet is created again at each commit with changes.
// A commit that fails (full disk, I/O error, a lock) rolls back, keeps every change for the next
// commit and names them; the log says so when the failure starts and when it ends.
//
// Not thread-safe: joining, leaving and committing happen on one thread. A part changed from
// another thread guards its own changes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/sqlite/SaveTables.h"
#include "backends/sqlite/SqliteConnection.h"
#include "backends/sqlite/SqliteStatement.h"
#include "common/Result.h"

namespace glim {

class SaveDatabase {
public:
    struct Options {
        // Never writes to the file: for tools that inspect a save, and tests.
        bool readOnly = false;
        // Caps the file at this many pages (0: SQLite's own limit). Tests use it as a full disk.
        std::uint32_t maxPageCount = 0;
    };

    // What opening found and did.
    struct Report {
        bool created = false;            // a fresh save was started in place of a missing or empty one
        bool repaired = false;           // the file found was damaged and moved aside
        std::filesystem::path keptFile;  // where it went, when repaired
        bool persistent = true;          // false: changes stay in memory (read-only or unwritable folder)
        std::string problem;             // what was wrong, when repaired or not persistent
    };

    SaveDatabase(std::filesystem::path file, Options options) : file_(std::move(file)), options_(options) {}
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    [[nodiscard]] const Options& options() const { return options_; }
    [[nodiscard]] const Report& report() const { return report_; }
    [[nodiscard]] Report& report() { return report_; }
    // Open for reading, and for writing when isWritable(). A writable save keeps its connection
    // until it is destroyed, so statements prepared on it stay valid.
    [[nodiscard]] SqliteConnection& connection() { return db_; }
    [[nodiscard]] bool isWritable() const { return writable_; }

    // The steps of opening.
    // Sets the open connection up for writing: WAL, synchronous=NORMAL, the page cap, the save's
    // tables when the file has none, and the frame's statements.
    Result<void> makeWritable(bool empty);
    // Creates the save and its tables; when that fails, runs in memory and tries again at each
    // commit with changes.
    void startFresh();
    // Moves the damaged file aside and starts a fresh save; an error when it cannot be moved.
    Result<void> startOver(const std::string& problem);
    // Nothing is written this session: said once now (info when chosen, else a warning).
    void runReadOnly(std::string problem, bool chosen);

    // Parts commit in the order they joined. A part leaves before it is destroyed.
    void join(SaveTables& part);
    void leave(SaveTables& part);

    // Writes the changes of every part in one transaction; nothing when none changed.
    Result<void> commit();
    [[nodiscard]] bool hasChanges() const;

private:
    Result<void> createSave();
    // The transaction itself: the parts that wrote are in `wrote`.
    Result<void> writeParts(const std::vector<SaveTables*>& changed, std::vector<SaveTables*>& wrote);
    Result<void> noteCommit(Result<void> result);

    std::filesystem::path file_;
    Options options_;
    Report report_;
    SqliteConnection db_;
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
    std::vector<SaveTables*> parts_;
    bool writable_ = false;
    // The save could not be created at open; each commit with changes tries again.
    bool retryCreate_ = false;
    // The failure being reported, so a commit that fails every frame logs it once.
    std::string failure_;
    std::uint64_t failedCommits_ = 0;
};

} // namespace glim
