#pragma once
// The items the catalogue reads of its model-database components and of its records; an item the
// component does not hold fails with error 91 naming it.

#include "automation/variant.h"

namespace KVNCompDB {
class Component;
}
namespace catalogues {
class Component;
}

namespace KVNValveAssy {

automation::Variant ItemValue(const KVNCompDB::Component& oComp, const char* sDataKey);
automation::Variant ItemValue(const catalogues::Component& oRecord, const char* sDataKey);

}  // namespace KVNValveAssy
