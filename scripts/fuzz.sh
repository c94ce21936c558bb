#!/usr/bin/env bash
# Builds every libFuzzer target with clang and AddressSanitizer (build-fuzz/)
# and runs each for a bounded time: scripts/fuzz.sh [SECONDS_EACH] [TARGET...]
# Findings and the corpus grown land in build-fuzz/fuzz-runs/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
seconds="${1:-60}"
shift || true
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is not installed (apt-get install clang libclang-rt-14-dev)" >&2; exit 2; }
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTINTWISE_BUILD_TESTS=OFF -DTINTWISE_BUILD_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzzers --parallel "$(nproc)"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    mapfile -t targets < <(find build-fuzz/fuzz -maxdepth 1 -type f -executable -name 'fuzz_*' -printf '%f\n' | sort)
fi
for t in "${targets[@]}"; do
    run="build-fuzz/fuzz-runs/$t"
    mkdir -p "$run/corpus"
    seeds=()
    [ -d "fuzz/corpus/$t" ] && seeds=("fuzz/corpus/$t")
    echo "== $t (${seconds}s)"
    # Qt keeps (and, parsing JSON with repeated keys, loses) memory of its own;
    # the suite's suppressions leave out what Qt's libraries allocate.
    (cd "$run" && LSAN_OPTIONS="suppressions=${root}/tests/sanitizers/lsan.supp" QT_QPA_PLATFORM=offscreen "../../fuzz/$t" -max_total_time="$seconds" -max_len=65536 \
        -rss_limit_mb=2048 -print_final_stats=1 corpus "${seeds[@]/#/../../../}" 2>&1 | grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|Done' || true)
done
