/*
 * Saves several SaveTables parts to one SQLite file in a single transaction, so a commit takes
 * effect for all who wrote or for none. Parts register with join(); commit() collects the changed
 * ones, writeParts() runs the transaction, and each of them then hears how it went. createSave()
 * and makeWritable() get a file ready for that, and startOver() moves a damaged one aside first.
 * When writing fails the values stay in memory, report_ holds the save's state, and noteCommit()
 * keeps repeated failures out of the log.
 */
#include "backends/sqlite/SaveDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <system_error>

#include "backends/sqlite/DamagedSave.h"
#include "backends/sqlite/SaveSchema.h"
#include "platform/Log.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& file) { return "'" + file.string() + "'"; }

} // namespace

// Parts are held as bare pointers, so each must leave() before it is destroyed. Joining twice has
// no further effect, and parts are written in the order they joined.
void SaveDatabase::join(SaveTables& part) {
    if (std::find(parts_.begin(), parts_.end(), &part) == parts_.end()) parts_.push_back(&part);
}

void SaveDatabase::leave(SaveTables& part) { parts_.erase(std::remove(parts_.begin(), parts_.end(), &part), parts_.end()); }

bool SaveDatabase::hasChanges() const {
    return std::any_of(parts_.begin(), parts_.end(), [](const SaveTables* part) { return part->hasChanges(); });
}

Result<void> SaveDatabase::commit() {
    std::vector<SaveTables*> changed;
    for (SaveTables* part : parts_)
        if (part->hasChanges()) changed.push_back(part);
    // Nothing to write is success, but it bypasses noteCommit(), so it does not end a run of
    // failures.
    if (changed.empty()) return {};

    std::vector<SaveTables*> wrote;
    Result<void> result = writeParts(changed, wrote);
    if (result) {
        for (SaveTables* part : changed) {
            // A part whose writeChanges() returned false is not in wrote and hears notCommitted(),
            // even though the others' transaction went through.
            if (std::find(wrote.begin(), wrote.end(), part) != wrote.end()) part->committed();
            else part->notCommitted();
        }
        return noteCommit(std::move(result));
    }
    // Whoever stops on a failed commit (a quit) can say what is lost.
    std::string unsaved;
    // The transaction fails as a whole, so every changed part hears notCommitted(), including
    // those already in wrote.
    for (SaveTables* part : changed) {
        part->notCommitted();
        const std::string what = part->unsaved();
        if (!what.empty()) unsaved += (unsaved.empty() ? "" : ", ") + what;
    }
    return noteCommit(fail(result.error() + " (not saved: " + unsaved + ")"));
}

Result<void> SaveDatabase::writeParts(const std::vector<SaveTables*>& changed, std::vector<SaveTables*>& wrote) {
    if (!writable_) {
        // startFresh() sets retryCreate_ when no save could be created; a commit then tries again,
        // and on success goes on to write in the same call.
        if (!retryCreate_) return fail("the save " + file_.string() + " cannot be written: " + report_.problem);
        if (auto created = createSave(); !created) return created;
        retryCreate_ = false;
        report_.created = true;
        report_.persistent = true;
        Log::info("save", "created the save " + file_.string());
    }

    std::string why;
    if (begin_.run() != SQLITE_OK) {
        // The message is taken before the rollback below, which would replace it.
        why = db_.message();
    } else {
        for (SaveTables* part : changed) {
            auto written = part->writeChanges(db_);
            if (!written) {
                why = written.error();
                break;
            }
            if (written.value()) wrote.push_back(part);
        }
        if (why.empty() && commit_.run() != SQLITE_OK) why = db_.message();
    }
    if (why.empty()) return {};
    // Some errors (a full disk among them) have already rolled the transaction back.
    if (db_.inTransaction()) (void)rollback_.run();
    return fail("could not write the save " + file_.string() + ": " + why);
}

Result<void> SaveDatabase::noteCommit(Result<void> result) {
    if (result) {
        if (!failure_.empty()) {
            Log::info("save", "the save " + file_.string() + " is written again, after " +
                                  std::to_string(failedCommits_) + " failed attempts");
            failure_.clear();
            failedCommits_ = 0;
        }
        return result;
    }
    // Only the first failure of a run is logged: three failed commits give one error line, and the
    // next success reports 3 failed attempts.
    if (failure_.empty()) {
        failure_ = result.error();
        Log::error("save", result.error() + "; the game goes on with its values in memory and keeps trying");
    }
    ++failedCommits_;
    return result;
}

Result<void> SaveDatabase::createSave() {
    if (!db_.isOpen()) {
        std::error_code ec;
        if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
        if (ec) return fail("cannot create the folder of the save " + quoted(file_) + ": " + ec.message());
        if (db_.open(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK)
            return fail("cannot create the save " + quoted(file_) + ": " + db_.openFailure());
    }
    // An earlier attempt may have got as far as the tables before failing.
    const SaveSchema::Inspection found = SaveSchema::inspect(db_);
    // An Empty file still needs its tables and a Current one keeps those it has; any other shape
    // is refused rather than written over.
    Result<void> result;
    if (found.code != SQLITE_OK)
        result = fail("cannot read the new save " + quoted(file_) + ": " + db_.message());
    else if (found.shape != SaveSchema::Shape::Empty && found.shape != SaveSchema::Shape::Current)
        result = fail("the new save " + quoted(file_) + " holds something else");
    else if (db_.isReadOnly())
        result = fail("the save " + quoted(file_) + " cannot be written");
    else
        result = makeWritable(found.shape == SaveSchema::Shape::Empty);
    // Closed so that the next attempt opens the file anew instead of going on with a half-prepared
    // connection.
    if (!result) db_.close();
    return result;
}

void SaveDatabase::startFresh() {
    auto created = createSave();
    if (created) {
        report_.created = true;
        return;
    }
    report_.persistent = false;
    // Appended, since startOver() has by then stored why the old save was dropped; the two reasons
    // are joined with "; ".
    report_.problem += (report_.problem.empty() ? "" : "; ") + created.error();
    retryCreate_ = true;
}

// Returns an error only if the old file could not be moved. A fresh save that then cannot be
// created still counts as success here: startFresh() records it in report_ and later commits
// retry.
Result<void> SaveDatabase::startOver(const std::string& problem) {
    // What is kept must be what was found: no checkpoint of its -wal into it.
    db_.closeWithoutCheckpoint();
    auto kept = DamagedSave::moveAside(file_, std::chrono::system_clock::now());
    if (!kept)
        return fail("the save " + quoted(file_) + " is damaged (" + problem + ") and could not be moved aside: " +
                    kept.error());
    report_.repaired = true;
    report_.keptFile = kept.value();
    report_.problem = problem;
    Log::error("save", "the save " + quoted(file_) + " could not be used (" + problem + "); it was kept as " +
                           quoted(kept.value()) + " and a fresh save was started");
    startFresh();
    return {};
}

Result<void> SaveDatabase::makeWritable(bool empty) {
    std::string mode;
    if (db_.queryText("PRAGMA journal_mode=WAL", mode) != SQLITE_OK)
        return fail("cannot set up the save " + quoted(file_) + ": " + db_.message());
    // Some file systems cannot share memory between processes; the rollback journal is just as safe.
    if (mode != "wal") Log::warning("save", "the save " + quoted(file_) + " runs in journal mode " + mode);
    if (db_.exec("PRAGMA synchronous=NORMAL") != SQLITE_OK)
        return fail("cannot set up the save " + quoted(file_) + ": " + db_.message());
    // 0 leaves SQLite's own page limit. The cap belongs to the connection, not the file, so it is
    // set here each time.
    if (options_.maxPageCount > 0) {
        std::string pages;
        const std::string cap = "PRAGMA max_page_count=" + std::to_string(options_.maxPageCount);
        if (db_.queryText(cap.c_str(), pages) != SQLITE_OK)
            return fail("cannot set up the save " + quoted(file_) + ": " + db_.message());
    }
    if (empty && SaveSchema::create(db_) != SQLITE_OK)
        return fail("cannot create the tables of the save " + quoted(file_) + ": " + db_.message());

    // IMMEDIATE takes the write lock at BEGIN, so another writer is met before any part has
    // written.
    if (begin_.prepare(db_.handle(), "BEGIN IMMEDIATE") != SQLITE_OK ||
        commit_.prepare(db_.handle(), "COMMIT") != SQLITE_OK ||
        rollback_.prepare(db_.handle(), "ROLLBACK") != SQLITE_OK) {
        auto failure = fail("cannot prepare writes to the save " + quoted(file_) + ": " + db_.message());
        // Statements left unfinalized would keep SQLite from fully closing the connection.
        for (SqliteStatement* statement : {&begin_, &commit_, &rollback_}) statement->finalize();
        return failure;
    }
    // Set last, since writeParts() runs begin_ and commit_ on the strength of it.
    writable_ = true;
    return {};
}

void SaveDatabase::runReadOnly(std::string problem, bool chosen) {
    writable_ = false;
    report_.persistent = false;
    report_.problem = std::move(problem);
    const std::string notice = "the save " + quoted(file_) + " cannot be written (" + report_.problem +
                               "): the game plays on, but nothing will be saved this session";
    // A read-only session that was chosen is merely noted; one that was not is a warning.
    if (chosen) Log::info("save", notice);
    else Log::warning("save", notice);
    // Said once: the commits that fail from now on add nothing to the log.
    failure_ = notice;
}

} // namespace glim
