#include "db/compdb/data_kinds.h"

namespace KVNCompDB {

std::string DataKeyPrefix(const std::string& sDataKey) {
  if (sDataKey.starts_with("dt")) return "dt";
  if (!sDataKey.empty() && std::string("dlsb").find(sDataKey.front()) != std::string::npos) {
    return sDataKey.substr(0, 1);
  }
  return "";
}

std::int32_t KindOfPrefix(const std::string& sPrefix) {
  for (std::size_t i = 0; i < kDataKinds.size(); ++i) {
    if (sPrefix == kDataKinds[i].sPrefix) return static_cast<std::int32_t>(i) + 1;
  }
  return 0;
}

std::string GetDataTypeFromPrefix(const std::string& sPrefix, std::string& sDataType, std::string& sQuote) {
  sQuote.clear();
  const std::int32_t lKind = KindOfPrefix(sPrefix);
  if (lKind == 0) return "DataTypePrefix not supported";
  sDataType = kDataKinds[static_cast<std::size_t>(lKind - 1)].sName;
  sQuote = kDataKinds[static_cast<std::size_t>(lKind - 1)].sQuote;
  return "";
}

std::string GetPrefixFromDataType(const std::string& sDataType, std::string& sPrefix) {
  for (const auto& kind : kDataKinds) {
    if (sDataType == kind.sName) {
      sPrefix = kind.sPrefix;
      return "";
    }
  }
  return "DataType not supported";
}

}  // namespace KVNCompDB
