#pragma once
// What a conversation with one instrument node answers, whichever bus driver component made it:
// its node address and the reads and writes of instrument parameters by name or by number.
// Every text returned is an error text, empty on success. Callers hold conversations through this
// interface, so a driver component of another kind, or a test's double, can stand in.

#include <cstdint>
#include <string>
#include <vector>

#include "automation/variant.h"

namespace KVNBusComTalnetDLL {

class IConversation {
 public:
  virtual ~IConversation() = default;

  virtual std::int32_t lAddress() const = 0;
  virtual automation::Variant ReadDataDirect(const std::string& sParameter, std::string& sError) = 0;
  virtual std::vector<automation::Variant> ReadDataDirectMultiple(
      const std::vector<std::string>& asParameters, std::string& sError) = 0;
  virtual std::string WriteDataDirect(const std::string& sParameter, const automation::Variant& vntValue) = 0;
  virtual automation::Variant ReadParameterDirect(std::int32_t lParameter, std::string& sError) = 0;
  virtual std::string WriteParameterDirect(std::int32_t lParameter, const automation::Variant& vntValue) = 0;
  virtual bool IsParameterAvailable(std::int32_t lParameter) = 0;
};

}  // namespace KVNBusComTalnetDLL
