#include "db/lookup/add_on_structure.h"

namespace KVNLookupDB {

AddOnStructure CreateStructure() {
  return AddOnStructure{{
      AddOnTable{"base_tblComp", {"CompTypeCode", "CompCode"}, true, nullptr},
      AddOnTable{"comp_tblCompRev", {"CompTypeCode", "CompCode", "CompRevCode"}, true, nullptr},
      AddOnTable{"comp_tblData",
                 {"CompTypeCode", "CompCode", "CompRevCode", "DataNameCode", "DataIndex"},
                 true,
                 nullptr},
      AddOnTable{"base_tblRelation",
                 {"CompTypeCode1", "CompCode1", "CompRevCode1", "CompTypeCode2", "CompCode2", "CompRevCode2",
                  "CompTypeCode3", "CompCode3", "CompRevCode3"},
                 false,
                 nullptr},
  }};
}

}  // namespace KVNLookupDB
