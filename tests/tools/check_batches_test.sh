#!/usr/bin/env bash
# tools/check-batches over small build folders of one batch each: a name two files of a batch keep
# to themselves is found however the anonymous namespace around it is opened, and only the batch
# sources the build compiles are read, not the objects and dependency files beside them.
# Usage: check_batches_test.sh <tools/check-batches>
set -uo pipefail
check=${1:?usage: check_batches_test.sh <tools/check-batches>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Two sources that each keep a function Shared to themselves, and one that keeps nothing.
write_sources() {
  local opening=$1 folder=$2 source
  for source in first second; do
    printf '%s\nint Shared(int value) { return value; }\n}  // namespace\n' "$opening" >"$folder/$source.cpp"
  done
  printf 'int Kept(int value) { return value; }\n' >"$folder/plain.cpp"
}

# A build folder with one file of the batch kind named `batch`, including the sources named.
make_build() {
  local folder=$1 batch=$2
  shift 2
  mkdir -p "$folder/build/lib/CMakeFiles/lib.dir/Unity"
  for source in "$@"; do printf '#include "%s"\n' "$folder/$source"; done \
    >"$folder/build/lib/CMakeFiles/lib.dir/Unity/$batch"
}

failures=0
# name | opening line of the anonymous namespace | batch file | sources | whether the check fails
cases=(
  "a plain opening|namespace {|unity_0_cxx.cxx|first.cpp second.cpp|fails"
  "an opening with a comment|namespace {  // helpers|unity_0_cxx.cxx|first.cpp second.cpp|fails"
  "a C batch|namespace {|unity_0_c.c|first.cpp second.cpp|fails"
  "no name kept twice|namespace {|unity_0_cxx.cxx|first.cpp plain.cpp|passes"
  "an object file|namespace {|unity_0_cxx.cxx.o|first.cpp second.cpp|passes"
  "a dependency file|namespace {|unity_0_cxx.cxx.o.d|first.cpp second.cpp|passes"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name opening batch sources expected <<<"$entry"
  folder="$work/${name// /-}"
  mkdir -p "$folder"
  write_sources "$opening" "$folder"
  # shellcheck disable=SC2086
  make_build "$folder" "$batch" $sources
  if "$check" "$folder/build" 2>"$folder/said"; then got=passes; else got=fails; fi
  if [ "$got" != "$expected" ]; then
    echo "FAILED: $name: the check $got, expected it $expected; it said:" >&2
    cat "$folder/said" >&2
    failures=$((failures + 1))
  elif [ "$got" = fails ] && ! grep -q '::Shared in ' "$folder/said"; then
    echo "FAILED: $name: the check does not name Shared; it said:" >&2
    cat "$folder/said" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "check-batches: ${#cases[@]} cases passed"
exit "$((failures > 0))"
