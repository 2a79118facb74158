# Helpers for the scripts that run the real program; source it first. It makes $work (a
# temporary folder, kept with KEEP_WORK=1) and stops at exit whatever it started.
#   need TOOL...              exits 77 (skipped) when a tool is missing
#   in_dbus_session "$0" "$@" runs the script again inside its own D-Bus session
#   fail MESSAGE / pass MESSAGE; spawn CMD... (in the background, stopped at exit)
#   radio_prepare <program>   a portable copy in $work/program, fresh config, data, runtime
#   radio_start / radio_quit  starts the copy (on a desktop: waits for its panel) / SIGTERM
#   setting KEY, setting_is KEY VALUE   read settings.ini
#   radio_desktop             the headless desktop of ../integration/desktop.sh
#   icecast_start <mp3>       Icecast on a free port, ffmpeg as its source; sets ICECAST_URL
#   icecast_title "<Artist - Title>"; main_menu; click_panel X Y W H; shot NAME
# shellcheck source=../integration/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../integration/desktop.sh"

work=$(mktemp -d)
artifacts=${artifacts:-$work}
PIDS=()
RADIO_PID=
ON_DESKTOP=

need() {
    local tool
    for tool; do command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }; done
}
in_dbus_session() {
    [[ -n ${MORVENA_E2E_INNER:-} ]] && return 0
    need dbus-run-session
    export MORVENA_E2E_INNER=1
    rm -rf "$work"
    exec dbus-run-session -- bash "$@"
}
fail() {
    echo "FAIL: $*" >&2
    [[ -n $ON_DESKTOP ]] && import -window root "$artifacts/e2e-failure.png" 2>/dev/null
    local log
    for log in "$work"/*.log "${RADIO_SETTINGS:-}"; do
        [[ -f $log ]] && { echo "--- $log" >&2; tail -n 30 "$log" >&2; }
    done
    exit 1
}
pass() { echo "ok: $*"; }
# Stops a process and waits for its end, also one not started here (a restarted player).
stop_pid() {
    [[ -n $1 ]] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    wait_for 10 sh -c "! kill -0 $1" || true
}
spawn() {
    "$@" &
    PIDS+=($!)
}
radio_cleanup() {
    local i
    stop_pid "$RADIO_PID"
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do stop_pid "${PIDS[i]}"; done
    desktop_stop
    [[ -n ${KEEP_WORK:-} ]] || rm -rf "$work"
}
trap radio_cleanup EXIT
radio_desktop() {
    need "${DESKTOP_TOOLS[@]}" import "$@"
    desktop_start || fail "no headless desktop"
    trap radio_cleanup EXIT # desktop_start set its own
    ON_DESKTOP=1
}
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

radio_prepare() {
    mkdir -p "$work/program" "$work/config/Morvena Webradio" "$work/data"
    mkdir -p -m 0700 "$work/runtime"
    cp "$1" "$work/program/morvena-webradio"
    export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data MORVENA_MPV_OPTIONS=ao=null
    [[ -n $ON_DESKTOP ]] && export QT_QPA_PLATFORM=xcb || export QT_QPA_PLATFORM=offscreen
    [[ -n $ON_DESKTOP ]] || export XDG_RUNTIME_DIR=$work/runtime
    unset WAYLAND_DISPLAY
    RADIO_SETTINGS="$XDG_CONFIG_HOME/Morvena Webradio/settings.ini"
}
radio_start() {
    "$work/program/morvena-webradio" >>"$work/program.log" 2>&1 &
    RADIO_PID=$!
    [[ -n $ON_DESKTOP ]] || return 0
    wait_for 20 panel_window || fail "the panel did not appear"
    RADIO_MAIN=$(panel_window)
    wait_for 10 panel_painted || fail "the panel was not painted"
}
# SIGTERM ends the program the way the session manager would: it saves and exits.
radio_quit() {
    kill -TERM "$RADIO_PID"
    local status=0
    wait_for 15 sh -c "! kill -0 $RADIO_PID" || fail "the program ignored SIGTERM"
    wait "$RADIO_PID" || status=$?
    RADIO_PID=
    ((status == 0)) || fail "the program ended with status $status"
}
setting() { [[ -f $RADIO_SETTINGS ]] && sed -n "s/^$1=//p" "$RADIO_SETTINGS" | tail -n 1; }
setting_is() { [[ $(setting "$1") == "$2" ]]; }

ICECAST_PASSWORD=morvena-e2e
ICECAST_MOUNT=/live.mp3
icecast_up() { curl -sf -o /dev/null --max-time 2 "http://127.0.0.1:$ICECAST_PORT/status-json.xsl"; }
# The admin interface takes titles only once the source is connected.
icecast_title() {
    curl -sf -o /dev/null --max-time 3 -u "admin:$ICECAST_PASSWORD" -G \
        --data-urlencode "mount=$ICECAST_MOUNT" --data-urlencode "mode=updinfo" \
        --data-urlencode "song=$1" "http://127.0.0.1:$ICECAST_PORT/admin/metadata"
}
icecast_start() {
    local owner=
    ICECAST_PORT=$(free_port)
    mkdir -p "$work/icecast/log"
    if [[ $(id -u) -eq 0 ]]; then
        # Icecast refuses to run as root; it drops to the Debian package's user and then
        # writes its logs as that user.
        owner='<changeowner><user>icecast2</user><group>icecast</group></changeowner>'
        chmod 0755 "$work" "$work/icecast"
        chown icecast2:icecast "$work/icecast/log"
    fi
    cat >"$work/icecast/icecast.xml" <<XML
<icecast>
  <limits><clients>20</clients><sources>2</sources><source-timeout>10</source-timeout>
    <burst-on-connect>1</burst-on-connect><burst-size>65535</burst-size></limits>
  <authentication><source-password>$ICECAST_PASSWORD</source-password>
    <admin-user>admin</admin-user><admin-password>$ICECAST_PASSWORD</admin-password></authentication>
  <hostname>127.0.0.1</hostname>
  <listen-socket><port>$ICECAST_PORT</port><bind-address>127.0.0.1</bind-address></listen-socket>
  <paths><basedir>/usr/share/icecast2</basedir><logdir>$work/icecast/log</logdir>
    <webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot></paths>
  <logging><accesslog>access.log</accesslog><errorlog>error.log</errorlog><loglevel>2</loglevel></logging>
  <security><chroot>0</chroot>$owner</security>
</icecast>
XML
    spawn icecast2 -c "$work/icecast/icecast.xml" >"$work/icecast.log" 2>&1
    wait_for 10 icecast_up || return 1
    spawn ffmpeg -nostdin -loglevel error -re -stream_loop -1 -i "$1" -c copy \
        -content_type audio/mpeg -f mp3 \
        "icecast://source:$ICECAST_PASSWORD@127.0.0.1:$ICECAST_PORT$ICECAST_MOUNT" \
        >"$work/ffmpeg.log" 2>&1
    wait_for 10 icecast_title "Morvena - Warming Up" || return 1
    ICECAST_URL="http://127.0.0.1:$ICECAST_PORT$ICECAST_MOUNT"
}

# Our shown windows of size W x H (0: any) at least MINH tall, as "<id> <x> <y> <w> <h>".
our_windows() {
    local id
    for id in $(xdotool search --onlyvisible --classname morvena-webradio 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
        ((HEIGHT >= ${3:-0})) || continue
        (($1 == 0 || (WIDTH == $1 && HEIGHT == $2))) && echo "$id $X $Y $WIDTH $HEIGHT"
    done
    return 0
}
# The 315x184 panel; the program's other windows are popups, menus and the tray icon.
panel_window() { our_windows 315 184 | head -n 1 | grep -o '^[0-9]*'; }
panel_painted() { (($(import -window "$RADIO_MAIN" -format '%k' info: 2>/dev/null || echo 0) > 1)); }
# True while the program holds a connection to the Icecast server.
listening() {
    ss -tnp state established "( dport = :$ICECAST_PORT )" 2>/dev/null | grep -q "pid=$RADIO_PID,"
}
shot() { import -window root "$artifacts/e2e-$1.png"; }
# Clicks the middle of the panel rectangle (X, Y, W, H).
click_panel() {
    eval "$(xdotool getwindowgeometry --shell "$RADIO_MAIN")"
    xdotool mousemove $((X + $1 + $3 / 2)) $((Y + $2 + $4 / 2)) click 1
}
# A fingerprint of the place the pause and continue buttons share, (187, 164) to
# (205, 184), with the pointer out of the way.
button_print() {
    xdotool mousemove 5 700
    import -window "$RADIO_MAIN" -crop "18x20+187+164" +repage rgb:- 2>/dev/null | md5sum
}
menu_shown() {
    local id
    for id in $(xdotool search --onlyvisible --classname morvena-webradio 2>/dev/null); do
        xprop -id "$id" WM_NAME 2>/dev/null | grep -q '= "Meny"$' && return 0
    done
    return 1
}
# The star button at (4, 6, 30, 30) opens the main menu; the steps pick its items from the
# keyboard right away, so the next press often comes within the double-click time.
main_menu() {
    wait_for 5 eval '! menu_shown' || fail "a menu stayed open"
    click_panel 4 6 30 30
    wait_for 4 menu_shown || fail "the star button opened no menu"
}
# The shown popups (362x90, in the lower right of the screen), one id a line.
popups() { our_windows 362 90 | awk '$2 > 640 && $3 > 400 { print $1 }'; }
# True when a popup is shown that was not among the ids in $1.
new_popup() {
    local id
    for id in $(popups); do grep -qx "$id" <<<"$1" || return 0; done
    return 1
}
