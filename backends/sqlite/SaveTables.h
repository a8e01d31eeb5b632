#pragma once
// A part of the game's state kept in tables of the save (the preferences, the notification
// schedule). A part changes in memory and writes its changes only when the save commits, inside
// the one transaction that holds every part's changes of that frame.
#include <string>

#include "common/Result.h"

namespace glim {

class SqliteConnection;

class SaveTables {
public:
    virtual ~SaveTables() = default;

    // Something changed since the last commit that held this part.
    [[nodiscard]] virtual bool hasChanges() const = 0;
    // Writes every change inside the open transaction. True when written; false when this part
    // could not write, undid its own writes and said why (its changes wait for the next commit,
    // and the other parts still commit); an error, carrying SQLite's message, fails the whole
    // commit.
    virtual Result<bool> writeChanges(SqliteConnection& db) = 0;
    // The transaction holding what writeChanges wrote is in the file.
    virtual void committed() = 0;
    // The commit did not hold this part's changes: they stay for the next one.
    virtual void notCommitted() = 0;
    // What is not in the file yet, for the message of a failed commit ("coins, spins").
    [[nodiscard]] virtual std::string unsaved() const = 0;
};

} // namespace glim
