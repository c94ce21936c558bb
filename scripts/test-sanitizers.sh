#!/usr/bin/env bash
# Builds the program and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/) and runs the whole suite under
# them. Leaks inside Qt and the libraries it loads are suppressed by
# tests/sanitizers/lsan.supp; any other leak, memory error or undefined
# behaviour fails its test. scripts/test-sanitizers.sh [CTEST ARGUMENTS...]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
bash scripts/install-deps.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTWISE_BUILD_TESTS=ON \
    -DTINTWISE_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel "$(nproc)"
export ASAN_OPTIONS="suppressions=${root}/tests/sanitizers/asan.supp:detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=${root}/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=${root}/tests/sanitizers/ubsan.supp"
# The tests under Xvfb do without OpenGL: the GL drivers Qt's xcb platform
# loads keep memory that LeakSanitizer cannot name once they are unloaded.
export QT_XCB_GL_INTEGRATION=none
cd build-asan
# The time-outs of a sanitized build are three times the usual (tests/CMakeLists.txt).
ctest --output-on-failure --parallel "$(nproc)" "$@"
