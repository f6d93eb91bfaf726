// The recent-database history: limits and gaps in the stored list, moving
// and inserting names, and what reaches the file at unload.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "DVReg/settings/DesignSettings.h"
#include "SettingsFixture.h"
#include "rtl/system/Exceptions.h"

namespace {

using dvtest::SettingsTest;
using Names = std::vector<std::string>;

std::string Items(const Names& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) text += rtl::Format("Item%.2d=%s\n", {int64_t(i), names[i]});
  return text;
}

Names Numbered(int count) {
  Names names;
  for (int i = 0; i < count; ++i) names.push_back("db" + std::to_string(i));
  return names;
}

Names Head(const Names& names, size_t n) { return Names(names.begin(), names.begin() + static_cast<long>(n)); }

struct HistoryRow {
  const char* Case;
  std::string Stored;  // the whole file
  Names Loaded;
  std::string Saved;  // the whole file after SaveAll
};

// Test names in listings show the case, not the bytes of the row.
void PrintTo(const HistoryRow& row, std::ostream* os) { *os << row.Case; }

class HistoryRows : public SettingsTest, public ::testing::WithParamInterface<HistoryRow> {};

TEST_P(HistoryRows, LoadsAndSavesTheStoredList) {
  const HistoryRow& row = GetParam();
  UseRootDir();
  Store(row.Stored);
  auto settings = std::make_unique<dv::TDesignSettings>();
  EXPECT_EQ(settings->RecentDatabases()->ToVector(), row.Loaded) << row.Case;
  settings->SaveAll();
  settings.reset();
  EXPECT_EQ(Stored(), row.Saved) << row.Case;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, HistoryRows,
    ::testing::Values(
        HistoryRow{"MaxCount 3 with six items", "[RecentDatabases]\nMaxCount=3\n" + Items(Numbered(6)),
                   Head(Numbered(6), 3), "[RecentDatabases]\n" + Items(Head(Numbered(6), 3)) + "MaxCount=3\n"},
        HistoryRow{"a gap ends the list", "[RecentDatabases]\nItem00=a\nItem02=c\n", {"a"},
                   "[RecentDatabases]\nItem00=a\n"},
        HistoryRow{"no MaxCount reads eight", "[RecentDatabases]\n" + Items(Numbered(10)), Head(Numbered(10), 8),
                   "[RecentDatabases]\n" + Items(Head(Numbered(10), 8))},
        HistoryRow{"a stored MaxCount of 8 is dropped", "[RecentDatabases]\nMaxCount=8\nItem00=a\n", {"a"},
                   "[RecentDatabases]\nItem00=a\n"},
        HistoryRow{"MaxCount that is no number reads eight", "[RecentDatabases]\nMaxCount=many\n" + Items(Numbered(9)),
                   Head(Numbered(9), 8), "[RecentDatabases]\n" + Items(Head(Numbered(9), 8))},
        HistoryRow{"duplicates are kept as stored", "[RecentDatabases]\nItem00=a\nItem01=A\n", {"a", "A"},
                   "[RecentDatabases]\nItem00=a\nItem01=A\n"},
        HistoryRow{"three-digit items", "[RecentDatabases]\nMaxCount=200\n" + Items(Numbered(101)), Numbered(101),
                   "[RecentDatabases]\n" + Items(Numbered(101)) + "MaxCount=200\n"},
        HistoryRow{"an empty first item: nothing loaded, file untouched",
                   "[RecentDatabases]\nItem00=\nItem01=b\n", {}, "[RecentDatabases]\nItem00=\nItem01=b\n"},
        HistoryRow{"other sections and comments stay",
                   "; mine\n[RecentDatabases]\nItem00=a\nItem01=b\n\n[TDVDatabase]\nServerType=SQLite\n", {"a", "b"},
                   "; mine\n[TDVDatabase]\nServerType=SQLite\n\n[RecentDatabases]\nItem00=a\nItem01=b\n"}),
    [](const ::testing::TestParamInfo<HistoryRow>& row) { return "Row" + std::to_string(row.index); });

TEST_F(SettingsTest, ThreeDigitItemNamesFollowTwoDigitOnes) {
  UseRootDir();
  Store("[RecentDatabases]\nMaxCount=200\n" + Items(Numbered(101)));
  dv::TDesignSettings settings;
  EXPECT_EQ(settings.RecentDatabases()->Get(100), "db100");
  EXPECT_NE(Stored().find("Item100=db100"), std::string::npos);
}

TEST_F(SettingsTest, NegativeMaxCountReadsNothingAndIsNeverRetried) {
  UseRootDir();
  Store("[RecentDatabases]\nMaxCount=-1\nItem00=a\n");
  dv::TDesignSettings settings;
  EXPECT_EQ(settings.RecentDatabases()->Count(), 0);
  Store("[RecentDatabases]\nMaxCount=2\nItem00=a\n");
  EXPECT_EQ(settings.RecentDatabases()->Count(), 0);
  settings.AddLastUsedDatabase("x");
  EXPECT_EQ(settings.RecentDatabases()->ToVector(), (Names{"x"}));
  settings.SaveAll();
  EXPECT_EQ(Stored(), "[RecentDatabases]\nItem00=x\n");
}

struct AddRow {
  const char* Case;
  Names Stored;
  const char* Added;
  Names Expected;
};

// Test names in listings show the case, not the bytes of the row.
void PrintTo(const AddRow& row, std::ostream* os) { *os << row.Case; }

class AddRows : public SettingsTest, public ::testing::WithParamInterface<AddRow> {};

TEST_P(AddRows, MovesOrInsertsAtTheFront) {
  const AddRow& row = GetParam();
  UseRootDir();
  Store("[RecentDatabases]\n" + Items(row.Stored));
  dv::TDesignSettings settings;
  settings.RecentDatabases();
  settings.AddLastUsedDatabase(row.Added);
  EXPECT_EQ(settings.RecentDatabases()->ToVector(), row.Expected) << row.Case;
}

INSTANTIATE_TEST_SUITE_P(
    Names, AddRows,
    ::testing::Values(AddRow{"other case at position 3 moves, keeps its case", {"a", "b", "c", "Sales", "e"}, "SALES",
                             {"Sales", "a", "b", "c", "e"}},
                      AddRow{"already first", {"Sales", "b"}, "sales", {"Sales", "b"}},
                      AddRow{"new name", {"a", "b"}, "new", {"new", "a", "b"}},
                      AddRow{"non-ascii letter case", {"\xC3\x84rger", "\xC3\x96l"}, "\xC3\xB6L",
                             {"\xC3\x96l", "\xC3\x84rger"}},
                      AddRow{"first of duplicates moves", {"a", "dup", "b", "DUP"}, "Dup", {"dup", "a", "b", "DUP"}},
                      AddRow{"into an empty history", {}, "first", {"first"}},
                      AddRow{"empty name is not recorded", {"a", "b"}, "", {"a", "b"}}),
    [](const ::testing::TestParamInfo<AddRow>& row) { return "Row" + std::to_string(row.index); });

TEST_F(SettingsTest, AddingBeforeReadingLoadsTheStoredHistoryFirst) {
  UseRootDir();
  Store("[RecentDatabases]\nItem00=a\nItem01=b\n");
  {
    dv::TDesignSettings settings;
    settings.AddLastUsedDatabase("c");
    settings.SaveAll();
  }
  EXPECT_EQ(Stored(), "[RecentDatabases]\nItem00=c\nItem01=a\nItem02=b\n");
}

TEST_F(SettingsTest, EmptyNameNeverHidesTheStoredHistory) {
  UseRootDir();
  Store("[RecentDatabases]\nItem00=a\nItem01=b\n");
  {
    dv::TDesignSettings settings;
    settings.AddLastUsedDatabase("");
    settings.SaveAll();
  }
  EXPECT_EQ(Stored(), "[RecentDatabases]\nItem00=a\nItem01=b\n");
  dv::TDesignSettings settings;
  settings.AddLastUsedDatabase("");
  settings.AddLastUsedDatabase("c");
  settings.SaveAll();
  dv::TDesignSettings next;
  EXPECT_EQ(next.RecentDatabases()->ToVector(), (Names{"c", "a", "b"}));
}

TEST_F(SettingsTest, HistoryGrowsPastTheLimitUntilTheNextLoad) {
  UseRootDir();
  Store("[RecentDatabases]\nMaxCount=2\nItem00=a\nItem01=b\n");
  {
    dv::TDesignSettings settings;
    settings.AddLastUsedDatabase("c");
    settings.AddLastUsedDatabase("d");
    EXPECT_EQ(settings.RecentDatabases()->Count(), 4);
    settings.SaveAll();
  }
  EXPECT_EQ(Stored(), "[RecentDatabases]\nItem00=d\nItem01=c\nItem02=a\nItem03=b\nMaxCount=2\n");
  dv::TDesignSettings next;
  EXPECT_EQ(next.RecentDatabases()->ToVector(), (Names{"d", "c"}));
}

TEST_F(SettingsTest, RunThatNeverTouchesTheHistoryLeavesTheFileAlone) {
  UseRootDir();
  const std::string original =
      "[RecentDatabases]\r\nMaxCount=8\r\nItem00=a\r\nItem02=gap\r\n[SQLEditor]\r\nEnabled=1\r\n";
  Store(original);
  {
    dv::TDesignSettings settings;
    settings.SQLEditor();
    settings.DbParams();
    settings.ReadDefaultServerType();
    settings.SaveAll();
  }
  EXPECT_EQ(Stored(), original);
  std::filesystem::remove(SettingsFile());
  dv::TDesignSettings settings;
  settings.SaveAll();
  EXPECT_FALSE(rtl::FileExists(SettingsFile()));
}

// The history is kept where others may read it: passwords never reach it,
// a new file is its owner's alone, and a write that fails says so.
TEST_F(SettingsTest, HistoryIsStoredWithoutPasswordsInAPrivateFile) {
  UseRootDir();
  const mode_t umask = ::umask(022);
  {
    dv::TDesignSettings settings;
    settings.AddLastUsedDatabase("host=db.example port=5433 password='Kv Pw4' user=bob dbname=shop");
    settings.AddLastUsedDatabase("postgresql://bob:UriPw1@db.example:5432/shop?password=QPw2&sslmode=require");
    settings.AddLastUsedDatabase("postgresql://db.example/shop?sslmode=require&Password=QPw3");
    settings.SaveRecentDatabases();
  }
  ::umask(umask);
  EXPECT_EQ(Stored(),
            "[RecentDatabases]\nItem00=postgresql://db.example/shop?sslmode=require\n"
            "Item01=postgresql://bob@db.example:5432/shop?sslmode=require\n"
            "Item02=host=db.example port=5433 user=bob dbname=shop\n");
  EXPECT_EQ(std::filesystem::status(SettingsFile()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  std::filesystem::permissions(SettingsFile(), std::filesystem::perms(0644));
  dv::TDesignSettings settings;
  settings.AddLastUsedDatabase("other.db");
  static std::string failing;
  for (const char* step : {"write", "rename"}) {
    failing = step;
    rtl::SetWriteFaultHook([](const char* s, const std::string&) { return failing == s; });
    EXPECT_THROW(settings.SaveRecentDatabases(), rtl::Exception) << step;
  }
  rtl::SetWriteFaultHook(nullptr);
  EXPECT_EQ(Stored().find("other.db"), std::string::npos);
  settings.SaveRecentDatabases();
  EXPECT_EQ(Stored().find("[RecentDatabases]\nItem00=other.db\n"), 0u);
  EXPECT_EQ(std::filesystem::status(SettingsFile()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0644));
}

}  // namespace
