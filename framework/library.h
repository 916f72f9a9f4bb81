#pragma once
// What is library-wide in a component library: its profile and version, its modMain, the count of
// its live Application objects and the general object they share. Each library defines exactly one
// Library object, kept in a NeverDestroyed (its destructor is private so that no other way compiles);
// its Application objects report their construction and destruction to it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "automation/product_versions.h"
#include "framework/library_profile.h"
#include "framework/mod_main.h"
#include "framework/never_destroyed.h"

namespace framework {

class clsGeneral;

class Library {
 public:
  // A deliverable of the system, with its rows of the profile and version tables, and the release
  // of its shared resources (if it has any), run when its last Application ends.
  explicit Library(std::string_view sDeliverable, std::function<void()> releaseShared = {});
  // Any library with its own profile and version (the text they refer to must outlive it).
  Library(const LibraryProfile& profile, const automation::ProductVersion& version,
          std::function<void()> releaseShared = {});
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  const LibraryProfile& Profile() const { return profile_; }
  const automation::ProductVersion& Version() const { return version_; }
  // The library's file name without extension.
  std::string sName() const { return std::string(version_.sDeliverable); }
  std::string sProductName() const { return std::string(version_.sProductName); }
  // The folder of the library's file.
  std::string sFolder() const;
  const modMain& Main() const { return modMain_; }

  std::int32_t lInstances() const { return lInstances_; }
  // The shared general object; empty while no Application lives (or before the first
  // ClassInitialize in libraries that make it there).
  const std::shared_ptr<clsGeneral>& General() const { return general_; }

  // The Application constructor's steps: count the instance; the first makes the general object
  // (unless the library makes it in ClassInitialize). An overflow of the count raises error 6.
  void ApplicationConstructed();
  // ClassInitialize of the libraries that make the general object there: made when it does not
  // exist yet, for the only instance or (by the library's profile) for any.
  void CreateGeneralAtClassInitialize();
  // The Application destructor's first step: the last instance releases the shared resources,
  // then the general object.
  void ReleaseSharedIfLast();
  // The destructor's last step.
  void ApplicationDestroyed();

 private:
  // Never run: Applications may end at exit after every static of the library's own is gone.
  ~Library() = default;

  LibraryProfile profile_;
  automation::ProductVersion version_;
  modMain modMain_;
  std::int32_t lInstances_ = 0;
  std::shared_ptr<clsGeneral> general_;
  std::function<void()> releaseShared_;
};

}  // namespace framework
