#pragma once
// A combination's record for the private models that counts the reads of every key and can answer
// one key from a script, one value a read (the last value staying), so a test sees how often a
// model evaluates a formula and can make a search meet values no fixed record gives. The scripted
// items are kept on the combination's formula-type record under keys of their own, as only the
// look-up database makes items.

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/conversions.h"
#include "sensor/sensor2/sensor_record.h"

namespace KVNSensor2::testing {

class RecordDouble : public SensorRecord {
 public:
  explicit RecordDouble(std::shared_ptr<const SensorRecord> record) : record_(std::move(record)) {}

  void Script(const std::string& sKey, const std::vector<double>& adValues) {
    const automation::Variant element = record_->oData("aoFormulaType")->vntValue(0);
    const auto scratch = element.If<automation::ObjectRef>()->As<KVNLookupDB::Component>();
    sScriptedKey_ = sKey;
    script_.clear();
    // Keys no other script has used: the look-up record keeps an item it has once.
    static int lScripts = 0;
    const std::string sPrefix = "dScript" + std::to_string(++lScripts) + "_";
    for (std::size_t i = 0; i < adValues.size(); ++i) {
      const std::string sItemKey = sPrefix + std::to_string(i);
      scratch->AddData(sItemKey, automation::Variant(adValues[i]));
      script_.push_back(scratch->oData(sItemKey));
    }
  }

  std::shared_ptr<KVNLookupDB::ComponentData> oData(const automation::Variant& vntDataKey) const override {
    const std::string sKey = automation::CStr(vntDataKey);
    const int lRead = reads_[sKey]++;
    if (sKey == sScriptedKey_ && !script_.empty()) {
      return script_[std::min(static_cast<std::size_t>(lRead), script_.size() - 1)];
    }
    return record_->oData(vntDataKey);
  }

  int Reads(const std::string& sKey) const {
    const auto found = reads_.find(sKey);
    return found == reads_.end() ? 0 : found->second;
  }

 private:
  std::shared_ptr<const SensorRecord> record_;
  std::string sScriptedKey_;
  std::vector<std::shared_ptr<KVNLookupDB::ComponentData>> script_;
  mutable std::map<std::string, int> reads_;
};

}  // namespace KVNSensor2::testing
