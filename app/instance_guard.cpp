#include "app/instance_guard.h"

#include <QDir>
#include <QStandardPaths>

namespace Mervane {

namespace {

QString RuntimeFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return folder.isEmpty() ? QDir::tempPath() : folder;
}

}  // namespace

LockFileInstanceGuard::LockFileInstanceGuard(const std::string& sCompany, const std::string& sProduct,
                                             const std::string& sFolder) {
  const QString folder = sFolder.empty() ? RuntimeFolder() : QString::fromStdString(sFolder);
  lock_ = std::make_unique<QLockFile>(
      QDir(folder).filePath(QString::fromStdString(sCompany + " " + sProduct + ".lock")));
  // A lock is stale only when its process is gone (QLockFile checks the process id and host);
  // a live instance never ages out.
  lock_->setStaleLockTime(0);
}

bool LockFileInstanceGuard::AnotherInstanceRuns() {
  if (lock_->isLocked()) return false;
  return !lock_->tryLock(0);
}

}  // namespace Mervane
