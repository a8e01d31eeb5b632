#pragma once
// A fresh temporary folder for one test's save, removed afterwards, with raw access to the file
// so tests can damage it or look at it without going through SqlitePrefs.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace glim::testing {

class SaveFolder {
public:
    [[nodiscard]] const std::filesystem::path& root() const { return folder_.path(); }
    [[nodiscard]] std::filesystem::path save() const { return folder_ / "save.db"; }

    // Every file in the folder, by name.
    [[nodiscard]] std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Runs SQL on the save with a connection of its own; returns the first column of each row,
    // or "error: ..." as the only row. keepWal leaves the -wal as it is on closing, instead of
    // checkpointing it into the file.
    [[nodiscard]] std::vector<std::string> query(const std::string& sql, bool keepWal = false) const {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(save().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
            sqlite3_close(db);
            return rows;
        }
        if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        const char* tail = sql.c_str();
        while (*tail) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, tail, -1, &stmt, &tail) != SQLITE_OK) {
                rows = {std::string("error: ") + sqlite3_errmsg(db)};
                break;
            }
            if (!stmt) continue;
            int rc = SQLITE_OK;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                rows.emplace_back(text ? text : "NULL");
            }
            sqlite3_finalize(stmt);
            if (rc != SQLITE_DONE) {
                rows = {std::string("error: ") + sqlite3_errmsg(db)};
                break;
            }
        }
        sqlite3_close(db);
        return rows;
    }

private:
    TempFolder folder_;
};

} // namespace glim::testing
