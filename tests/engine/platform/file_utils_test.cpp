/*
 * Exercises file access against real temporary folders: where names resolve, how whole files are
 * replaced, and how the writable folder is prepared. The central rule is that a replaced file
 * holds either its old or its new bytes, which is tried with a file size limit and with a writer
 * killed midway. Listing the folder afterwards shows whether temporary files stayed behind.
 * Changes to the process, such as environment variables and limits, are held by scoped objects
 * that undo them.
 */
#include "engine/platform/file_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <thread>

#include "engine/platform/file_io.h"
#include "engine/platform/folder_testing.h"

using testing_support::lineCount;
using testing_support::TempFolder;

namespace {

// The two folders are declared first because files is built from their paths; members are
// constructed in this order and destroyed in reverse.
struct Folders {
    TempFolder assets, data;
    engine::FileUtils files{assets.path(), data.path()};
};

mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // Masks off the file type bits, so a regular file with mode 0100600 gives 0600.
    return st.st_mode & 07777;
}

// Sets an environment variable for one scope and puts the old value back afterwards.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so it must outlive the object, as a literal does. A
    // null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    // Empty when the variable was not set, which the destructor restores by unsetting it; a
    // variable set to an empty value is kept apart from that.
    std::optional<std::string> old_;
};

}  // namespace

TEST(FileUtils, ResolvesReadsInTheAssetsAndWritesInTheWritableFolder) {
    Folders f;
    f.assets.write("strings.plist", "x");
    ASSERT_EQ(::mkdir((f.assets / "fonts").c_str(), 0700), 0);

    EXPECT_EQ(f.files.fullPathForAsset("strings.plist"), f.assets / "strings.plist");
    // An absolute path comes back unchanged instead of being joined to the asset folder.
    EXPECT_EQ(f.files.fullPathForAsset("/etc/hostname"), "/etc/hostname");
    EXPECT_EQ(f.files.writablePath(), f.data.path() + "/");
    EXPECT_TRUE(f.files.exists("strings.plist"));
    EXPECT_TRUE(f.files.exists(f.assets / "strings.plist"));
    EXPECT_FALSE(f.files.exists("missing.png"));
    EXPECT_FALSE(f.files.exists("fonts")) << "a folder is not a file";

    // The same relative name means different places: a write goes to the writable folder, while a
    // read looks in the assets. To read the file back, a caller has to put writablePath() in
    // front.
    EXPECT_TRUE(f.files.writeAll("image_1_2.png", "new"));
    EXPECT_EQ(f.data.read("image_1_2.png"), "new");
    EXPECT_FALSE(f.files.exists("image_1_2.png")) << "relative reads look in the assets";
    EXPECT_TRUE(f.files.exists(f.files.writablePath() + "image_1_2.png"));
}

TEST(FileUtils, WholeFileRoundTripKeepsEveryByteAndLeavesNoTemporaryFile) {
    Folders f;
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. The other bytes are ones that text handling tends to alter, such as the line
    // endings.
    std::string bytes("\0\xff\r\n\x1a zidian", 12);
    std::string big(3'000'000, 'q');
    std::string path = f.files.writablePath() + "zidian_v3.db3";

    ASSERT_TRUE(f.files.writeAll(path, big));
    ASSERT_TRUE(f.files.writeAll(path, bytes)) << "a shorter file replaces a longer one";
    EXPECT_EQ(f.files.readAll(path), bytes);
    // The folder holds the target alone, so neither write left its temporary file.
    EXPECT_EQ(f.data.names(), std::vector<std::string>{"zidian_v3.db3"});
    EXPECT_EQ(modeOf(path) & 077, 0u) << "files in the writable folder are the user's only";

    EXPECT_TRUE(f.files.remove(path));
    EXPECT_FALSE(f.files.remove(path)) << "nothing left to remove";
    EXPECT_EQ(f.files.readAll(path), std::nullopt);
    EXPECT_EQ(f.files.readAll(f.data.path()), std::nullopt) << "a folder has no bytes to read";
}

TEST(FileUtils, ASharedFileReadsAtAnyOffsetOrIsNone) {
    TempFolder folder;
    std::string bytes("\0\xffglyf", 6);
    bytes += std::string(70'000, 'g') + "end";  // past the first pages
    folder.write("face.ttf", bytes);
    folder.write("empty.ttf", "");
    auto file = engine::SharedFile::open(folder / "face.ttf");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->size(), bytes.size());
    std::string all(bytes.size(), '\0');
    EXPECT_EQ(file->readAt(0, all.data(), all.size()), bytes.size());
    EXPECT_EQ(all, bytes);
    // Zeroed so that the three bytes read below are followed by a terminator and can be compared
    // as a string.
    char tail[8] = {};
    EXPECT_EQ(file->readAt(bytes.size() - 3, tail, sizeof tail), 3u) << "fewer bytes at the end of the file";
    EXPECT_STREQ(tail, "end");
    // An offset past the end is no error: it reads zero bytes.
    EXPECT_EQ(file->readAt(bytes.size() + 10, tail, sizeof tail), 0u);
    for (const char* none : {"empty.ttf", "missing.ttf", ""})
        EXPECT_FALSE(engine::SharedFile::open(folder / none)) << none;  // "" names the folder itself
}

TEST(FileUtils, FailedWriteLeavesTheOldFileAndNoLeftovers) {
    Folders f;
    std::string path = f.data / "settings.json";
    f.data.write("settings.json", "old");
    ASSERT_EQ(::mkdir((f.data / "folder").c_str(), 0700), 0);

    testing::internal::CaptureStderr();
    // The lambda bounds the life of the limit, which holds for the whole process. The write needs
    // 100,000 bytes and is cut off at 4,096, and the old limit is back before the checks run.
    bool written = [&] {
        testing_support::FileSizeLimit limit(4096);
        return f.files.writeAll(path, std::string(100'000, 'n'));
    }();
    std::string complaint = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(written);
    EXPECT_EQ(f.data.read("settings.json"), "old");
    EXPECT_EQ(lineCount(complaint), 1) << complaint;
    EXPECT_NE(complaint.find(path), std::string::npos) << complaint;

    std::string error;
    EXPECT_FALSE(engine::writeFileAtomically(f.data / "folder", "x", error)) << "a folder is not replaced";
    EXPECT_FALSE(engine::writeFileAtomically(f.data / "none/x", "x", error)) << "no folder to write in";
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    // Both earlier entries and nothing else: the failed writes cleaned up after themselves.
    EXPECT_EQ(f.data.names(), (std::vector<std::string>{"folder", "settings.json"}));
}

// Each round forks a writer, kills it at a random moment and looks at what is on disk. At the
// start of a round the file holds contents[round % 2] and the child writes the other one, so the
// result tells whether the replacement happened before the kill.
TEST(FileUtils, KillDuringReplacementLeavesTheOldOrTheNewFile) {
    TempFolder folder;
    std::string path = folder / "zidian_v3.db3";
    // Each is 4 MiB of one letter, so a file made of parts from both would equal neither.
    const std::string contents[2] = {std::string(4 << 20, 'a'), std::string(4 << 20, 'b')};
    std::string error;
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(engine::writeFileAtomically(path, contents[0], error)) << error;
    // The kill comes at a random moment up to `reach` after the child starts writing; `reach` shrinks after
    // a finished write and grows after an interrupted one, so that both keep happening on a slow or fast disk.
    auto reach = std::chrono::steady_clock::now() - start;

    std::mt19937 random(7);
    int replaced = 0, interrupted = 0, round = 0;
    // Stops once both outcomes have been seen five times, or after 300 rounds, where the checks
    // below the loop decide.
    for (; round < 300 && (replaced < 5 || interrupted < 5); ++round) {
        const std::string& next = contents[(round + 1) % 2];
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string childError;
            (void)!::write(ready[1], "w", 1);
            // _exit leaves the forked copy at once, without running the test program's exit
            // handlers or flushing its buffered output a second time.
            _exit(engine::writeFileAtomically(path, next, childError) ? 0 : 1);
        }
        // The read blocks until the child has sent its byte, so the delay is measured from just
        // before the write and not from the fork.
        char byte;
        (void)!::read(ready[0], &byte, 1);
        ::close(ready[0]);
        ::close(ready[1]);
        std::uniform_int_distribution<long long> delay(0, reach.count());
        std::this_thread::sleep_for(std::chrono::steady_clock::duration(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        auto now = engine::readFile(path);
        // An unreadable file gives an empty optional, which equals neither content, so the test
        // stops here before *now is used.
        ASSERT_TRUE(now == contents[0] || now == contents[1]) << "round " << round << ": a mixture";
        for (const auto& name : folder.names()) {  // what a killed writer left behind
            if (name != "zidian_v3.db3") std::remove((folder / name).c_str());
        }
        if (*now == next) {
            ++replaced;
            // A reach of 10 ms becomes 8 ms here; an interrupted write then takes it to 10.1 ms.
            // The added 100 microseconds let it grow again even from zero.
            reach = reach * 4 / 5;
        } else {  // the next round must replace a different content
            ++interrupted;
            reach = reach * 5 / 4 + std::chrono::microseconds(100);
            // Completes the interrupted replacement, so that the file holds what the next round
            // expects to find.
            ASSERT_TRUE(engine::writeFileAtomically(path, next, error));
        }
    }
    EXPECT_GE(replaced, 5);
    EXPECT_GE(interrupted, 5) << "the kills did not land inside the writes";
    RecordProperty("killRounds", round);
    RecordProperty("replacedBeforeTheKill", replaced);
}

TEST(FileUtils, PrepareWritableFolderCreatesPrivateFoldersOrSaysWhy) {
    TempFolder top;
    // None of the three levels exists yet. The checks below look at the outermost and the
    // innermost, since an intermediate folder could otherwise get wider permissions.
    std::string nested = top / "xdg/quillpad/data";
    EXPECT_EQ(engine::FileUtils::prepareWritableFolder(nested), std::nullopt);
    EXPECT_EQ(modeOf(top / "xdg"), 0700u);
    EXPECT_EQ(modeOf(nested), 0700u);
    EXPECT_EQ(engine::FileUtils::prepareWritableFolder(nested + "/"), std::nullopt) << "an existing folder";
    EXPECT_TRUE(top.names() == std::vector<std::string>{"xdg"}) << "the write probe is removed";

    top.write("file", "x");
    auto notFolder = engine::FileUtils::prepareWritableFolder(top / "file");
    // The result is reversed from what one might expect: a value is the complaint, and an empty
    // optional means the folder can be used.
    ASSERT_TRUE(notFolder);
    EXPECT_NE(notFolder->find("is not a folder"), std::string::npos) << *notFolder;
    auto underFile = engine::FileUtils::prepareWritableFolder(top / "file/sub");
    ASSERT_TRUE(underFile);
    EXPECT_NE(underFile->find(top / "file"), std::string::npos) << *underFile;
    EXPECT_TRUE(engine::FileUtils::prepareWritableFolder(""));
}

TEST(FileUtils, PrepareWritableFolderRemovesOnlyWhatWritesCutOffLeft) {
    TempFolder top;
    // What these share is an ending of exactly six letters or digits, after a file name and
    // ".part-" or after ".write-test.".
    const std::vector<std::string> cutOff = {"settings.json.part-a1B2c3", "zidian_v3.db3.part-ZZZZZZ",
                                             "image_1_2.png.part-000000", ".write-test.q9Q9q9"};
    // Near misses that must survive: "short" has five characters, "abcdefg" has seven, and
    // ".part-abcdef" has no file name in front. The others are finished files or carry other
    // endings.
    const std::vector<std::string> kept = {
        "settings.json", "user_record.db3-journal", "image_1_2.png", "settings.json.damaged", "a.part-short",
        ".part-abcdef",  "x.part-abcdefg"};
    for (const auto& name : cutOff) top.write(name, "unfinished");
    for (const auto& name : kept) top.write(name, "kept");
    std::filesystem::create_directory(top / "sub");
    top.write("sub/b.png.part-abcdef", "below the folder");
    EXPECT_EQ(engine::FileUtils::prepareWritableFolder(top.path()), std::nullopt);
    auto expected = kept;
    expected.emplace_back("sub");
    // names() returns a sorted list, so the expected one has to be sorted as well.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(top.names(), expected);
}

TEST(FileUtils, DefaultDataFolderFollowsXdg) {
    // Fixes the home folder for the whole test, so the fallback paths do not depend on who runs
    // it.
    ScopedEnv home("HOME", "/home/child");
    struct Case {
        const char* xdg;
        const char* expected;
    };
    // An absolute XDG_DATA_HOME is used with or without a slash at its end, and the slash is not
    // doubled. An unset or relative one falls back to .local/share under HOME.
    for (auto c : {Case{"/data/share", "/data/share/quillpad"}, Case{"/data/share/", "/data/share/quillpad"},
                   Case{nullptr, "/home/child/.local/share/quillpad"}, Case{"", "/home/child/.local/share/quillpad"},
                   Case{"relative/share", "/home/child/.local/share/quillpad"}}) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(engine::FileUtils::defaultDataFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}
