#pragma once
// Tells whether another instance of the program runs: the first instance holds a lock file in the
// runtime folder, named after company and product, for its whole life. A lock whose process has
// died is taken over. Behind a small interface, so that tests run two guards in one process.

#include <QLockFile>
#include <memory>
#include <string>

namespace Mervane {

class InstanceGuard {
 public:
  virtual ~InstanceGuard() = default;
  // True when another instance holds the lock; otherwise this guard holds it from now on.
  virtual bool AnotherInstanceRuns() = 0;
};

class LockFileInstanceGuard final : public InstanceGuard {
 public:
  // The lock "<company> <product>.lock" in the folder given, or in the runtime folder
  // (XDG_RUNTIME_DIR, else the temporary folder) when it is empty.
  LockFileInstanceGuard(const std::string& sCompany, const std::string& sProduct,
                        const std::string& sFolder = {});
  bool AnotherInstanceRuns() override;

 private:
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace Mervane
