#pragma once
// The environment variables of every folder the libraries may write to: the system's own folder
// variables and the XDG bases (the runtime folder among them, where Qt and fontconfig write). Test
// programs point them all into a temporary folder.

#include <array>

namespace mervane_test {

inline constexpr std::array kFolderVariables{
    "MERVANE_PERSONAL_DIR",
    "MERVANE_USER_APPDATA_DIR",
    "MERVANE_LOCAL_APPDATA_DIR",
    "MERVANE_COMMON_APPDATA_DIR",
    "MERVANE_PROGRAM_FILES_DIR",
    "XDG_CONFIG_HOME",
    "XDG_DATA_HOME",
    "XDG_CACHE_HOME",
    "XDG_STATE_HOME",
    "XDG_DOCUMENTS_DIR",
    "XDG_RUNTIME_DIR",
};

}  // namespace mervane_test
