#include "framework/library.h"

#include <limits>
#include <utility>

#include "automation/library_location.h"
#include "automation/runtime_error.h"
#include "framework/cls_general.h"

namespace framework {

Library::Library(std::string_view sDeliverable, std::function<void()> releaseShared)
    : Library(LibraryProfileOf(sDeliverable), automation::ProductVersionOf(sDeliverable),
              std::move(releaseShared)) {}

Library::Library(const LibraryProfile& profile, const automation::ProductVersion& version,
                 std::function<void()> releaseShared)
    : profile_(profile),
      version_(version),
      modMain_(profile, std::string(version.sDeliverable)),
      releaseShared_(std::move(releaseShared)) {}

std::string Library::sFolder() const { return automation::FolderOfLoadedFile(this); }

void Library::ApplicationConstructed() {
  if (lInstances_ == std::numeric_limits<std::int32_t>::max()) {
    throw automation::RuntimeError(automation::error::kOverflow, sName() + ".Application");
  }
  ++lInstances_;
  if (lInstances_ == 1 && profile_.generalCreatedBy == GeneralCreatedBy::kFirstConstructor) {
    general_ = std::make_shared<clsGeneral>(*this);
  }
}

void Library::CreateGeneralAtClassInitialize() {
  if (general_) return;
  const bool bFirst =
      profile_.generalCreatedBy == GeneralCreatedBy::kFirstClassInitialize && lInstances_ == 1;
  if (bFirst || profile_.generalCreatedBy == GeneralCreatedBy::kClassInitializeWhenMissing) {
    general_ = std::make_shared<clsGeneral>(*this);
  }
}

void Library::ReleaseSharedIfLast() {
  if (lInstances_ != 1) return;
  if (releaseShared_) releaseShared_();
  general_.reset();
}

void Library::ApplicationDestroyed() { --lInstances_; }

}  // namespace framework
