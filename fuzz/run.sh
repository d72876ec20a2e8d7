#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, in build-fuzz/) and runs each for SECONDS, all at once
# (one core each). New inputs go to build-fuzz/corpus/<target>/, seeded from fuzz/corpus/;
# a crash is kept in build-fuzz/crashes/<target>/ and the script exits non-zero.
#   fuzz/run.sh SECONDS [TARGET...]     targets: config playervo template script
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: fuzz/run.sh SECONDS [TARGET...]}"
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(config playervo template script)

if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMB_FUZZ=ON \
    -DMB_BUILD_TESTS=OFF -DMB_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build-fuzz -j4 --target "${targets[@]/#/fuzz_}" >/dev/null

pids=()
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/crashes/$t"
  build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=131072 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$t/" \
    "build-fuzz/corpus/$t" "fuzz/corpus/$t" >"build-fuzz/fuzz_$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    echo "fuzz $t: ran ${seconds}s, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/fuzz_$t.log" | grep -o '[0-9]*$') runs, no crash"
  else
    echo "fuzz $t: FAILED, see build-fuzz/fuzz_$t.log and build-fuzz/crashes/$t/" >&2
    status=1
  fi
done
exit $status
