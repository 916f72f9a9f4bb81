#pragma once
// Another program that holds the write lock of a SQLite database file for a while: a child
// process opens the file, begins a write transaction, says so through a pipe and ends the
// transaction after the given time. The constructor returns once the lock is held; the
// destructor waits for the child to end.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace mervane_test {

class WriteLockHolder {
 public:
  WriteLockHolder(const std::string& sFile, std::chrono::milliseconds held) {
    int ends[2];
    if (pipe(ends) != 0) {
      ADD_FAILURE() << "no pipe for the lock holder";
      return;
    }
    child_ = fork();
    if (child_ == 0) {
      close(ends[0]);
      HoldLock(sFile, held, ends[1]);
    }
    close(ends[1]);
    char answer = 0;
    if (child_ < 0 || read(ends[0], &answer, 1) != 1 || answer != 'L')
      ADD_FAILURE() << "the other process did not take the write lock of " << sFile;
    close(ends[0]);
  }
  ~WriteLockHolder() {
    int status = 0;
    if (child_ > 0 &&
        (waitpid(child_, &status, 0) != child_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0))
      ADD_FAILURE() << "the lock holder ended with status " << status;
  }
  WriteLockHolder(const WriteLockHolder&) = delete;
  WriteLockHolder& operator=(const WriteLockHolder&) = delete;

 private:
  // Runs in the child only; never returns.
  [[noreturn]] static void HoldLock(const std::string& sFile, std::chrono::milliseconds held, int report) {
    sqlite3* db = nullptr;
    bool bHeld = sqlite3_open_v2(sFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    // Its commit waits for readers to finish, as any program with a busy time-out does: a reader of
    // the program under test holding its shared lock at that moment is no failure of either.
    bHeld = bHeld && sqlite3_busy_timeout(db, 30000) == SQLITE_OK &&
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    const char answer = bHeld ? 'L' : 'F';
    bHeld = write(report, &answer, 1) == 1 && bHeld;
    close(report);
    // The other program's own work, which the test cannot shorten.
    if (bHeld) std::this_thread::sleep_for(held);
    bHeld = bHeld && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    _exit(bHeld ? 0 : 1);
  }

  pid_t child_ = -1;
};

}  // namespace mervane_test
