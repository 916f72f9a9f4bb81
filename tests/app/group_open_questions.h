#pragma once
// What the program asks about a protected group that "InitReset" holds open, as the tests look for
// it in its boxes.

namespace Mervane::testing {

// The question at connect about a group held open by another program's value.
constexpr const char* kGroupQuestionAtConnect = "answers \"InitReset\" 73, and still does after a wait";

}  // namespace Mervane::testing
