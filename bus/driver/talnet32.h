#pragma once
// The exports of libtalnet32.so: the TALNET and RS232 bus driver as plain C functions, declared
// from the rows of talnet32_table.h. Codes are 16-bit: 0 success, else a driver code or the status
// a node sent. Text arguments are zero-terminated 8-bit strings.

#include <stdint.h>  // NOLINT(modernize-deprecated-headers): C programs include this header too

#include "bus/driver/talnet32_table.h"

#ifdef __cplusplus
extern "C" {
#endif

// The window message the driver posts to a client's window when a finished message the client
// stamped is stored: wParam the node, lParam process × 256 + parameter.
enum { TALNET32_ANSWER_STORED = 0x700 };

#define TALNET32_DECLARE(name, parameters, arguments) \
  __attribute__((visibility("default"))) int16_t name parameters;
TALNET32_EXPORTS(TALNET32_DECLARE)
#undef TALNET32_DECLARE

#ifdef __cplusplus
}
#endif
