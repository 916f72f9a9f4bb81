#pragma once
// The driver's result and status codes: what an export returns and what a finished message
// carries. Any other non-zero status is the status byte the node itself sent.

namespace talnet32 {

enum Code : int {
  kSuccess = 0,
  kWrongRealTimeKind = 5,
  kNodeBusy = 7,          // status-only answer with code 8
  kNoAnswer = 12,         // no answer after the time-outs, or status-only answer with code 5
  kCardNotOpened = 14,    // card did not open or did not finish its host configuration
  kSerialNotOpened = 15,  // serial line did not open or did not finish its host configuration
  kNoMemory = 16,         // no memory, or a string too long to store
  kLineStateUnreadable = 21,
  kNotOpen = 22,  // communication, port or device not open; no free node address
  kSettingRefused = 23,
  kNodeRefused = 25,   // status-only answer with code 9
  kNodeOccupied = 28,  // status-only answer with code 3, or the card stayed busy
  kStoreFull = 29,     // outgoing store full, or no room left in a telegram
  kNoSuchMessage = 30,
  kCloseFailed = 31,
  kHostOperationRunning = 32,
  kWriteFailed = 33,
  kProtocolError = 34,  // no complete answer, malformed frame, answer that does not fit
  kRealTimeUnavailable = 35,
};

}  // namespace talnet32
