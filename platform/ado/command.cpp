#include "platform/ado/command.h"

namespace ado {

std::shared_ptr<Parameter> Command::CreateParameter(std::string sName, std::int32_t lType,
                                                    std::int32_t lDirection, std::int32_t lSize,
                                                    automation::Variant value) {
  return std::make_shared<Parameter>(std::move(sName), lType, lDirection, lSize, std::move(value));
}

}  // namespace ado
