#pragma once
// One traced procedure of a database object that runs queries: the body gets the recordset and
// the procedure's text; the recordset is closed when the procedure ends, whatever way it ends,
// and a run-time failure in the body becomes the procedure's text.

#include <memory>
#include <string>

#include "db/compdb/field_reading.h"
#include "framework/text_procedure.h"
#include "platform/ado/recordset.h"

namespace KVNCompDB {

template <typename Body>
std::string QueryProcedure(KVNDebugDLL::Application* oDebug, const char* sModule, const char* sProcedure,
                           Body&& body) {
  const framework::TextProcedure procedure(oDebug, sModule, sProcedure);
  std::shared_ptr<ado::Recordset> rs;
  const ClosedAtTheEnd closed(rs);
  std::string sText;
  framework::Step(
      sText, [&] { body(rs, sText); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace KVNCompDB
