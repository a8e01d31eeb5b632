// SqlitePrefs: finding, checking and creating the save file.
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <system_error>

#include "backends/sqlite/DamagedSave.h"
#include "backends/sqlite/SaveFile.h"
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

const char* typeName(SavedType type) {
    switch (type) {
    case SavedType::Int: return "a 32-bit integer";
    case SavedType::Text: return "text";
    case SavedType::Flag: return "a flag";
    }
    return "its type";
}

std::string shown(const PrefValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    return "\"" + std::get<std::string>(value) + "\"";
}

} // namespace

Result<std::unique_ptr<SqlitePrefs>> SqlitePrefs::open(const fs::path& file, Options options) {
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(file, options));
    if (auto attached = prefs->attach(); !attached) return Error{attached.error()};
    return prefs;
}

Result<void> SqlitePrefs::attach() {
    const auto exists = SaveFile::exists(file_);
    if (!exists) return Error{exists.error()};
    if (exists.value()) return attachExisting();
    if (options_.readOnly) {
        runReadOnly("there is no save yet and it is opened read-only", true);
        return {};
    }
    startFresh();
    return {};
}

Result<void> SqlitePrefs::attachExisting() {
    const auto header = SaveFile::hasDatabaseHeader(file_);
    if (!header) return Error{header.error()};
    if (!header.value()) {
        if (options_.readOnly)
            return fail("the save " + quoted(file_) + " is not a database file; left as it is because it is opened read-only");
        return startOver("not a database file");
    }
    const int flags = options_.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (db_.open(file_, flags) != SQLITE_OK)
        return fail("cannot open the save " + quoted(file_) + ": " + db_.openFailure());

    SaveSchema::Inspection found = SaveSchema::inspect(db_);
    bool immutable = false;
    const int primary = found.code & 0xff;
    if (primary == SQLITE_READONLY || (primary == SQLITE_CANTOPEN && !SaveFile::folderWritable(file_))) {
        // A WAL save in a folder that cannot be written: SQLite cannot make its -shm there. The
        // file alone is the whole save unless its -wal holds changes; playing on the state before
        // those would look like lost progress.
        if (SaveFile::hasWalChanges(file_))
            return fail("the save " + quoted(file_) + " has its latest changes in " +
                        quoted(fs::path(file_.native() + "-wal")) +
                        ", which cannot be read while its folder cannot be written; make the folder writable");
        if (db_.openImmutable(file_) != SQLITE_OK)
            return fail("cannot open the save " + quoted(file_) + ": " + db_.openFailure());
        immutable = true;
        found = SaveSchema::inspect(db_);
    }

    std::string damage;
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
        auto loaded = loadValues();
        if (!loaded) return Error{loaded.error()};
        damage = loaded.value();
    }

    if (!damage.empty()) {
        if (options_.readOnly)
            return fail("the save " + quoted(file_) + " is damaged (" + damage +
                        "); left as it is because it is opened read-only");
        return startOver(damage);
    }
    if (options_.readOnly) {
        runReadOnly("it is opened read-only", true);
        return {};
    }
    if (immutable || db_.isReadOnly()) {
        runReadOnly(immutable ? "its folder cannot be written" : "the file cannot be written", false);
        return {};
    }
    const bool empty = found.shape == SaveSchema::Shape::Empty;
    if (auto writable = makeWritable(empty); !writable) {
        db_.close();
        return writable;
    }
    report_.created = empty;
    // Converted values go back to the file in their own type with the first flush.
    for (const auto& key : converted_)
        if (auto it = values_.find(key); it != values_.end()) markDirty(*it);
    converted_.clear();
    return {};
}

Result<std::string> SqlitePrefs::loadValues() {
    std::vector<std::string> unfit;
    std::vector<std::string> conversions;
    int skipped = 0;
    const int rc = SaveSchema::load(db_, [&](std::string_view key, const StoredValue& stored) {
        const std::optional<SavedType> type = options_.typeOf ? options_.typeOf(key) : std::nullopt;
        if (!type) {
            if (auto value = asStored(stored)) values_.insert_or_assign(std::string(key), Entry{std::move(*value), false});
            else ++skipped;
            return;
        }
        Conformed result = conform(*type, stored);
        if (result.outcome == Conformed::Outcome::Unfit) {
            unfit.push_back("\"" + std::string(key) + "\" holds " + stored.describe() + ", not " + typeName(*type));
            return;
        }
        if (result.outcome == Conformed::Outcome::Converted) {
            conversions.push_back("\"" + std::string(key) + "\" held " + stored.describe() + " and reads as " +
                                  shown(*result.value));
            converted_.emplace_back(key);
        }
        values_.insert_or_assign(std::string(key), Entry{std::move(*result.value), false});
    });
    if (rc != SQLITE_OK && !SqliteConnection::isDamage(rc))
        return fail("cannot read the save " + quoted(file_) + ": " + db_.message());
    if (rc != SQLITE_OK) return "unreadable values: " + db_.message();
    if (!unfit.empty()) {
        std::string damage = "values that do not have their key's type: ";
        for (std::size_t i = 0; i < unfit.size(); ++i) damage += (i ? "; " : "") + unfit[i];
        return damage;
    }
    if (skipped > 0)
        Log::warning("save", "ignored " + std::to_string(skipped) + " stored values that are neither a 32-bit integer nor text");
    if (!conversions.empty()) {
        std::string line = "the save " + quoted(file_) + " held values under another type, converted: ";
        for (std::size_t i = 0; i < conversions.size(); ++i) line += (i ? "; " : "") + conversions[i];
        Log::warning("save", line);
    }
    return std::string();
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

void SqlitePrefs::runReadOnly(std::string problem, bool chosen) {
    db_.close();
    report_.persistent = false;
    report_.problem = std::move(problem);
    converted_.clear();
    const std::string notice = "the save " + quoted(file_) + " cannot be written (" + report_.problem +
                               "): the game plays on, but nothing will be saved this session";
    if (chosen) Log::info("save", notice);
    else Log::warning("save", notice);
    // Said once: the flushes that fail from now on add nothing to the log.
    failure_ = notice;
}

} // namespace glim
