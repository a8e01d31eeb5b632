// Values found under a key of another type: converted when they are clean numbers, else the save
// is kept aside; never read as missing.
#include <gtest/gtest.h>

#include <map>

#include "SaveFolder.h"
#include "backends/sqlite/SqlitePrefs.h"
#include "backends/sqlite/StoredValue.h"
#include "platform/Log.h"

namespace glim {
namespace {

using testing::SaveFolder;
using Storage = StoredValue::Storage;
using Outcome = Conformed::Outcome;

// These four fill the field that goes with their storage class and leave the others at zero or
// empty, in the order storage, integer, real, bytes.
StoredValue integer(std::int64_t n) { return {Storage::Integer, n, 0.0, {}}; }
StoredValue real(double r) { return {Storage::Real, 0, r, {}}; }
StoredValue text(std::string t) { return {Storage::Text, 0, 0.0, std::move(t)}; }
StoredValue blob(std::string b) { return {Storage::Blob, 0, 0.0, std::move(b)}; }

struct ConformCase {
    SavedType type;
    StoredValue found;
    Outcome outcome;
    // Set for Fits and Converted, nullopt for Unfit, so that an unfit value carries no result a
    // caller could use by mistake.
    std::optional<PrefValue> value;
};

// The edges matter most here: '-2147483648' is the smallest 32-bit integer and converts, while
// '2147483648' is one past the largest and is unfit. Leading zeros pass, but a space, a plus sign,
// a decimal point or trailing letters do not. Text fits a flag whatever its words in these rows,
// while an integer has to be 0 or 1. A text key keeps the digits of a 64-bit integer, but takes no
// real and no blob.
TEST(StoredValue, CleanNumbersAreConvertedAndAnythingElseIsUnfit) {
    const ConformCase cases[] = {
        {SavedType::Int, integer(7), Outcome::Fits, 7},
        {SavedType::Int, text("50000"), Outcome::Converted, 50000},
        {SavedType::Int, text("-12"), Outcome::Converted, -12},
        {SavedType::Int, text("007"), Outcome::Converted, 7},
        {SavedType::Int, text("-2147483648"), Outcome::Converted, INT32_MIN},
        {SavedType::Int, real(3.0), Outcome::Converted, 3},
        {SavedType::Int, text("lots"), Outcome::Unfit, std::nullopt},
        {SavedType::Int, text(""), Outcome::Unfit, std::nullopt},
        {SavedType::Int, text(" 5"), Outcome::Unfit, std::nullopt},
        {SavedType::Int, text("+5"), Outcome::Unfit, std::nullopt},
        {SavedType::Int, text("5.0"), Outcome::Unfit, std::nullopt},
        {SavedType::Int, text("12abc"), Outcome::Unfit, std::nullopt},
        {SavedType::Int, text("2147483648"), Outcome::Unfit, std::nullopt},
        {SavedType::Int, integer(2147483648LL), Outcome::Unfit, std::nullopt},
        {SavedType::Int, real(1.5), Outcome::Unfit, std::nullopt},
        {SavedType::Int, real(1e300), Outcome::Unfit, std::nullopt},
        {SavedType::Int, blob("\x01\x02"), Outcome::Unfit, std::nullopt},
        {SavedType::Int, StoredValue{}, Outcome::Unfit, std::nullopt},
        {SavedType::Flag, text("true"), Outcome::Fits, std::string("true")},
        {SavedType::Flag, text("yes"), Outcome::Fits, std::string("yes")},
        {SavedType::Flag, integer(1), Outcome::Converted, std::string("true")},
        {SavedType::Flag, text("1"), Outcome::Fits, std::string("1")},
        {SavedType::Flag, integer(0), Outcome::Converted, std::string("false")},
        {SavedType::Flag, integer(2), Outcome::Unfit, std::nullopt},
        {SavedType::Flag, integer(-1), Outcome::Unfit, std::nullopt},
        {SavedType::Text, text("Monday"), Outcome::Fits, std::string("Monday")},
        {SavedType::Text, integer(5249258123456789012LL), Outcome::Converted, std::string("5249258123456789012")},
        {SavedType::Text, integer(-3), Outcome::Converted, std::string("-3")},
        {SavedType::Text, real(2.5), Outcome::Unfit, std::nullopt},
        {SavedType::Text, blob("x"), Outcome::Unfit, std::nullopt},
    };
    for (const auto& c : cases) {
        // Adds the row to failure messages, since the loop would otherwise not tell which value
        // failed.
        SCOPED_TRACE(c.found.describe() + " as type " + std::to_string(static_cast<int>(c.type)));
        const Conformed result = conform(c.type, c.found);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.value, c.value);
    }
}

TEST(StoredValue, DescriptionsOfOutsideTextStayShortAndPrintable) {
    EXPECT_EQ(text("lots").describe(), "the text 'lots'");
    // The newline, the quote and the escape character become one '?' apiece, so the text can
    // neither break the log line nor close its own quotes.
    EXPECT_EQ(text("a\nb'c\x1b").describe(), "the text 'a?b?c?'");
    // Of 100 characters the first 40 are kept, followed by three dots.
    EXPECT_EQ(text(std::string(100, 'x')).describe(), "the text '" + std::string(40, 'x') + "...'");
    EXPECT_EQ(integer(1).describe(), "the integer 1");
    EXPECT_EQ(blob("abc").describe(), "a blob of 3 bytes");
}

// The keys of these tests and their types; anything else is a key the game does not know.
std::optional<SavedType> typeOf(std::string_view key) {
    // std::less<> lets find take the string_view directly, without building a std::string for the
    // lookup.
    static const std::map<std::string, SavedType, std::less<>> types = {
        {"coins", SavedType::Int},       {"spins", SavedType::Int},         {"hasInited", SavedType::Flag},
        {"hasRated", SavedType::Flag},   {"startingDate", SavedType::Text}, {"challengeDay", SavedType::Text},
    };
    const auto found = types.find(key);
    // An empty result marks a key whose value is to be taken as stored.
    return found == types.end() ? std::nullopt : std::optional<SavedType>(found->second);
}

// A save as this game writes it, then edited by hand as another program might.
void writeEdited(const SaveFolder& folder, const std::string& edit) {
    {
        // The block closes the store before the edit, so that the outside change is the last word
        // in the file.
        auto prefs = SqlitePrefs::open(folder.save());
        ASSERT_TRUE(prefs.ok());
        prefs.value()->setString("hasInited", "true");
        prefs.value()->setInt("coins", 1234);
        prefs.value()->setInt("spins", 88);
        ASSERT_TRUE(prefs.value()->flush());
    }
    ASSERT_EQ(folder.query(edit), std::vector<std::string>{});
}

TEST(SqlitePrefs, CleanNumbersUnderAnotherTypeAreReadConvertedAndWrittenBackInTheirType) {
    SaveFolder folder;
    // coins and hasInited are changed in place, startingDate and hasRated are added with the wrong
    // type, and spins stays as written. other and note are unknown to typeOf.
    writeEdited(folder,
                "UPDATE prefs SET value = '50000' WHERE key = 'coins';"
                "UPDATE prefs SET value = 1 WHERE key = 'hasInited';"
                "INSERT INTO prefs VALUES('startingDate', 123456789), ('hasRated', 0), ('other', 7), ('note', 'x')");
    if (HasFatalFailure()) return;

    MemoryLogSink log;
    ScopedLogSink scoped(&log);
    {
        auto opened = SqlitePrefs::open(folder.save(), {.typeOf = typeOf});
        ASSERT_TRUE(opened.ok()) << opened.error();
        auto& prefs = *opened.value();
        EXPECT_FALSE(prefs.report().repaired);
        EXPECT_EQ(prefs.find("coins"), PrefValue(50000));
        EXPECT_EQ(prefs.find("hasInited"), PrefValue(std::string("true")));
        EXPECT_EQ(prefs.find("startingDate"), PrefValue(std::string("123456789")));
        EXPECT_EQ(prefs.find("hasRated"), PrefValue(std::string("false")));
        EXPECT_EQ(prefs.find("spins"), PrefValue(88));
        // Keys the game does not know are read as they are stored.
        EXPECT_EQ(prefs.find("other"), PrefValue(7));
        EXPECT_EQ(prefs.find("note"), PrefValue(std::string("x")));
        // These are coins, hasInited, startingDate and hasRated: converted values count as
        // changes, so the flush below writes them in their proper type.
        EXPECT_EQ(prefs.dirtyCount(), 4u);
        ASSERT_TRUE(prefs.flush());
    }
    // One warning covers the four conversions instead of a line for each.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines[0].message.find("\"coins\" held the text '50000' and reads as 50000"), std::string::npos)
        << log.lines[0].message;
    EXPECT_NE(log.lines[0].message.find("\"hasInited\" held the integer 1 and reads as \"true\""), std::string::npos);
    // typeof shows what is stored now, not what the store would make of it. The extra parentheses
    // around the vector keep its commas from splitting the macro's arguments.
    EXPECT_EQ(folder.query("SELECT key || '=' || typeof(value) FROM prefs ORDER BY key"),
              (std::vector<std::string>{"coins=integer", "hasInited=text", "hasRated=text", "note=text", "other=integer",
                                        "spins=integer", "startingDate=text"}));
}

struct Junk {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* edit;
    const char* told;  // what the message says about it
};

class JunkValue : public ::testing::TestWithParam<Junk> {};

// A single unfit value is enough to put the whole save aside. Were it read as missing, the game
// would get a default and a later write would replace what the player had.
TEST_P(JunkValue, KeepsTheSaveAsideInsteadOfReadingItAsMissing) {
    SaveFolder folder;
    writeEdited(folder, GetParam().edit);
    if (HasFatalFailure()) return;
    const std::string found = SaveFolder::read(folder.save());

    MemoryLogSink log;
    ScopedLogSink scoped(&log);
    auto opened = SqlitePrefs::open(folder.save(), {.typeOf = typeOf});
    ASSERT_TRUE(opened.ok()) << opened.error();
    const auto& report = opened.value()->report();
    EXPECT_TRUE(report.repaired);
    // Good keys such as spins are not carried over either; they remain in the kept file.
    EXPECT_TRUE(opened.value()->keys().empty());
    EXPECT_TRUE(SaveFolder::read(report.keptFile) == found);
    bool told = false;
    for (const auto& line : log.lines)
        told |= line.level == LogLevel::Error && line.message.find(GetParam().told) != std::string::npos &&
                line.message.find(report.keptFile.string()) != std::string::npos;
    EXPECT_TRUE(told) << "no error saying " << GetParam().told << " and where the save was kept";
}

// The keys edited here are ones writeEdited has stored, so the UPDATE finds its row. The 5 fails
// because a flag takes an integer only as 0 or 1.
const Junk kJunk[] = {
    {"WordForANumber", "UPDATE prefs SET value = 'lots' WHERE key = 'coins'", "\"coins\" holds the text 'lots'"},
    {"SpacedNumber", "UPDATE prefs SET value = ' 12' WHERE key = 'spins'", "\"spins\" holds the text ' 12'"},
    {"EmptyText", "UPDATE prefs SET value = '' WHERE key = 'coins'", "\"coins\" holds the text ''"},
    {"NumberForAFlag", "UPDATE prefs SET value = 5 WHERE key = 'hasInited'", "\"hasInited\" holds the integer 5"},
};

INSTANTIATE_TEST_SUITE_P(SqlitePrefs, JunkValue, ::testing::ValuesIn(kJunk),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SqlitePrefs, ConvertedValuesOfAReadOnlySaveStayInMemory) {
    SaveFolder folder;
    writeEdited(folder, "UPDATE prefs SET value = '50000' WHERE key = 'coins'");
    if (HasFatalFailure()) return;
    {
        auto opened = SqlitePrefs::open(folder.save(), {.readOnly = true, .typeOf = typeOf});
        ASSERT_TRUE(opened.ok()) << opened.error();
        EXPECT_EQ(opened.value()->getInt("coins"), 50000);
        // In a writable save conversions are pending changes; here they could not be written, so
        // they are not counted.
        EXPECT_EQ(opened.value()->dirtyCount(), 0u) << "nothing the player did is waiting to be saved";
    }
    // Asked after the block has closed the store: the file must still hold the text, not the
    // integer that was read from it.
    EXPECT_EQ(folder.query("SELECT typeof(value) FROM prefs WHERE key = 'coins'"), std::vector<std::string>{"text"});
}

} // namespace
} // namespace glim
