#pragma once
// The exports of the talnet32 driver library that the bus component calls, as one interface:
// the loaded library stands behind it in the program, a double in tests. Every result is the
// driver's 16-bit code (0 success) unless said otherwise; nothing here raises.

#include <cstdint>

namespace KVNBusComTalnetDLL {

class TalnetExports {
 public:
  virtual ~TalnetExports() = default;

  // Registration and the line.
  virtual std::int16_t OpenDLL(std::int32_t ignored) = 0;
  virtual std::int16_t CloseDLL(std::int16_t id) = 0;
  virtual std::int16_t OpenCommunication(const char* sInterface) = 0;
  virtual std::int16_t CloseCommunication() = 0;
  // The current port's last error; reading it clears it.
  virtual std::int16_t GetError() = 0;

  // Configuration; the network configuration bytes go in the order 0, 1, 2, 3, 4, 6, 5.
  virtual std::int16_t ConfigureChaining(std::uint8_t bytChainProc, std::uint8_t bytChainParm) = 0;
  virtual std::int16_t GetVornConfig(std::uint8_t* byt0, std::uint8_t* byt1, std::uint8_t* byt2,
                                     std::uint8_t* byt3, std::uint8_t* byt4, std::uint8_t* byt6,
                                     std::uint8_t* byt5, char* sDeviceName) = 0;
  virtual std::int16_t ConfigureVorn(std::uint8_t byt0, std::uint8_t byt1, std::uint8_t byt2,
                                     std::uint8_t byt3, std::uint8_t byt4, std::uint8_t byt6,
                                     std::uint8_t byt5, const char* sDeviceName) = 0;
  virtual std::int16_t ConfigureRS232(const char* sName, std::int16_t iBaudCode) = 0;

  // Queuing reads and writes under the client's message id; window 0 notifies nobody.
  virtual std::int16_t ReadChar(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                                std::uint8_t parm, std::int16_t iMsgId) = 0;
  virtual std::int16_t ReadInt(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                               std::uint8_t parm, std::int16_t iMsgId) = 0;
  virtual std::int16_t ReadFloat(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                                 std::uint8_t parm, std::int16_t iMsgId) = 0;
  virtual std::int16_t ReadLong(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                                std::uint8_t parm, std::int16_t iMsgId) = 0;
  virtual std::int16_t ReadString(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                                  std::uint8_t parm, std::uint8_t bytStrLen, std::int16_t iMsgId) = 0;
  virtual std::int16_t WriteChar(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                                 std::uint8_t parm, std::int32_t value, std::int16_t iMsgId) = 0;
  virtual std::int16_t WriteInt(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                                std::uint8_t parm, std::int32_t value, std::int16_t iMsgId) = 0;
  virtual std::int16_t WriteFloat(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                                  std::uint8_t parm, float value, std::int16_t iMsgId) = 0;
  virtual std::int16_t WriteLong(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                                 std::uint8_t parm, std::int32_t value, std::int16_t iMsgId) = 0;
  virtual std::int16_t WriteString(std::int16_t id, std::int32_t window, std::uint8_t node, std::uint8_t proc,
                                   std::uint8_t parm, std::uint8_t bytStrLen, const char* sText,
                                   std::int16_t iMsgId) = 0;

  // Finished messages of the client: find one, read its status and value, remove it.
  virtual std::int16_t CheckReceivedMsg(std::int16_t id, std::uint8_t* node, std::uint8_t* proc,
                                        std::uint8_t* parm, std::uint8_t* kind, std::uint8_t* type,
                                        std::int16_t* iMsgId) = 0;
  virtual std::int16_t GetStatus(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                                 std::uint8_t* status, std::int16_t* iMsgId) = 0;
  virtual std::int16_t GetChar(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                               std::uint8_t* value, std::int16_t* iMsgId) = 0;
  virtual std::int16_t GetInt(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                              std::int16_t* value, std::int16_t* iMsgId) = 0;
  virtual std::int16_t GetFloat(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                                float* value, std::int16_t* iMsgId) = 0;
  virtual std::int16_t GetLong(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                               std::int32_t* value, std::int16_t* iMsgId) = 0;
  // Copies the text into sText and its length (as the driver counts it) into bytLength.
  virtual std::int16_t GetString(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                                 std::int16_t* iMsgId, char* sText, std::uint8_t* bytLength) = 0;
  // 1 when a message was removed, 0 when there was none.
  virtual std::int16_t RemoveMsg(std::int16_t id, std::uint8_t node, std::uint8_t proc,
                                 std::uint8_t parm) = 0;
};

}  // namespace KVNBusComTalnetDLL
