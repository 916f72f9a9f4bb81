#pragma once
// What the typed instrument classes ask of their conversation besides its node address: reads and
// writes of instrument parameters by number. Only conversations that also implement this interface
// answer these members; on any other, the typed classes fail as on a member the object does not
// have.

#include <cstdint>
#include <string>

namespace KVNBusInstruments {

class IParameterConversation {
 public:
  virtual ~IParameterConversation() = default;

  // Each returns an error text, empty on success.
  virtual std::string RequestParameter(std::int16_t iParameter, std::string& sValue) = 0;
  virtual std::string RequestParameter(std::int16_t iParameter, double& dValue) = 0;
  virtual std::string PokeParameter(std::int16_t iParameter, double dValue) = 0;
};

}  // namespace KVNBusInstruments
