// A writer process is killed at random moments while it saves; whatever instant the kill hits,
// the settings file must still be whole and hold a value that was saved.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "progress/SettingsStore.h"
#include "tests/progress/TestSupport.h"

namespace slotwise {
namespace {

namespace fs = std::filesystem;

// Every save writes the same value under this many keys, so that a file mixing two saves shows.
constexpr int kKeys = 40;
constexpr int kRounds = 400;

std::string KeyName(int i) {
    return "COUNTER_" + std::to_string(i);
}

class NullLog : public LogSink {
  public:
    void Write(LogLevel, std::string_view) override {}
};

void Report(int fd, int32_t value) {
    // Four bytes into a pipe arrive whole or not at all.
    while (::write(fd, &value, sizeof value) < 0 && errno == EINTR) {
    }
}

bool ReadReport(int fd, int32_t& value) {
    ssize_t n = 0;
    do {
        n = ::read(fd, &value, sizeof value);
    } while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof value);
}

// The child: reports the value it finds, then saves one more each time and reports each value
// once its Save has returned. It runs until it is killed.
[[noreturn]] void RunWriter(const fs::path& folder, int reportFd) {
    NullLog log;
    FileSettingsStore store(folder, log);
    int32_t value = store.GetInt(KeyName(0));
    Report(reportFd, value);
    for (;;) {
        ++value;
        for (int i = 0; i < kKeys; ++i) {
            store.SetInt(KeyName(i), value);
        }
        if (!store.Save()) {
            ::_exit(3);
        }
        Report(reportFd, value);
    }
}

// Makes sure no child outlives a failed assertion.
struct ChildGuard {
    pid_t pid = -1;
    ~ChildGuard() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

TEST(SettingsCrashTest, AKilledSaveLeavesTheOldOrTheNewFile) {
    test::TempFolder folder;
    const fs::path file = folder.Path() / FileSettingsStore::FILE_NAME;
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int32_t onDisk = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        ChildGuard child;
        child.pid = ::fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            ::close(fds[0]);
            RunWriter(folder.Path(), fds[1]);
        }
        ::close(fds[1]);
        // Wait for the value it starts from and its first finished save, so that the kill lands
        // among saves and not during start-up.
        int32_t start = 0;
        int32_t reported = 0;
        const bool started = ReadReport(fds[0], start) && ReadReport(fds[0], reported);
        if (started) {
            EXPECT_EQ(start, onDisk);
            ::usleep(static_cast<useconds_t>(delayMicros(random)));
        }
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
        child.pid = -1;
        int32_t value = 0;
        while (ReadReport(fds[0], value)) {
            reported = value;
        }
        ::close(fds[0]);
        ASSERT_TRUE(started);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer failed";

        ASSERT_FALSE(fs::exists(folder.Path() / FileSettingsStore::BAD_FILE_NAME));
        ASSERT_TRUE(fs::exists(file)) << "a returned save left no file";
        const SettingsParse parse = ParseSettingsText(test::ReadBytes(file));
        ASSERT_TRUE(parse.wholeFileOk) << parse.fileProblem;
        ASSERT_TRUE(parse.warnings.empty());
        ASSERT_EQ(parse.entries.size(), static_cast<size_t>(kKeys));
        const int32_t saved = parse.entries.begin()->second;
        for (const auto& [key, v] : parse.entries) {
            ASSERT_EQ(v, saved) << key;
        }
        // Either the last save that returned, or the one in flight when the kill came.
        ASSERT_TRUE(saved == reported || saved == reported + 1)
            << "file holds " << saved << ", last returned save " << reported;
        onDisk = saved;
    }
    EXPECT_GE(onDisk, kRounds);
}

// Two processes saving into one folder at the same time: each writes its own temporary file, so
// neither truncates nor renames away the other's, every save succeeds and the file stays whole.
TEST(SettingsCrashTest, TwoProcessesSavingAtOnceDoNotTearEachOther) {
    test::TempFolder folder;
    constexpr int kSaves = 300;
    ChildGuard children[2];
    for (ChildGuard& child : children) {
        child.pid = ::fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            NullLog log;
            FileSettingsStore store(folder.Path(), log);
            for (int32_t value = 1; value <= kSaves; ++value) {
                for (int i = 0; i < kKeys; ++i) {
                    store.SetInt(KeyName(i), value);
                }
                if (!store.Save()) {
                    ::_exit(3);
                }
            }
            ::_exit(0);
        }
    }
    for (ChildGuard& child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
        child.pid = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    const SettingsParse parse =
        ParseSettingsText(test::ReadBytes(folder.Path() / FileSettingsStore::FILE_NAME));
    ASSERT_TRUE(parse.wholeFileOk) << parse.fileProblem;
    ASSERT_EQ(parse.entries.size(), static_cast<size_t>(kKeys));
    for (const auto& [key, v] : parse.entries) {
        EXPECT_EQ(v, kSaves) << key;
    }
    EXPECT_EQ(test::FileNames(folder.Path()),
              std::vector<std::string>{std::string(FileSettingsStore::FILE_NAME)});
}

}  // namespace
}  // namespace slotwise
