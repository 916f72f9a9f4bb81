#pragma once
// A library's own INI file for the life of the object, beside the library as the test program
// loaded it. Programs built with LIBRARY_FOLDER_COPY load their libraries from a temporary folder
// (tests/library_folder_copy.cpp), so the file never reaches the build tree. A file that is there
// already is left alone and fails the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "automation/library_location.h"

namespace mervane_test {

class LibraryIniFile {
 public:
  // libraryCode: the address of a function of the library.
  LibraryIniFile(const void* libraryCode, const std::string& sFileName, const std::string& sText)
      : sPath_(automation::FolderOfLoadedFile(libraryCode) + "/" + sFileName) {
    if (std::filesystem::exists(sPath_)) {
      ADD_FAILURE() << sPath_ << " is there already";
      return;
    }
    std::ofstream(sPath_, std::ios::binary) << sText;
    bOwned_ = true;
  }
  ~LibraryIniFile() {
    if (bOwned_) std::filesystem::remove(sPath_);
  }
  LibraryIniFile(const LibraryIniFile&) = delete;
  LibraryIniFile& operator=(const LibraryIniFile&) = delete;

  const std::string& sPath() const { return sPath_; }

 private:
  std::string sPath_;
  bool bOwned_ = false;
};

// The address LibraryIniFile takes, of a function of the library.
template <typename Function>
const void* CodeOf(Function* function) {
  return reinterpret_cast<const void*>(function);
}

}  // namespace mervane_test
