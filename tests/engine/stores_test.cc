// Preference and protected stores: the folder rule, values across a restart (a new store on
// the same file), broken files, the protected file's mode and its atomic writes.

#include "engine/stores.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test works on real files in a fresh folder under the system's temporary path, which is
// deleted with its contents when the test ends. Persistence is proved by passing values from one
// store object to another through the file alone: the first store writes, then a second one built
// on the same path must read the value back. Preference stores write on save() or when they close,
// while protected stores write on each change, so the two follow different orders of calls. The
// folder rule and the file-less stores are tested without the fixture.
class StoreFiles : public ::testing::Test {
 protected:
  StoreFiles() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable, named buffer and
    // not a temporary string.
    std::string tmpl = (fs::temp_directory_path() / "rummy-stores-XXXXXX").string();
    dir = fs::path(::mkdtemp(tmpl.data()));
  }
  ~StoreFiles() override { fs::remove_all(dir); }

  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a store
  // opens the file.
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  std::size_t files_in(const fs::path& folder) const {
    std::size_t n = 0;
    // Counts direct entries only, and a subfolder counts as one.
    for ([[maybe_unused]] auto& e : fs::directory_iterator(folder)) ++n;
    return n;
  }
  static unsigned mode_of(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    // The mask drops the file type bits, so a regular file with mode 0100600 compares as 0600.
    return st.st_mode & 0777;
  }

  fs::path dir;
};

TEST(UserConfigFolder, XdgWhenAbsoluteElseHomeDotConfig) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    std::optional<fs::path> expected;
  };
  const Case cases[] = {
      {"xdg",
       {{"XDG_CONFIG_HOME", "/x/cfg"}, {"HOME", "/home/p"}},
       fs::path("/x/cfg/rummy-client")},
      {"home", {{"HOME", "/home/p"}}, fs::path("/home/p/.config/rummy-client")},
      {"empty xdg",
       {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/p"}},
       fs::path("/home/p/.config/rummy-client")},
      {"relative xdg",
       {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/p"}},
       fs::path("/home/p/.config/rummy-client")},
      {"nothing", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An absent variable gives nullptr and an empty one gives "", so the "home" and "empty xdg"
    // cases reach the rule by different inputs.
    auto got = user_config_folder([&](const char* key) -> const char* {
      auto it = c.env.find(key);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(StoreFiles, PreferencesSurviveARestartWithTheirKinds) {
  fs::path file = dir / "rummy-client" / "preferences.json";  // folder made on first save
  {
    PreferenceStore prefs(file);
    prefs.set_int("Audio", 0);
    prefs.set_string("ProfileImage", "iVBORw0KGgo=");
    prefs.set_string("gone", "x");
    prefs.delete_key("gone");
    EXPECT_TRUE(prefs.save());
  }
  PreferenceStore again(file);
  EXPECT_TRUE(again.has_key("Audio"));
  // The fallback 7 differs from the stored 0, so a lost key could not pass for a saved zero.
  EXPECT_EQ(again.get_int("Audio", 7), 0);
  EXPECT_EQ(again.get_string("ProfileImage"), "iVBORw0KGgo=");
  EXPECT_FALSE(again.has_key("gone"));
  // A key of the other kind reads as the fallback.
  EXPECT_EQ(again.get_string("Audio", "none"), "none");
  EXPECT_EQ(again.get_int("ProfileImage", -1), -1);
  EXPECT_EQ(again.get_int("missing", 3), 3);
}

TEST_F(StoreFiles, UnsavedPreferencesAreWrittenWhenTheStoreCloses) {
  fs::path file = dir / "preferences.json";
  { PreferenceStore(file).set_int("Audio", 1); }
  // Nothing called save(): the first store was a temporary, and its destruction wrote the value
  // read here.
  EXPECT_EQ(PreferenceStore(file).get_int("Audio"), 1);
}

TEST_F(StoreFiles, DeleteAllEmptiesTheFileOnSave) {
  fs::path file = dir / "preferences.json";
  {
    PreferenceStore prefs(file);
    prefs.set_int("Audio", 1);
    // This first save puts the key on disk, so the second one has something to remove.
    prefs.save();
    prefs.delete_all();
    prefs.save();
  }
  EXPECT_FALSE(PreferenceStore(file).has_key("Audio"));
}

TEST_F(StoreFiles, BrokenFilesStartEmptyWithoutLoggingTheirContent) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"not json", "Mytoken=abc{"},
      {"an array", "[\"Mytoken\"]"},
      {"truncated", "{\"Mytoken\": \"abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = dir / "broken.json";
    write(file, c.text);
    // The capture starts before the stores are built, so it also catches what they log while
    // loading.
    log::Capture capture;
    ProtectedStore store(file);
    EXPECT_FALSE(store.has_key("Mytoken"));
    PreferenceStore prefs(file);
    EXPECT_FALSE(prefs.has_key("Mytoken"));
    EXPECT_FALSE(capture.lines().empty());
    EXPECT_FALSE(capture.contains("abc"));
  }
  // Values of other kinds are skipped, the rest kept.
  fs::path file = dir / "mixed.json";
  // 99999999999 is above 2147483647, the largest 32-bit int, and must be dropped rather than cut
  // down to fit.
  write(file, R"({"Audio": 1, "big": 99999999999, "f": 1.5, "o": {}, "ProfileImage": "x"})");
  PreferenceStore prefs(file);
  EXPECT_EQ(prefs.get_int("Audio"), 1);
  EXPECT_EQ(prefs.get_string("ProfileImage"), "x");
  EXPECT_FALSE(prefs.has_key("big"));
  EXPECT_FALSE(prefs.has_key("f"));
  EXPECT_FALSE(prefs.has_key("o"));
}

TEST_F(StoreFiles, ProtectedFileIsOwnerOnlyAndWrittenAtOnce) {
  fs::path folder = dir / "rummy-client";
  fs::path file = folder / "identity.json";
  ProtectedStore store(file);
  EXPECT_TRUE(store.set_string("Mymobile", "9876543210"));
  EXPECT_TRUE(store.set_string("Mytoken", "t0k3n"));
  EXPECT_EQ(mode_of(file), 0600u);
  EXPECT_EQ(mode_of(folder), 0700u);
  EXPECT_EQ(files_in(folder), 1u);  // no temporary file left beside it
  // No save call: a second reader sees the identity at once.
  ProtectedStore reader(file);
  EXPECT_EQ(reader.get_string("Mytoken"), "t0k3n");
  EXPECT_EQ(reader.get_string("Myid", "none"), "none");

  EXPECT_TRUE(store.delete_key("Mytoken"));
  EXPECT_FALSE(ProtectedStore(file).has_key("Mytoken"));
  EXPECT_TRUE(store.delete_all());
  // Deleting a single key rewrites the file, but delete_all removes the file itself.
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(StoreFiles, AFailedWriteLeavesNoTemporaryFileAndKeepsTheValueForTheRun) {
  // A folder where the file should be: the rename over it fails.
  fs::path file = dir / "identity.json";
  // The inner folder keeps the obstacle from being empty, and finding it afterwards shows that the
  // failed write did not clear the way by deleting.
  fs::create_directories(file / "in-the-way");
  log::Capture capture;
  ProtectedStore store(file);
  {
    EXPECT_FALSE(store.set_string("Mytoken", "s3cret"));
    EXPECT_TRUE(capture.contains("protected store"));
    EXPECT_FALSE(capture.contains("s3cret"));
  }
  // The one entry is the obstacle itself, so a leftover temporary file would make it two.
  EXPECT_EQ(files_in(dir), 1u);
  EXPECT_TRUE(fs::is_directory(file / "in-the-way"));
  // The value can only come from memory here, since the file was never written.
  EXPECT_EQ(store.get_string("Mytoken"), "s3cret");
}

TEST(MemoryStores, CountSavesAndWritesWithoutTouchingFiles) {
  PreferenceStore prefs;
  prefs.set_int("Audio", 1);
  EXPECT_TRUE(prefs.unsaved_changes());
  EXPECT_TRUE(prefs.save());
  EXPECT_FALSE(prefs.unsaved_changes());
  EXPECT_EQ(prefs.save_count(), 1);
  EXPECT_FALSE(prefs.file());
  ProtectedStore identity;
  identity.set_string("Myid", "1");
  identity.delete_all();
  // A protected store counts each change as a write: one for set_string and one for delete_all.
  EXPECT_EQ(identity.write_count(), 2);
  EXPECT_FALSE(identity.has_key("Myid"));
}

}  // namespace
}  // namespace engine
