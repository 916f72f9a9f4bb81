#pragma once
// What a host program offers about itself to `Folder::ClassInitializeApp`.

#include <cstdint>
#include <string>

namespace KVNSettings {

class HostApplication {
 public:
  virtual ~HostApplication() = default;
  virtual std::string ProductName() const = 0;
  // The program's folder.
  virtual std::string Path() const = 0;
  virtual std::int32_t Major() const = 0;
  virtual std::int32_t Minor() const = 0;
  virtual std::int32_t Revision() const = 0;
};

}  // namespace KVNSettings
