#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless; then a short run
# of every fuzz target and the suite again under ASan + UBSan. Each step prints its wall-clock
# and processor time when it ends, and the last line sums them up, so that a log shows at once
# which step grew.
set -euo pipefail
cd "$(dirname "$0")/.."

# Processor seconds (user, system) of the children this shell has waited for; `times` must
# run in this shell, not in a command substitution.
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
child_times() {
    local -a t
    times >"$times_file"
    read -r -a t < <(tail -1 "$times_file")
    cpu_user=$(awk -v t="${t[0]}" 'BEGIN { split(t, p, /m|s/); printf "%.1f", p[1] * 60 + p[2] }')
    cpu_system=$(awk -v t="${t[1]}" 'BEGIN { split(t, p, /m|s/); printf "%.1f", p[1] * 60 + p[2] }')
}
clock() {
    awk -v s="$1" 'BEGIN { printf "%d min %04.1f s", int(s / 60), s - 60 * int(s / 60) }'
}

began=$EPOCHREALTIME
child_times
first_user=$cpu_user first_system=$cpu_system
step() {
    local name=$1
    shift
    local start=$EPOCHREALTIME user=$cpu_user system=$cpu_system rc=0
    "$@" || rc=$?
    child_times
    local wall
    wall=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
    echo "time: $name: $(clock "$wall") wall, $(clock "$(awk -v a="$user" -v b="$cpu_user" \
        'BEGIN { print b - a }')") user, $(clock "$(awk -v a="$system" -v b="$cpu_system" \
        'BEGIN { print b - a }')") system"
    if [ "$rc" -ne 0 ]; then
        echo "time: $name failed (exit $rc)"
        exit "$rc"
    fi
}

step "install" bash scripts/install-deps.sh test
step "build release (tests, benchmarks)" bash scripts/build.sh ci
export QT_QPA_PLATFORM=offscreen
step "suite" ctest --preset ci -j2
step "fuzzing (build, 20 s a target)" bash scripts/fuzz.sh 20
step "build asan" bash scripts/build.sh asan
step "suite asan" ctest --preset asan

total=$(awk -v a="$began" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
echo "time: all steps: $(clock "$total") wall, $(clock "$(awk -v a="$first_user" \
    -v b="$cpu_user" 'BEGIN { print b - a }')") user, $(clock "$(awk -v a="$first_system" \
    -v b="$cpu_system" 'BEGIN { print b - a }')") system"
