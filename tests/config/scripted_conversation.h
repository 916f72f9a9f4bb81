#pragma once
// A conversation that answers from a script instead of a bus, for what a live simulator cannot
// play (a driver error of the host's own port) and for long runs of reads on a manual clock. Reads
// of a parameter (by name, matched without case, or by number) give its scripted replies in turn,
// the last one again and again; a write is taken and becomes the answer to the next reads. Every
// transfer is recorded as the simulator tests record them: "read SerialNr", "write InitReset 0",
// "read 61".

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "automation/conversions.h"
#include "automation/text.h"
#include "bus/messaging/i_conversation.h"
#include "tests/bus/messaging/unwatched_conversation.h"

namespace KVNFluidConfigDLL::testing {

struct Reply {
  automation::Variant value;
  std::string sError;
};

class ScriptedConversation : public bus_test::UnwatchedConversation {
 public:
  void Script(const std::string& sParameter, std::vector<Reply> replies) {
    replies_[sParameter] = std::deque<Reply>(replies.begin(), replies.end());
  }
  void Script(std::int32_t lParameter, std::vector<Reply> replies) {
    Script(std::to_string(lParameter), std::move(replies));
  }
  const std::vector<std::string>& Transfers() const { return transfers_; }
  void ClearTransfers() { transfers_.clear(); }

  std::int32_t lAddress() const override { return 3; }
  automation::Variant ReadDataDirect(const std::string& sParameter, std::string& sError) override {
    transfers_.push_back("read " + sParameter);
    auto found = replies_.find(sParameter);
    if (found == replies_.end() || found->second.empty()) {
      sError = "Timeout receiving the answer to the message.";
      return {};
    }
    Reply reply = found->second.front();
    if (found->second.size() > 1) found->second.pop_front();
    sError = reply.sError;
    return reply.value;
  }
  std::vector<automation::Variant> ReadDataDirectMultiple(const std::vector<std::string>& asParameters,
                                                          std::string& sError) override {
    std::vector<automation::Variant> values;
    for (const auto& sParameter : asParameters) values.push_back(ReadDataDirect(sParameter, sError));
    return values;
  }
  std::string WriteDataDirect(const std::string& sParameter, const automation::Variant& vntValue) override {
    transfers_.push_back("write " + sParameter + " " + automation::CStr(vntValue));
    replies_[sParameter] = {Reply{vntValue, ""}};
    return {};
  }
  automation::Variant ReadParameterDirect(std::int32_t lParameter, std::string& sError) override {
    return ReadDataDirect(std::to_string(lParameter), sError);
  }
  std::string WriteParameterDirect(std::int32_t lParameter, const automation::Variant& vntValue) override {
    return WriteDataDirect(std::to_string(lParameter), vntValue);
  }
  bool IsParameterAvailable(std::int32_t lParameter) override {
    return replies_.contains(std::to_string(lParameter));
  }

 private:
  std::map<std::string, std::deque<Reply>, automation::LessNoCase> replies_;
  std::vector<std::string> transfers_;
};

}  // namespace KVNFluidConfigDLL::testing
