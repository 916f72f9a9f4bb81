#include "config/owed/changed_fluidset_answers.h"

#include <algorithm>
#include <array>

#include "config/owed/changed_value_texts.h"
#include "config/owed/fluidset_names.h"

namespace KVNFluidConfigDLL {

namespace {

using automation::PromptAnswer;

// What the instrument measures with after an answer: the fluidset active before the work, whose
// activation ends the work, or the one it measured with when the program connected.
enum class MeasuresWith { kActiveBeforeTheWork, kMeasuredWithNow };

struct ChangedFluidsetAnswer {
  PromptAnswer answer;
  const char* sButton;
  MeasuresWith measuresWith;
};

constexpr std::array<ChangedFluidsetAnswer, 3> kChangedFluidsetAnswers{{
    {PromptAnswer::Yes, "Yes", MeasuresWith::kActiveBeforeTheWork},
    {PromptAnswer::No, "No", MeasuresWith::kMeasuredWithNow},
    {PromptAnswer::Cancel, "Cancel", MeasuresWith::kMeasuredWithNow},
}};

const ChangedFluidsetAnswer& AnswerOf(PromptAnswer answer) {
  const auto found = std::find_if(kChangedFluidsetAnswers.begin(), kChangedFluidsetAnswers.end(),
                                  [&](const ChangedFluidsetAnswer& known) { return known.answer == answer; });
  // Any other answer (a box closed without one) writes nothing, as Cancel.
  return found == kChangedFluidsetAnswers.end() ? kChangedFluidsetAnswers.back() : *found;
}

std::int32_t MeasuresWithAfter(const ChangedFluidsetAnswer& answer, const ChangedFluidset& changed) {
  return answer.measuresWith == MeasuresWith::kActiveBeforeTheWork ? changed.lActiveBefore
                                                                   : changed.lMeasuredWithNow;
}

// The sentence of an answer's line that names the fluidset measured with afterwards; left for the
// next connection, the activation that ends the work waits with it.
std::string MeasuresWithText(const ChangedFluidsetAnswer& answer, const ChangedFluidset& changed) {
  const std::int32_t lAfter = MeasuresWithAfter(answer, changed);
  const std::string sMeasures = lAfter == changed.lMeasuredWithNow ? "The instrument goes on measuring with "
                                                                   : "The instrument then measures with ";
  const bool bActivationWaits = answer.answer == PromptAnswer::Cancel && lAfter != changed.lActiveBefore;
  return sMeasures + FluidsetName(lAfter) +
         (bActivationWaits
              ? "; activating " + FluidsetName(changed.lActiveBefore) + " again waits for that answer too."
              : ".");
}

}  // namespace

std::int32_t MeasuresWithAfter(PromptAnswer answer, const ChangedFluidset& changed) {
  return MeasuresWithAfter(AnswerOf(answer), changed);
}

std::string ChangedFluidsetHeldText(const ChangedFluidset& changed, const std::vector<ChangedValue>& values,
                                    const std::string& sNotLeft, const std::string& sWork,
                                    const std::string& sLeft) {
  std::vector<std::string> asByOtherMeans;
  for (const ChangedValue& value : values)
    if (value.bByOtherMeans) asByOtherMeans.push_back(value.sParameters);
  // One value kept in several parameters (a curve in its X and Y) is told by them all, as several.
  const bool bOneParameter =
      asByOtherMeans.size() == 1 && asByOtherMeans.front().find(", ") == std::string::npos;
  const std::string sHold =
      "Its " + JoinedWithAnd(asByOtherMeans) + (bOneParameter ? " now holds what " : " now hold what ");
  std::string sText =
      !changed.bRecordOfEarlierVersion
          ? sHold + sNotLeft + ": it was changed since by other means."
          : sHold + "differs from what the program's record of " + sWork +
                " notes. That record was made by an earlier version of the program, which noted less of what "
                "the work can leave there: the program cannot tell whether " +
                FluidsetName(changed.lFluidNr) + " was changed since by other means.";
  if (!values.empty()) sText += "\r\nValues that differ from what the program kept:";
  // A record of an earlier version cannot tell whose a value is: its lines say nothing of it.
  for (const ChangedValue& value : values) {
    sText += "\r\n- " + value.sText;
    if (!changed.bRecordOfEarlierVersion)
      sText += value.bByOtherMeans ? " (changed since by other means)" : " (" + sLeft + ")";
  }
  return sText;
}

std::string ChangedFluidsetAnswerLines(const ChangedFluidset& changed, const std::string& sYes,
                                       const std::string& sNo) {
  const std::array<std::string, kChangedFluidsetAnswers.size()> asDoes{
      sYes, sNo, "write nothing now and ask again at the next connection"};
  std::string sLines;
  for (std::size_t i = 0; i < kChangedFluidsetAnswers.size(); ++i) {
    sLines += (sLines.empty() ? "" : "\r\n") + std::string(kChangedFluidsetAnswers[i].sButton) + ": " +
              asDoes[i] + ". " + MeasuresWithText(kChangedFluidsetAnswers[i], changed);
  }
  return sLines;
}

std::string KeptWhatItHoldsMeasuresWithText(std::int32_t lFluidNr, bool bForgotten,
                                            std::int32_t lActiveBefore, std::int32_t lMeasuresWith,
                                            const std::string& sNotActivated) {
  // Left for the next connection, the activation that ends the work waits with it.
  const std::string sActivationWaits =
      !bForgotten && lMeasuresWith != lActiveBefore
          ? "; activating " + FluidsetName(lActiveBefore) + " again waits for that answer too."
          : ".";
  if (sNotActivated.empty())
    return "\r\nThe instrument measures with " + FluidsetName(lMeasuresWith) + sActivationWaits;
  // The read left the fluidset asked about active: forgotten, the work owes the activation of the
  // one measured with before the read, where that is another.
  const bool bAnother = lMeasuresWith != lFluidNr;
  const std::string sOwed =
      !bForgotten ? sActivationWaits
      : bAnother ? "; the program activates " + FluidsetName(lMeasuresWith) + " again at the next connection."
                 : ".";
  return "\r\n" + FluidsetNameAtTheHead(lMeasuresWith) + " could not be activated again: " + sNotActivated +
         "\r\nThe instrument may measure with " +
         (bAnother ? FluidsetName(lFluidNr) + " instead" : "another fluidset") + sOwed;
}

}  // namespace KVNFluidConfigDLL
