#include "app/core/about_notice.h"

namespace Mervane {

std::string AboutLegalNotice(std::string_view sLegalCopyright, std::string_view sCompanyFullName) {
  if (!sLegalCopyright.empty()) return std::string(sLegalCopyright);
  return "This program is licensed to you by " + std::string(sCompanyFullName) +
         ". Use and copying are subject to that licence.";
}

}  // namespace Mervane
