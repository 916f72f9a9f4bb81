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
  // The file name the library is loaded by when no path is configured.
  static constexpr const char* kDefaultFileName = "libtalnet32.so";

  // Raises a run-time error naming the file when it cannot be loaded or lacks an export.
  explicit TalnetLibrary(const std::string& sPath = kDefaultFileName);
  ~TalnetLibrary() override;
  TalnetLibrary(const TalnetLibrary&) = delete;
  TalnetLibrary& operator=(const TalnetLibrary&) = delete;

  std::int16_t OpenDLL(std::int32_t ignored) override;
  std::int16_t CloseDLL(std::int16_t id) override;
  std::int16_t OpenCommunication(const char* sInterface) override;
  std::int16_t CloseCommunication() override;
  std::int16_t GetError() override;
  std::int16_t ConfigureChaining(std::uint8_t bytChainProc, std::uint8_t bytChainParm) override;
  std::int16_t GetVornConfig(std::uint8_t* byt0, std::uint8_t* byt1, std::uint8_t* byt2, std::uint8_t* byt3,
                             std::uint8_t* byt4, std::uint8_t* byt6, std::uint8_t* byt5,
                             char* sDeviceName) override;
  std::int16_t ConfigureVorn(std::uint8_t byt0, std::uint8_t byt1, std::uint8_t byt2, std::uint8_t byt3,
                             std::uint8_t byt4, std::uint8_t byt6, std::uint8_t byt5,
                             const char* sDeviceName) override;
  std::int16_t ConfigureRS232(const char* sName, std::int16_t iBaudCode) override;
  std::int16_t ReadChar(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                        std::uint8_t parm, std::int16_t iMsgId) override;
  std::int16_t ReadInt(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                       std::uint8_t parm, std::int16_t iMsgId) override;
  std::int16_t ReadFloat(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                         std::uint8_t parm, std::int16_t iMsgId) override;
  std::int16_t ReadLong(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                        std::uint8_t parm, std::int16_t iMsgId) override;
  std::int16_t ReadString(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                          std::uint8_t parm, std::uint8_t bytStrLen, std::int16_t iMsgId) override;
  std::int16_t WriteChar(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                         std::uint8_t parm, std::int32_t value, std::int16_t iMsgId) override;
  std::int16_t WriteInt(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                        std::uint8_t parm, std::int32_t value, std::int16_t iMsgId) override;
  std::int16_t WriteFloat(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                          std::uint8_t parm, float value, std::int16_t iMsgId) override;
  std::int16_t WriteLong(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                         std::uint8_t parm, std::int32_t value, std::int16_t iMsgId) override;
  std::int16_t WriteString(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                           std::uint8_t parm, std::uint8_t bytStrLen, const char* sText,
                           std::int16_t iMsgId) override;
  std::int16_t CheckReceivedMsg(std::int16_t id, std::uint8_t* node, std::uint8_t* proc, std::uint8_t* parm,
                                std::uint8_t* kind, std::uint8_t* type, std::int16_t* iMsgId) override;
  std::int16_t GetStatus(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                         std::uint8_t* status, std::int16_t* iMsgId) override;
  std::int16_t GetChar(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                       std::uint8_t* value, std::int16_t* iMsgId) override;
  std::int16_t GetInt(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                      std::int16_t* value, std::int16_t* iMsgId) override;
  std::int16_t GetFloat(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                        float* value, std::int16_t* iMsgId) override;
  std::int16_t GetLong(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                       std::int32_t* value, std::int16_t* iMsgId) override;
  std::int16_t GetString(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                         std::int16_t* iMsgId, char* sText, std::uint8_t* bytLength) override;
  std::int16_t RemoveMsg(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm) override;
  std::int16_t GetCommunication() override;
  std::int16_t GetNrPorts() override;
  std::int16_t GetPort(std::int16_t index, std::int16_t capacity, std::uint8_t* busy, char* name) override;

 private:
  struct Entries;

  void* handle_ = nullptr;
  std::unique_ptr<Entries> entries_;
};

}  // namespace KVNBusComTalnetDLL
