#!/usr/bin/env bash
# Fuzzes every target of a fuzz build for a bounded time, two at a time.
#   fuzz/run.sh BUILD_DIR SECONDS_PER_TARGET [TARGET...]
# Each target starts from its committed seeds and regression inputs and
# writes what it learns to a scratch corpus, so the tree stays as it is.
# An input that breaks a property, crashes, leaks, hangs or runs out of
# memory is copied to fuzz/regressions/<target>/, where the replay tests
# find it once it is committed; the run then fails.
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:?build directory}
seconds=${2:?seconds per target}
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(list_format pattern_match short_name collated_text_key fixed_text
             display_picture record_description decode_image queue_sort)
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

fuzz_one() {
    local target=$1
    local work="$scratch/$target"
    mkdir -p "$work/corpus" "$work/findings"
    local inputs=("fuzz/corpus/$target")
    [ -d "fuzz/regressions/$target" ] && inputs+=("fuzz/regressions/$target")
    if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$work/findings/" "$work/corpus" "${inputs[@]}" \
        >"$work/log" 2>&1; then
        echo "fuzz_$target: no finding in ${seconds}s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$') runs)"
        return 0
    fi
    echo "fuzz_$target: FAILED"
    tail -n 60 "$work/log"
    for finding in "$work/findings"/*; do
        [ -e "$finding" ] || continue
        mkdir -p "fuzz/regressions/$target"
        cp "$finding" "fuzz/regressions/$target/"
        echo "kept as fuzz/regressions/$target/$(basename "$finding"): fix the fault, commit the file"
    done
    return 1
}

for target in "${targets[@]}"; do
    if [ ! -x "$build/fuzz/fuzz_$target" ]; then
        echo "no fuzz target $build/fuzz/fuzz_$target: build with DIRDOCK_FUZZ=ON" >&2
        exit 2
    fi
done

failed=0
running=0
for target in "${targets[@]}"; do
    fuzz_one "$target" &
    running=$((running + 1))
    if [ "$running" -ge 2 ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit "$failed"
