// SqlitePrefs: finding, checking and creating the save file.
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <initializer_list>
#include <string>
#include <system_error>

#include "backends/sqlite/DamagedSave.h"
#include "backends/sqlite/SaveSchema.h"
#include "backends/sqlite/SqlitePrefs.h"
#include "platform/Log.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& file) {
    std::string text = file.string();
    text.insert(text.begin(), '\'');
    text.push_back('\'');
    return text;
}

// SQLite opens a -wal beside the file (and rebuilds its -shm) before it reads the header, so a file
// that plainly is not a database is recognised here and kept exactly as found.
bool hasDatabaseHeader(const fs::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";
    std::array<char, sizeof kMagic> header{};
    std::ifstream in(file, std::ios::binary);
    in.read(header.data(), header.size());
    if (in.gcount() == 0) return true;  // an empty file is an empty database
    return in.gcount() == static_cast<std::streamsize>(header.size()) &&
           std::equal(header.begin(), header.end(), kMagic, kMagic + sizeof kMagic);
}

} // namespace

Result<std::unique_ptr<SqlitePrefs>> SqlitePrefs::open(const fs::path& file, Options options) {
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(file, options));
    if (auto attached = prefs->attach(); !attached) return Error{attached.error()};
    return prefs;
}

Result<void> SqlitePrefs::attach() {
    std::error_code ec;
    const bool exists = fs::exists(file_, ec);
    if (ec) return fail("cannot look for the save " + quoted(file_) + ": " + ec.message());
    if (exists) return attachExisting();
    if (options_.readOnly) {
        runReadOnly("there is no save yet and it is opened read-only");
        return {};
    }
    startFresh();
    return {};
}

Result<void> SqlitePrefs::attachExisting() {
    if (!hasDatabaseHeader(file_)) {
        if (options_.readOnly)
            return fail("the save " + quoted(file_) + " is not a database file; left as it is because it is opened read-only");
        return startOver("not a database file");
    }
    const int flags = options_.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (db_.open(file_, flags) != SQLITE_OK)
        return fail("cannot open the save " + quoted(file_) + ": " + db_.openFailure());

    std::string damage;
    const SaveSchema::Inspection found = SaveSchema::inspect(db_);
    if (found.code != SQLITE_OK) {
        if (!SqliteConnection::isDamage(found.code))
            return fail("cannot read the save " + quoted(file_) + ": " + db_.message());
        damage = "not a readable database: " + db_.message();
    } else if (found.shape == SaveSchema::Shape::Newer) {
        return fail("the save " + quoted(file_) + " was written by a newer version of the game (save format " +
                    std::to_string(found.version) + ")");
    } else if (found.shape == SaveSchema::Shape::Foreign) {
        damage = "not a save of this game: " + found.detail;
    } else {
        std::string verdict;
        int rc = db_.queryText("PRAGMA integrity_check", verdict);
        if (rc != SQLITE_OK && !SqliteConnection::isDamage(rc))
            return fail("cannot check the save " + quoted(file_) + ": " + db_.message());
        if (rc != SQLITE_OK) damage = "integrity check failed: " + db_.message();
        else if (verdict != "ok") damage = "integrity check failed: " + verdict;
    }

    if (damage.empty() && found.shape == SaveSchema::Shape::Current) {
        int rc = SaveSchema::load(db_, [this](std::string_view key, PrefValue value) {
            values_.insert_or_assign(std::string(key), Entry{std::move(value), false});
        });
        if (rc != SQLITE_OK && !SqliteConnection::isDamage(rc))
            return fail("cannot read the save " + quoted(file_) + ": " + db_.message());
        if (rc != SQLITE_OK) damage = "unreadable values: " + db_.message();
    }

    if (!damage.empty()) {
        if (options_.readOnly)
            return fail("the save " + quoted(file_) + " is damaged (" + damage +
                        "); left as it is because it is opened read-only");
        return startOver(damage);
    }
    if (options_.readOnly) {
        runReadOnly("opened read-only");
        return {};
    }
    if (db_.isReadOnly()) {
        runReadOnly("the save or its folder is read-only");
        return {};
    }
    const bool empty = found.shape == SaveSchema::Shape::Empty;
    if (auto writable = makeWritable(empty); !writable) {
        db_.close();
        return writable;
    }
    report_.created = empty;
    return {};
}

Result<void> SqlitePrefs::createSave() {
    if (!db_.isOpen()) {
        std::error_code ec;
        if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
        if (ec) return fail("cannot create the folder of the save " + quoted(file_) + ": " + ec.message());
        if (db_.open(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK)
            return fail("cannot create the save " + quoted(file_) + ": " + db_.openFailure());
    }
    // An earlier attempt may have got as far as the tables before failing.
    const SaveSchema::Inspection found = SaveSchema::inspect(db_);
    Result<void> result;
    if (found.code != SQLITE_OK)
        result = fail("cannot read the new save " + quoted(file_) + ": " + db_.message());
    else if (found.shape != SaveSchema::Shape::Empty && found.shape != SaveSchema::Shape::Current)
        result = fail("the new save " + quoted(file_) + " holds something else");
    else if (db_.isReadOnly())
        result = fail("the save " + quoted(file_) + " cannot be written");
    else
        result = makeWritable(found.shape == SaveSchema::Shape::Empty);
    if (!result) db_.close();
    return result;
}

void SqlitePrefs::startFresh() {
    auto created = createSave();
    if (created) {
        report_.created = true;
        return;
    }
    report_.persistent = false;
    report_.problem += (report_.problem.empty() ? "" : "; ") + created.error();
    retryCreate_ = true;
}

Result<void> SqlitePrefs::startOver(const std::string& problem) {
    // What is kept must be what was found: no checkpoint of its -wal into it.
    db_.closeWithoutCheckpoint();
    values_.clear();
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

Result<void> SqlitePrefs::makeWritable(bool empty) {
    std::string mode;
    if (db_.queryText("PRAGMA journal_mode=WAL", mode) != SQLITE_OK)
        return fail("cannot set up the save " + quoted(file_) + ": " + db_.message());
    // Some file systems cannot share memory between processes; the rollback journal is just as safe.
    if (mode != "wal") Log::warning("save", "the save " + quoted(file_) + " runs in journal mode " + mode);
    if (db_.exec("PRAGMA synchronous=NORMAL") != SQLITE_OK)
        return fail("cannot set up the save " + quoted(file_) + ": " + db_.message());
    if (options_.maxPageCount > 0) {
        std::string pages;
        const std::string cap = "PRAGMA max_page_count=" + std::to_string(options_.maxPageCount);
        if (db_.queryText(cap.c_str(), pages) != SQLITE_OK)
            return fail("cannot set up the save " + quoted(file_) + ": " + db_.message());
    }
    if (empty && SaveSchema::create(db_) != SQLITE_OK)
        return fail("cannot create the tables of the save " + quoted(file_) + ": " + db_.message());

    if (begin_.prepare(db_.handle(), "BEGIN IMMEDIATE") != SQLITE_OK ||
        upsert_.prepare(db_.handle(), SaveSchema::kUpsert) != SQLITE_OK ||
        commit_.prepare(db_.handle(), "COMMIT") != SQLITE_OK ||
        rollback_.prepare(db_.handle(), "ROLLBACK") != SQLITE_OK) {
        auto failure = fail("cannot prepare writes to the save " + quoted(file_) + ": " + db_.message());
        for (SqliteStatement* statement : {&begin_, &upsert_, &commit_, &rollback_}) statement->finalize();
        return failure;
    }
    return {};
}

void SqlitePrefs::runReadOnly(std::string problem) {
    db_.close();
    report_.persistent = false;
    report_.problem = std::move(problem);
}

} // namespace glim
