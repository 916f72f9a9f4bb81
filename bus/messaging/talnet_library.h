#pragma once
// The talnet32 driver library loaded at run time: every export the bus component calls is
// resolved when the library loads, so a missing library or export fails at construction.

#include <memory>
#include <string>

#include "bus/messaging/talnet_exports.h"
#include "bus/messaging/talnet_ports.h"

namespace KVNBusComTalnetDLL {

class TalnetLibrary final : public TalnetExports, public TalnetPorts {
 public:
  static constexpr const char* kFileName = "libtalnet32.so";

  // The driver library beside this component's own library, by its absolute path.
  static std::string DefaultPath();

  // Raises a run-time error naming the file when it cannot be loaded or lacks an export.
  explicit TalnetLibrary(const std::string& sPath = DefaultPath());
  ~TalnetLibrary() override;
  TalnetLibrary(const TalnetLibrary&) = delete;
  TalnetLibrary& operator=(const TalnetLibrary&) = delete;

  TALNET32_MESSAGE_EXPORTS(KVN_TALNET_OVERRIDE)
  TALNET32_PORT_EXPORTS(KVN_TALNET_OVERRIDE)

 private:
  struct Entries;

  void* handle_ = nullptr;
  std::unique_ptr<Entries> entries_;
};

}  // namespace KVNBusComTalnetDLL
