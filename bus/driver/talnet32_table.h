#pragma once
// Every export of libtalnet32.so, one row each: X(name, (parameters), (arguments)). Each returns a
// 16-bit code. The C declarations, the library's list of exported symbols, the bus component's
// run-time binding and its test double are all made from these rows, so an export is added or
// changed here alone. Plain preprocessor text: C, C++ and the linker's export list read it.
//
// Out buffers without a size argument must hold at least: name of GetRS232Config 7 bytes, version
// of GetDLLVersion 11, name of GetInterfaceType (a card's device name) and deviceName of
// GetVornConfig 25, text of GetString 256, text of GetModuleNumber 21.

// clang-format off

// The exports the bus component's message queue binds.
#define TALNET32_MESSAGE_EXPORTS(X)                                                                          \
  /* Registration and the line. */                                                                          \
  X(OpenDLL, (int32_t unused), (unused))                                                                     \
  X(CloseDLL, (int16_t id), (id))                                                                            \
  X(OpenCommunication, (const char* interfaceName), (interfaceName))                                         \
  X(CloseCommunication, (void), ())                                                                          \
  /* The current port's last error; reading it clears it. */                                               \
  X(GetError, (void), ())                                                                                    \
  /* Configuration; the network configuration bytes go in the order 0, 1, 2, 3, 4, 6, 5. */                 \
  X(ConfigureChaining, (uint8_t processChaining, uint8_t parameterChaining),                                 \
    (processChaining, parameterChaining))                                                                    \
  X(GetVornConfig,                                                                                           \
    (uint8_t* ownNode, uint8_t* secondaryNode, uint8_t* nextNode, uint8_t* lastNode, uint8_t* arbitrage,     \
     uint8_t* cardSetting6, uint8_t* cardSetting5, char* deviceName),                                        \
    (ownNode, secondaryNode, nextNode, lastNode, arbitrage, cardSetting6, cardSetting5, deviceName))         \
  X(ConfigureVorn,                                                                                           \
    (uint8_t ownNode, uint8_t secondaryNode, uint8_t nextNode, uint8_t lastNode, uint8_t arbitrage,          \
     uint8_t cardSetting6, uint8_t cardSetting5, const char* deviceName),                                    \
    (ownNode, secondaryNode, nextNode, lastNode, arbitrage, cardSetting6, cardSetting5, deviceName))         \
  X(ConfigureRS232, (const char* name, int16_t baudCode), (name, baudCode))                                  \
  /* Queuing reads and writes under the client's message id; window 0 notifies nobody. */                   \
  X(ReadChar,                                                                                                \
    (int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter, int16_t messageId),       \
    (id, window, node, process, parameter, messageId))                                                       \
  X(ReadInt,                                                                                                 \
    (int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter, int16_t messageId),       \
    (id, window, node, process, parameter, messageId))                                                       \
  X(ReadFloat,                                                                                               \
    (int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter, int16_t messageId),       \
    (id, window, node, process, parameter, messageId))                                                       \
  X(ReadLong,                                                                                                \
    (int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter, int16_t messageId),       \
    (id, window, node, process, parameter, messageId))                                                       \
  X(ReadString,                                                                                              \
    (int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter, uint8_t expectedLength,   \
     int16_t messageId),                                                                                     \
    (id, window, node, process, parameter, expectedLength, messageId))                                       \
  X(WriteChar,                                                                                               \
    (int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter, int32_t value,            \
     int16_t messageId),                                                                                     \
    (id, window, node, process, parameter, value, messageId))                                                \
  X(WriteInt,                                                                                                \
    (int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter, int32_t value,            \
     int16_t messageId),                                                                                     \
    (id, window, node, process, parameter, value, messageId))                                                \
  X(WriteFloat,                                                                                              \
    (int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter, float value,              \
     int16_t messageId),                                                                                     \
    (id, window, node, process, parameter, value, messageId))                                                \
  X(WriteLong,                                                                                               \
    (int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter, int32_t value,            \
     int16_t messageId),                                                                                     \
    (id, window, node, process, parameter, value, messageId))                                                \
  /* length 0: the text up to its NUL; else that many bytes. */                                             \
  X(WriteString,                                                                                             \
    (int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter, uint8_t length,           \
     const char* text, int16_t messageId),                                                                   \
    (id, window, node, process, parameter, length, text, messageId))                                         \
  /* Finished messages of the client: find one, read its status and value, remove it. */                    \
  X(CheckReceivedMsg,                                                                                        \
    (int16_t id, uint8_t* node, uint8_t* process, uint8_t* parameter, uint8_t* kind, uint8_t* type,          \
     int16_t* messageId),                                                                                    \
    (id, node, process, parameter, kind, type, messageId))                                                   \
  X(GetStatus,                                                                                               \
    (int16_t id, uint8_t node, uint8_t process, uint8_t parameter, uint8_t* status, int16_t* messageId),     \
    (id, node, process, parameter, status, messageId))                                                       \
  X(GetChar,                                                                                                 \
    (int16_t id, uint8_t node, uint8_t process, uint8_t parameter, uint8_t* value, int16_t* messageId),      \
    (id, node, process, parameter, value, messageId))                                                        \
  X(GetInt,                                                                                                  \
    (int16_t id, uint8_t node, uint8_t process, uint8_t parameter, int16_t* value, int16_t* messageId),      \
    (id, node, process, parameter, value, messageId))                                                        \
  X(GetFloat,                                                                                                \
    (int16_t id, uint8_t node, uint8_t process, uint8_t parameter, float* value, int16_t* messageId),        \
    (id, node, process, parameter, value, messageId))                                                        \
  X(GetLong,                                                                                                 \
    (int16_t id, uint8_t node, uint8_t process, uint8_t parameter, int32_t* value, int16_t* messageId),      \
    (id, node, process, parameter, value, messageId))                                                        \
  /* The text with its NUL, and its length byte (the length + 1 for a zero-terminated text). */             \
  X(GetString,                                                                                               \
    (int16_t id, uint8_t node, uint8_t process, uint8_t parameter, int16_t* messageId, char* text,           \
     uint8_t* length),                                                                                       \
    (id, node, process, parameter, messageId, text, length))                                                 \
  /* 1 when a message was removed, 0 when there was none. */                                                \
  X(RemoveMsg, (int16_t id, uint8_t node, uint8_t process, uint8_t parameter),                               \
    (id, node, process, parameter))

// The exports the bus component's Application binds for its list of interfaces.
#define TALNET32_PORT_EXPORTS(X)                                                                             \
  /* 1 when the current port is open, else 0. */                                                            \
  X(GetCommunication, (void), ())                                                                            \
  /* Rebuilds the list of interfaces (serial ports first, the card last); its length. */                    \
  X(GetNrPorts, (void), ())                                                                                  \
  /* Entry `index` of the list into `name` (with its busy flag): 0; the size the name needs when */         \
  /* `capacity` is smaller; -1 for an index outside the list. */                                            \
  X(GetPort, (int16_t index, int16_t capacity, uint8_t* busy, char* name), (index, capacity, busy, name))

// The exports no component of this system binds.
#define TALNET32_UNBOUND_EXPORTS(X)                                                                          \
  X(GetInterfaceType, (char* name), (name))                                                                  \
  X(GetDLLVersion, (char* version), (version))                                                               \
  X(CheckPCISA, (void), ())                                                                                  \
  X(GetRS232Config, (char* name, int16_t* baudCode), (name, baudCode))                                       \
  /* Commands to a process and their statuses. */                                                           \
  X(ClaimCommand, (int16_t id, int32_t window, uint8_t node, uint8_t process, int16_t messageId),            \
    (id, window, node, process, messageId))                                                                  \
  X(UnClaimCommand, (int16_t id, int32_t window, uint8_t node, uint8_t process, int16_t messageId),          \
    (id, window, node, process, messageId))                                                                  \
  X(StartBroadcast,                                                                                          \
    (int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t value, int16_t messageId),           \
    (id, window, node, process, value, messageId))                                                           \
  X(GetClaimStatus,                                                                                          \
    (int16_t id, uint8_t node, uint8_t process, uint8_t* status, int16_t* messageId),                        \
    (id, node, process, status, messageId))                                                                  \
  X(GetStartBroadcastStatus,                                                                                 \
    (int16_t id, uint8_t node, uint8_t process, uint8_t* status, int16_t* messageId),                        \
    (id, node, process, status, messageId))                                                                  \
  /* Real-time records: the value and its time stamp. */                                                    \
  X(GetRealTimeChar,                                                                                         \
    (int16_t id, uint8_t node, uint8_t process, uint8_t parameter, uint8_t* value, int32_t* timeStamp,       \
     int16_t* messageId),                                                                                    \
    (id, node, process, parameter, value, timeStamp, messageId))                                             \
  X(GetRealTimeInt,                                                                                          \
    (int16_t id, uint8_t node, uint8_t process, uint8_t parameter, int16_t* value, int32_t* timeStamp,       \
     int16_t* messageId),                                                                                    \
    (id, node, process, parameter, value, timeStamp, messageId))                                             \
  X(GetRealTimeFloat,                                                                                        \
    (int16_t id, uint8_t node, uint8_t process, uint8_t parameter, float* value, int32_t* timeStamp,         \
     int16_t* messageId),                                                                                    \
    (id, node, process, parameter, value, timeStamp, messageId))                                             \
  X(GetRealTimeLong,                                                                                         \
    (int16_t id, uint8_t node, uint8_t process, uint8_t parameter, int32_t* value, int32_t* timeStamp,       \
     int16_t* messageId),                                                                                    \
    (id, node, process, parameter, value, timeStamp, messageId))                                             \
  X(GetNrPendingMessages, (int16_t id), (id))                                                                \
  /* Bus survey and node search. */                                                                        \
  X(ReadSystemConfig, (int16_t nodeCount), (nodeCount))                                                      \
  X(GetProgress, (void), ())                                                                                 \
  X(FindFirstFreeNode, (uint8_t start), (start))                                                             \
  X(GetSystemLNA, (void), ())                                                                                \
  X(SetSystemLNA, (int16_t lastNode), (lastNode))                                                            \
  X(GetMaxNode, (void), ())                                                                                  \
  X(GetMaxChannel, (void), ())                                                                               \
  X(GetModuleType, (uint8_t node), (node))                                                                   \
  X(GetModuleDevType, (uint8_t node), (node))                                                                \
  /* The module number (at most 20 characters): 0, or 1 and an empty text for a node without one. */       \
  X(GetModuleNumber, (uint8_t node, char* text), (node, text))                                               \
  X(GetChannel, (uint8_t node, uint8_t process), (node, process))                                            \
  /* 1 and the node and process of a channel, or 0 (and both 0) when no module has it. */                   \
  X(GetNodeProc, (int16_t channel, int16_t* node, int16_t* process), (channel, node, process))               \
  /* The whole list of interfaces, each as its busy byte and its name with a NUL. */                        \
  X(GetAvailableInterfaces, (int16_t capacity, uint8_t* count, char* buffer), (capacity, count, buffer))

#define TALNET32_EXPORTS(X) TALNET32_MESSAGE_EXPORTS(X) TALNET32_PORT_EXPORTS(X) TALNET32_UNBOUND_EXPORTS(X)

// clang-format on
