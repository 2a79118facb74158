#!/usr/bin/env bash
# A long run of the real program on the headless desktop against a local Icecast server:
# `tunings` short presses alternating between presets 1 and 2 (two mounts), then a title
# change every 3.5 s until `popups` popups have been counted, sampling the program's RSS
# every 10 s all along (and for at least `minutes` minutes). Prints the RSS series' start,
# peak and end, the growth after the first 100 tunings (once the engine and the menus
# have warmed up), the thread count, and how many popups were seen. Not a test.
#
# At the end the program is told to quit and must end with status 0; a sanitizer build
# reports its leaks then (the summary is printed here).
#
#   bench/bench_soak.sh [build folder, default build/release] [tunings 1000] [popups 200] [minutes 10]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
tunings=${2:-1000}
want_popups=${3:-200}
minutes=${4:-10}
program=$build/app/morvena-webradio

if [[ -z ${MORVENA_BENCH_INNER:-} ]]; then
    export MORVENA_BENCH_INNER=1
    exec dbus-run-session -- bash "$0" "$@"
fi
# shellcheck source=../tests/e2e/radio.sh
source "$root/tests/e2e/radio.sh"
radio_desktop
icecast_start "$build/fixtures/tone.mp3" || fail "no Icecast"
second=${ICECAST_URL%.mp3}2.mp3
ffmpeg -nostdin -loglevel error -re -stream_loop -1 -i "$build/fixtures/tone.mp3" -c copy \
    -content_type audio/mpeg -f mp3 \
    "icecast://source:$ICECAST_PASSWORD@127.0.0.1:$ICECAST_PORT/live2.mp3" >/dev/null 2>&1 &
PIDS+=($!)

radio_prepare "$program"
if [[ -f $root/tests/lsan.supp ]]; then
    export ASAN_OPTIONS=detect_leaks=1
    export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
fi
mkdir -p "$(dirname "$RADIO_SETTINGS")"
printf '[2.71]\nLydstraumURL=%s\nTittel2=Soak\nVisInfo=1\nKnapp1_Navn=One\nKnapp1_URL=%s\nKnapp2_Navn=Two\nKnapp2_URL=%s\n' \
    "$ICECAST_URL" "$ICECAST_URL" "$second" >"$RADIO_SETTINGS"
radio_start
rss() { awk '/VmRSS/ {print int($2 / 1024)}' "/proc/$RADIO_PID/status"; }
threads() { awk '/^Threads/ {print $2}' "/proc/$RADIO_PID/status"; }
samples=("$(rss)")
started=$SECONDS
last_sample=$SECONDS
sample() {
    if ((SECONDS - last_sample >= 10)); then
        samples+=("$(rss)")
        last_sample=$SECONDS
    fi
}

# Presets 1 and 2: the bottom row's first two buttons, (195, 129) and (233, 129), 33x22.
warm=
for ((i = 0; i < tunings; i++)); do
    click_panel $((i % 2 ? 233 : 195)) 129 33 22
    sleep 0.15
    sample
    ((i == 100)) && warm=$(rss)
done
echo "tunings: $tunings in $((SECONDS - started)) s, last saved $(setting LydstraumURL)"

# The titles go to the mount the last tuning left playing.
[[ $(setting LydstraumURL) == "$second" ]] && ICECAST_MOUNT=/live2.mp3
seen=0
known=
for ((i = 0; seen < want_popups && i < want_popups * 3; i++)); do
    icecast_title "Soak Artist - Song $i" || true
    sleep 3.5
    for id in $(popups); do
        grep -qx "$id" <<<"$known" || { seen=$((seen + 1)); known+="$id"$'\n'; }
    done
    sample
done
while ((SECONDS - started < minutes * 60)); do
    sleep 10
    sample
done
stop_pid "${PIDS[-1]}"
echo "popups counted: $seen"
printf 'RSS MiB every 10 s over %d s: start %s, peak %s, end %s\n' "$((SECONDS - started))" \
    "${samples[0]}" "$(printf '%s\n' "${samples[@]}" | sort -n | tail -1)" "${samples[-1]}"
printf 'RSS after 100 tunings %s MiB, at the end %s MiB: growth %s MiB; %s threads\n' \
    "${warm:-?}" "$(rss)" "$(($(rss) - ${warm:-0}))" "$(threads)"
printf '%s ' "${samples[@]}"
echo
radio_quit
grep -E 'SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer' "$work/program.log" ||
    echo "ended with status 0, no sanitizer report"
