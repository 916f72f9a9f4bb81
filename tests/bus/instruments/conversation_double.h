#pragma once
// Conversations that answer from tables instead of a bus: one with the reads and writes of every
// conversation, and one that also answers the reads and writes by number of the typed instrument
// classes. Each records what it was asked.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "automation/text.h"
#include "automation/variant.h"
#include "bus/instruments/i_parameter_conversation.h"
#include "bus/messaging/i_conversation.h"
#include "tests/bus/messaging/unwatched_conversation.h"

namespace bus_test {

// A value and the error text it comes with.
struct Answer {
  automation::Variant value;
  std::string sError;
};

class ConversationDouble : public UnwatchedConversation {
 public:
  explicit ConversationDouble(std::int32_t address) : address_(address) {}

  // The answer to ReadDataDirect of a name (matched without case); unknown names fail.
  void Answers(const std::string& sParameter, Answer answer) { byName_[sParameter] = std::move(answer); }
  const std::vector<std::string>& NamesRead() const { return namesRead_; }

  std::int32_t lAddress() const override { return address_; }
  automation::Variant ReadDataDirect(const std::string& sParameter, std::string& sError) override {
    namesRead_.push_back(sParameter);
    const auto found = byName_.find(sParameter);
    if (found == byName_.end()) {
      sError = "no answer for " + sParameter;
      return {};
    }
    sError = found->second.sError;
    return found->second.value;
  }
  std::vector<automation::Variant> ReadDataDirectMultiple(const std::vector<std::string>& asParameters,
                                                          std::string& sError) override {
    std::vector<automation::Variant> values;
    for (const auto& name : asParameters) values.push_back(ReadDataDirect(name, sError));
    return values;
  }
  std::string WriteDataDirect(const std::string& sParameter,
                              const automation::Variant& /*vntValue*/) override {
    return "not written: " + sParameter;
  }
  automation::Variant ReadParameterDirect(std::int32_t lParameter, std::string& sError) override {
    sError = "not read: " + std::to_string(lParameter);
    return {};
  }
  std::string WriteParameterDirect(std::int32_t lParameter,
                                   const automation::Variant& /*vntValue*/) override {
    return "not written: " + std::to_string(lParameter);
  }
  bool IsParameterAvailable(std::int32_t /*lParameter*/) override { return false; }

 private:
  std::int32_t address_;
  std::map<std::string, Answer, automation::LessNoCase> byName_;
  std::vector<std::string> namesRead_;
};

class ParameterConversationDouble : public ConversationDouble,
                                    public KVNBusInstruments::IParameterConversation {
 public:
  using ConversationDouble::ConversationDouble;

  // What RequestParameter of a number fills in and returns.
  void Requests(std::int16_t iParameter, Answer answer) { byNumber_[iParameter] = std::move(answer); }
  const std::vector<std::pair<std::int16_t, double>>& Pokes() const { return pokes_; }

  std::string RequestParameter(std::int16_t iParameter, std::string& sValue) override {
    const Answer& answer = byNumber_.at(iParameter);
    if (const auto* text = answer.value.If<std::string>()) sValue = *text;
    return answer.sError;
  }
  std::string RequestParameter(std::int16_t iParameter, double& dValue) override {
    const Answer& answer = byNumber_.at(iParameter);
    if (const auto* number = answer.value.If<double>()) dValue = *number;
    return answer.sError;
  }
  std::string PokeParameter(std::int16_t iParameter, double dValue) override {
    pokes_.emplace_back(iParameter, dValue);
    return {};
  }

 private:
  std::map<std::int16_t, Answer> byNumber_;
  std::vector<std::pair<std::int16_t, double>> pokes_;
};

}  // namespace bus_test
