#pragma once
// The exports of libtalnet32.so: the TALNET and RS232 bus driver as plain C functions.
// Codes are 16-bit: 0 success, else a driver code or the status a node sent. Text arguments are
// zero-terminated 8-bit strings. Out buffers without a size argument must hold at least:
// GetInterfaceType and GetRS232Config 7 bytes, GetDLLVersion 11, GetVornConfig 25,
// GetString 256.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TALNET32_EXPORT __attribute__((visibility("default")))

// Life and communication.
TALNET32_EXPORT int16_t OpenDLL(int32_t unused);
TALNET32_EXPORT int16_t CloseDLL(int16_t id);
TALNET32_EXPORT int16_t OpenCommunication(const char* interfaceName);
TALNET32_EXPORT int16_t CloseCommunication(void);
TALNET32_EXPORT int16_t GetCommunication(void);
TALNET32_EXPORT int16_t GetInterfaceType(char* name);
TALNET32_EXPORT int16_t GetError(void);
TALNET32_EXPORT int16_t GetDLLVersion(char* version);
TALNET32_EXPORT int16_t CheckPCISA(void);

// Configuration.
TALNET32_EXPORT int16_t ConfigureChaining(uint8_t processChaining, uint8_t parameterChaining);
TALNET32_EXPORT int16_t GetRS232Config(char* name, int16_t* baudCode);
TALNET32_EXPORT int16_t ConfigureRS232(const char* name, int16_t baudCode);
// The network configuration bytes in the order 0, 1, 2, 3, 4, 6, 5.
TALNET32_EXPORT int16_t GetVornConfig(uint8_t* ownNode, uint8_t* secondaryNode, uint8_t* nextNode,
                                      uint8_t* lastNode, uint8_t* arbitrage, uint8_t* cardSetting6,
                                      uint8_t* cardSetting5, char* deviceName);
TALNET32_EXPORT int16_t ConfigureVorn(uint8_t ownNode, uint8_t secondaryNode, uint8_t nextNode,
                                      uint8_t lastNode, uint8_t arbitrage, uint8_t cardSetting6,
                                      uint8_t cardSetting5, const char* deviceName);

// Queuing messages.
TALNET32_EXPORT int16_t ReadChar(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter,
                                 int16_t messageId);
TALNET32_EXPORT int16_t ReadInt(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter,
                                int16_t messageId);
TALNET32_EXPORT int16_t ReadFloat(int16_t id, int32_t window, uint8_t node, uint8_t process,
                                  uint8_t parameter, int16_t messageId);
TALNET32_EXPORT int16_t ReadLong(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter,
                                 int16_t messageId);
TALNET32_EXPORT int16_t ReadString(int16_t id, int32_t window, uint8_t node, uint8_t process,
                                   uint8_t parameter, uint8_t expectedLength, int16_t messageId);
TALNET32_EXPORT int16_t WriteChar(int16_t id, int32_t window, uint8_t node, uint8_t process,
                                  uint8_t parameter, int32_t value, int16_t messageId);
TALNET32_EXPORT int16_t WriteInt(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter,
                                 int32_t value, int16_t messageId);
TALNET32_EXPORT int16_t WriteLong(int16_t id, int32_t window, uint8_t node, uint8_t process,
                                  uint8_t parameter, int32_t value, int16_t messageId);
TALNET32_EXPORT int16_t WriteFloat(int16_t id, int32_t window, uint8_t node, uint8_t process,
                                   uint8_t parameter, float value, int16_t messageId);
TALNET32_EXPORT int16_t WriteString(int16_t id, int32_t window, uint8_t node, uint8_t process,
                                    uint8_t parameter, uint8_t length, const char* text, int16_t messageId);
TALNET32_EXPORT int16_t ClaimCommand(int16_t id, int32_t window, uint8_t node, uint8_t process,
                                     int16_t messageId);
TALNET32_EXPORT int16_t UnClaimCommand(int16_t id, int32_t window, uint8_t node, uint8_t process,
                                       int16_t messageId);
TALNET32_EXPORT int16_t StartBroadcast(int16_t id, int32_t window, uint8_t node, uint8_t process,
                                       uint8_t value, int16_t messageId);

// Results.
TALNET32_EXPORT int16_t CheckReceivedMsg(int16_t id, uint8_t* node, uint8_t* process, uint8_t* parameter,
                                         uint8_t* kind, uint8_t* type, int16_t* messageId);
TALNET32_EXPORT int16_t GetStatus(int16_t id, uint8_t node, uint8_t process, uint8_t parameter,
                                  uint8_t* status, int16_t* messageId);
TALNET32_EXPORT int16_t GetClaimStatus(int16_t id, uint8_t node, uint8_t process, uint8_t* status,
                                       int16_t* messageId);
TALNET32_EXPORT int16_t GetStartBroadcastStatus(int16_t id, uint8_t node, uint8_t process, uint8_t* status,
                                                int16_t* messageId);
TALNET32_EXPORT int16_t GetChar(int16_t id, uint8_t node, uint8_t process, uint8_t parameter, uint8_t* value,
                                int16_t* messageId);
TALNET32_EXPORT int16_t GetInt(int16_t id, uint8_t node, uint8_t process, uint8_t parameter, int16_t* value,
                               int16_t* messageId);
TALNET32_EXPORT int16_t GetFloat(int16_t id, uint8_t node, uint8_t process, uint8_t parameter, float* value,
                                 int16_t* messageId);
TALNET32_EXPORT int16_t GetLong(int16_t id, uint8_t node, uint8_t process, uint8_t parameter, int32_t* value,
                                int16_t* messageId);
TALNET32_EXPORT int16_t GetString(int16_t id, uint8_t node, uint8_t process, uint8_t parameter,
                                  int16_t* messageId, char* text, uint8_t* length);
TALNET32_EXPORT int16_t GetRealTimeChar(int16_t id, uint8_t node, uint8_t process, uint8_t parameter,
                                        uint8_t* value, int32_t* timeStamp, int16_t* messageId);
TALNET32_EXPORT int16_t GetRealTimeInt(int16_t id, uint8_t node, uint8_t process, uint8_t parameter,
                                       int16_t* value, int32_t* timeStamp, int16_t* messageId);
TALNET32_EXPORT int16_t GetRealTimeFloat(int16_t id, uint8_t node, uint8_t process, uint8_t parameter,
                                         float* value, int32_t* timeStamp, int16_t* messageId);
TALNET32_EXPORT int16_t GetRealTimeLong(int16_t id, uint8_t node, uint8_t process, uint8_t parameter,
                                        int32_t* value, int32_t* timeStamp, int16_t* messageId);
// 1 when a message was removed, 0 when there was none.
TALNET32_EXPORT int16_t RemoveMsg(int16_t id, uint8_t node, uint8_t process, uint8_t parameter);
TALNET32_EXPORT int16_t GetNrPendingMessages(int16_t id);

// Bus survey and node search.
TALNET32_EXPORT int16_t ReadSystemConfig(int16_t nodeCount);
TALNET32_EXPORT int16_t GetProgress(void);
TALNET32_EXPORT int16_t FindFirstFreeNode(uint8_t start);
TALNET32_EXPORT int16_t GetSystemLNA(void);
TALNET32_EXPORT int16_t SetSystemLNA(int16_t lastNode);
TALNET32_EXPORT int16_t GetMaxNode(void);
TALNET32_EXPORT int16_t GetMaxChannel(void);
TALNET32_EXPORT int16_t GetModuleType(uint8_t node);
TALNET32_EXPORT int16_t GetModuleDevType(uint8_t node);
// The module number (at most 20 characters and a NUL; the buffer must hold 21 bytes): 0, or 1
// and an empty text for a node without a module.
TALNET32_EXPORT int16_t GetModuleNumber(uint8_t node, char* text);
TALNET32_EXPORT int16_t GetChannel(uint8_t node, uint8_t process);
// 1 and the node and process of a channel, or 0 (and both 0) when no module has it.
TALNET32_EXPORT int16_t GetNodeProc(int16_t channel, int16_t* node, int16_t* process);

// Interface list.
TALNET32_EXPORT int16_t GetNrPorts(void);
TALNET32_EXPORT int16_t GetPort(int16_t index, int16_t capacity, uint8_t* busy, char* name);
TALNET32_EXPORT int16_t GetAvailableInterfaces(int16_t capacity, uint8_t* count, char* buffer);

#ifdef __cplusplus
}
#endif
