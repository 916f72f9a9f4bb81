#pragma once
// What the program's version information says beside its version row: the company and the legal
// texts the About box and the settings' folders name.

namespace Mervane {

inline constexpr const char* kCompanyName = "Kravenor";
inline constexpr const char* kCompanyFullName = "Kravenor Flow Instruments B.V.";
inline constexpr const char* kLegalCopyright =
    "Copyright (C) Kravenor Flow Instruments B.V. All rights reserved.";
// The program's row in the table of deliverables and versions, and its product name.
inline constexpr const char* kProductName = "Mervane";

}  // namespace Mervane
