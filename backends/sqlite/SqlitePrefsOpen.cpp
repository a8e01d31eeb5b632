// SqlitePrefs: finding, checking and creating the save file.
#include <sqlite3.h>

#include <string>

#include "backends/sqlite/SaveFile.h"
#include "backends/sqlite/SaveSchema.h"
#include "backends/sqlite/SqlitePrefs.h"
#include "platform/Log.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

// Wraps the path in single quotes for messages. A quote inside the path is not escaped, so the
// result is for people to read, not for SQL.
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

// Text gets double quotes and a number stays bare, so a log line tells 7 from "7".
std::string shown(const PrefValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    return "\"" + std::get<std::string>(value) + "\"";
}

} // namespace

// The object is handed out only once attach() has succeeded. On an error the unique_ptr destroys
// the half-opened one and the caller gets just the reason.
Result<std::unique_ptr<SqlitePrefs>> SqlitePrefs::open(const fs::path& file, Options options) {
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(file, options));
    if (auto attached = prefs->attach(); !attached) return Error{attached.error()};
    return prefs;
}

Result<void> SqlitePrefs::attach() {
    const auto exists = SaveFile::exists(file());
    if (!exists) return Error{exists.error()};
    if (exists.value()) return attachExisting();
    if (options_.readOnly) {
        // A missing file is no error for a read-only open: it succeeds with no values loaded, and
        // nothing is created.
        runReadOnly("there is no save yet and it is opened read-only", true);
        return {};
    }
    save_->startFresh();
    return {};
}

// Runs its checks from cheap to costly: header, open, schema, integrity, then values. Trouble ends
// in one of two ways. A failure that says nothing certain about the contents returns an error and
// leaves the file alone, while proven damage goes to startOver(), unless the open is read-only.
// Only a save that passed everything reaches makeWritable().
Result<void> SqlitePrefs::attachExisting() {
    const auto header = SaveFile::hasDatabaseHeader(file());
    if (!header) return Error{header.error()};
    if (!header.value()) {
        if (options_.readOnly)
            return fail("the save " + quoted(file()) + " is not a database file; left as it is because it is opened read-only");
        return startOver("not a database file");
    }
    const int flags = options_.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (db().open(file(), flags) != SQLITE_OK)
        return fail("cannot open the save " + quoted(file()) + ": " + db().openFailure());

    SaveSchema::Inspection found = SaveSchema::inspect(db());
    bool immutable = false;
    // SQLite keeps the primary code in the low byte of an extended one: SQLITE_READONLY_RECOVERY
    // is 264, and 264 & 0xff gives 8, SQLITE_READONLY.
    const int primary = found.code & 0xff;
    // SQLITE_CANTOPEN has other causes too, so it counts here only when the folder really is not
    // writable. Otherwise it falls through to the error handling below.
    if (primary == SQLITE_READONLY || (primary == SQLITE_CANTOPEN && !SaveFile::folderWritable(file()))) {
        // A WAL save in a folder that cannot be written: SQLite cannot make its -shm there. The
        // file alone is the whole save unless its -wal holds changes; playing on the state before
        // those would look like lost progress.
        if (SaveFile::hasWalChanges(file()))
            return fail("the save " + quoted(file()) + " has its latest changes in " +
                        quoted(fs::path(file().native() + "-wal")) +
                        ", which cannot be read while its folder cannot be written; make the folder writable");
        if (db().openImmutable(file()) != SQLITE_OK)
            return fail("cannot open the save " + quoted(file()) + ": " + db().openFailure());
        immutable = true;
        // The first inspection holds only the failure, so it is repeated on the reopened
        // connection. Everything below judges this second result.
        found = SaveSchema::inspect(db());
    }

    // Stays empty while the save looks sound; otherwise it holds the reason that is reported or
    // passed to startOver().
    std::string damage;
    if (found.code != SQLITE_OK) {
        if (!SqliteConnection::isDamage(found.code))
            return fail("cannot read the save " + quoted(file()) + ": " + db().message());
        damage = "not a readable database: " + db().message();
    } else if (found.shape == SaveSchema::Shape::Newer) {
        return fail("the save " + quoted(file()) + " was written by a newer version of the game (save format " +
                    std::to_string(found.version) + ")");
    } else if (found.shape == SaveSchema::Shape::Foreign) {
        damage = "not a save of this game: " + found.detail;
    } else {
        std::string verdict;
        int rc = db().queryText("PRAGMA integrity_check", verdict);
        if (rc != SQLITE_OK && !SqliteConnection::isDamage(rc))
            return fail("cannot check the save " + quoted(file()) + ": " + db().message());
        if (rc != SQLITE_OK) damage = "integrity check failed: " + db().message();
        else if (verdict != "ok") damage = "integrity check failed: " + verdict;
    }

    // An Empty database has no values to load, so only the Current shape gets here.
    if (damage.empty() && found.shape == SaveSchema::Shape::Current) {
        auto loaded = loadValues();
        if (!loaded) return Error{loaded.error()};
        damage = loaded.value();
    }

    if (!damage.empty()) {
        if (options_.readOnly)
            return fail("the save " + quoted(file()) + " is damaged (" + damage +
                        "); left as it is because it is opened read-only");
        return startOver(damage);
    }
    // Tested before the forced case below, so a caller who asked for read-only is recorded as
    // having chosen it even when the folder is not writable either.
    if (options_.readOnly) {
        runReadOnly("it is opened read-only", true);
        return {};
    }
    // SQLite may quietly open a write-protected file read-only although SQLITE_OPEN_READWRITE was
    // asked for, so the connection itself is asked.
    if (immutable || db().isReadOnly()) {
        runReadOnly(immutable ? "its folder cannot be written" : "the file cannot be written", false);
        return {};
    }
    const bool empty = found.shape == SaveSchema::Shape::Empty;
    if (auto writable = save_->makeWritable(empty); !writable) {
        db().close();
        return writable;
    }
    // Set only after makeWritable() succeeded. A database file with nothing in it counts as a
    // newly created save.
    save_->report().created = empty;
    // Converted values go back to the file in their own type with the first flush.
    for (const auto& key : converted_)
        if (auto it = values_.find(key); it != values_.end()) markDirty(*it);
    converted_.clear();
    return {};
}

// Has three results: an Error when the file could not be read, a non-empty string describing
// damage, and an empty string for success. Values may already be in values_ when damage is
// returned, which is why startOver() clears them.
Result<std::string> SqlitePrefs::loadValues() {
    std::vector<std::string> unfit;
    std::vector<std::string> conversions;
    int skipped = 0;
    const int rc = SaveSchema::load(db(), [&](std::string_view key, const StoredValue& stored) {
        const std::optional<SavedType> type = options_.typeOf ? options_.typeOf(key) : std::nullopt;
        if (!type) {
            // A key without a known type keeps its value if that is an int or text. Anything else
            // is counted and ignored, and does not make the save damaged.
            if (auto value = asStored(stored)) values_.insert_or_assign(std::string(key), Entry{std::move(*value), false});
            else ++skipped;
            return;
        }
        Conformed result = conform(*type, stored);
        if (result.outcome == Conformed::Outcome::Unfit) {
            // Loading goes on after an unfit value, so the message names all of them and not just
            // the first.
            unfit.push_back("\"" + std::string(key) + "\" holds " + stored.describe() + ", not " + typeName(*type));
            return;
        }
        if (result.outcome == Conformed::Outcome::Converted) {
            conversions.push_back("\"" + std::string(key) + "\" held " + stored.describe() + " and reads as " +
                                  shown(*result.value));
            // Remembered so that attachExisting() can mark the key dirty. An Int key holding the
            // text "007" is loaded as 7 and later written back as an integer.
            converted_.emplace_back(key);
        }
        values_.insert_or_assign(std::string(key), Entry{std::move(*result.value), false});
    });
    if (rc != SQLITE_OK && !SqliteConnection::isDamage(rc))
        return fail("cannot read the save " + quoted(file()) + ": " + db().message());
    if (rc != SQLITE_OK) return "unreadable values: " + db().message();
    // A single unfit value condemns the whole save. This comes before the warnings, so they are
    // logged only for a save that is kept.
    if (!unfit.empty()) {
        std::string damage = "values that do not have their key's type: ";
        for (std::size_t i = 0; i < unfit.size(); ++i) damage += (i ? "; " : "") + unfit[i];
        return damage;
    }
    if (skipped > 0)
        Log::warning("save", "ignored " + std::to_string(skipped) + " stored values that are neither a 32-bit integer nor text");
    if (!conversions.empty()) {
        std::string line = "the save " + quoted(file()) + " held values under another type, converted: ";
        for (std::size_t i = 0; i < conversions.size(); ++i) line += (i ? "; " : "") + conversions[i];
        Log::warning("save", line);
    }
    return std::string();
}

Result<void> SqlitePrefs::startOver(const std::string& problem) {
    // Drops what was read from the damaged file first, so no old value can mix with the new save.
    values_.clear();
    slots_.forget();
    converted_.clear();
    return save_->startOver(problem);
}

void SqlitePrefs::runReadOnly(std::string problem, bool chosen) {
    // Converted values stay readable in values_, but they are not queued for writing back.
    converted_.clear();
    save_->runReadOnly(std::move(problem), chosen);
}

} // namespace glim
