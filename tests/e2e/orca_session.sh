# Orca, the screen reader, in a session of its own for the end-to-end
# scripts that listen to it; sourced after e2e_lib.sh.
#
# At its loading it makes Orca's folder (ORCA_DIR), a user of its own for
# Orca where the run is root (Orca refuses to start beside another Orca of
# its uid) or a process namespace otherwise, and sets LOG (Orca's debug
# log) and SPOKEN (what it said), which e2e_lib.sh's speech helpers read;
# at the end it stops the session, removes the user and keeps Orca's logs
# in SHOTS. start_orca, once start_x has run, starts the session in the key
# layout ORCA_LAYOUT names (laptop unless "desktop") and sets TITLE_KEY,
# Orca's "read title" key there. skip ends a script that cannot run Orca
# with status 77, and fails it under CI.

skip() {
  if [ "${CI:-}" = "true" ]; then
    fail "not skipped under CI (CI=true), where a skip would pass untested: $*"
  fi
  echo "skipped: $*"
  exit 77
}

# Orca's folders, owned by whoever runs Orca, in a temporary folder that such
# a user can reach wherever the build folder is. Its logs are copied into the
# output folder at the end.
ORCA_DIR="$(mktemp -d /tmp/zelmar-orca.XXXXXX)"
ORCA_USER=""
ORCA_PID=""
AS_ORCA=()

# A user made for a run that was killed before it could remove it is named
# after that run's process, which is gone.
remove_stale_users() {
  local user
  for user in $(getent passwd | cut -d: -f1 | grep -E '^zelmar-orca-[0-9]+$' || true); do
    if ! kill -0 "${user#zelmar-orca-}" 2>/dev/null && ! pgrep -u "$user" >/dev/null; then
      userdel "$user" 2>/dev/null || true
    fi
  done
}

# A system uid that neither the user database nor any process has. Orca
# refuses to start beside a process of its uid that runs Orca, and a
# chroot shares the host's processes but not its user database: there the
# uid useradd would pick (999, say) may be a host user's running Orca. Two
# runs starting at once, one in a chroot, would both find the same uid
# free before either runs a process (and the first to end would stop the
# other's Orca with its own): each run starts its search at a uid of its
# own, from its process number, which the two do not share.
free_system_uid() {
  local uid k
  for ((k = 0; k < 900; k++)); do
    uid=$((100 + ($$ + k) % 900))
    getent passwd "$uid" >/dev/null || getent group "$uid" >/dev/null ||
      pgrep -u "$uid" >/dev/null || pgrep -U "$uid" >/dev/null || { echo "$uid"; return; }
  done
  fail "no free system uid for Orca's user"
}

# useradd gives up at once while another program edits the user database
# (status 10), or has just taken the uid (status 4), as a run beside this
# one may.
create_orca_user() {
  remove_stale_users
  local user="zelmar-orca-$$" status=0 uid
  for _ in $(seq 60); do
    status=0
    uid=$(free_system_uid)
    useradd --system --uid "$uid" --user-group --no-create-home --home-dir "$ORCA_DIR/home" \
      --shell /usr/sbin/nologin "$user" 2>"$ORCA_DIR/useradd.log" || status=$?
    [ "$status" -eq 10 ] || [ "$status" -eq 4 ] || break
    sleep 0.5
  done
  [ "$status" -eq 0 ] || fail "cannot create a user for Orca: $(cat "$ORCA_DIR/useradd.log")"
  ORCA_USER="$user"
  AS_ORCA=(setpriv --reuid="$ORCA_USER" --regid="$ORCA_USER" --clear-groups --)
}

# Stops Orca's session (its process group), then whatever its user still
# runs, removes the user and keeps the logs.
end_orca_session() {
  if [ -n "$ORCA_PID" ]; then
    kill -- -"$ORCA_PID" 2>/dev/null || true
    wait "$ORCA_PID" 2>/dev/null || true
    ORCA_PID=""
  fi
  if [ -n "$ORCA_USER" ]; then
    local pids
    # Orca may take its time over a stop request without its buses; after
    # two seconds it is killed.
    local signal=TERM
    for i in $(seq 50); do
      pids=$({ pgrep -u "$ORCA_USER" || true; pgrep -U "$ORCA_USER" || true; } | sort -u)
      [ -n "$pids" ] || break
      [ "$i" -le 20 ] || signal=KILL
      # shellcheck disable=SC2086
      kill -s "$signal" $pids 2>/dev/null || true
      sleep 0.1
    done
    # A process that has just ended may hold the user a moment longer.
    wait_until 5 userdel "$ORCA_USER" 2>"$ORCA_DIR/userdel.log" || true
    ! getent passwd "$ORCA_USER" >/dev/null ||
      echo "could not remove the user $ORCA_USER: $(cat "$ORCA_DIR/userdel.log")" \
        "$(ps -o pid,ppid,stat,ruid,euid,args -e | grep -w "$(id -u "$ORCA_USER")")" >&2
    ORCA_USER=""
  fi
  local file
  for file in orca.log orca.out at-spi.log; do
    [ ! -f "$ORCA_DIR/$file" ] || cp "$ORCA_DIR/$file" "$SHOTS/$file"
  done
  rm -rf "$ORCA_DIR"
}
trap 'end_orca_session; cleanup' EXIT

# A user namespace mapping this user to itself, with a process namespace
# and its own /proc; unshare kills what runs in it when it ends.
PRIVATE_PROCESSES=(unshare --user --map-current-user --pid --fork --mount-proc --kill-child --)
if [ "$(id -u)" = "0" ]; then
  create_orca_user
elif "${PRIVATE_PROCESSES[@]}" true 2>/dev/null; then
  AS_ORCA=("${PRIVATE_PROCESSES[@]}")
elif pgrep -u "$(id -u)" -x orca >/dev/null; then
  skip "another Orca is running for this user, who is not root and cannot have a process namespace of their own"
fi

# Orca's debug log, which the speech helpers of e2e_lib.sh read, and the
# list of what it said that they keep.
LOG="$ORCA_DIR/orca.log"
SPOKEN="$SHOTS/speech.txt"
rm -f "$SHOTS/orca.log" "$SPOKEN"

# Starts Orca's session on the X server start_x started and waits for Orca
# to say it is on; the game and the AT-SPI clients then join its session
# bus.
start_orca() {
  # Orca's settings, without a synthesiser: every utterance goes to the debug
  # log only. The laptop key layout (2) leaves the keypad to the game, the
  # desktop layout (1) takes it, with Insert as the Orca key in both (the
  # laptop layout's Caps Lock would need the key map changed). Orca opens its log
  # block-buffered; its start-up hook makes it line-buffered, or the last words
  # of a step would wait unwritten.
  PREFS="$ORCA_DIR/prefs"
  mkdir -p "$PREFS" "$ORCA_DIR/home" "$ORCA_DIR/config" "$ORCA_DIR/data" "$ORCA_DIR/cache" \
    "$ORCA_DIR/runtime"
  chmod 700 "$ORCA_DIR/runtime"
  # Orca's "read title" key (twice: "read status bar") in each layout.
  LAYOUT=2 TITLE_KEY=slash
  [ "${ORCA_LAYOUT:-laptop}" = laptop ] || LAYOUT=1 TITLE_KEY=KP_Enter
  cat >"$PREFS/user-settings.conf" <<EOF
{
  "general": {"speechServerFactory": "", "enableSpeech": true, "firstStart": false,
              "keyboardLayout": $LAYOUT, "orcaModifierKeys": ["Insert"]},
  "profiles": {"default": {"profile": ["Default", "default"]}},
  "pronunciations": {},
  "keybindings": {}
}
EOF
  cat >"$PREFS/orca-customizations.py" <<'EOF'
import orca.debug
if orca.debug.debugFile is not None:
    orca.debug.debugFile.reconfigure(line_buffering=True)
EOF
  touch "$LOG"
  [ -z "$ORCA_USER" ] || chown -R "$ORCA_USER:$ORCA_USER" "$ORCA_DIR"

  # The session: a session bus, the AT-SPI bus launcher on it, and Orca, in a
  # process group of their own (setsid) that is stopped as one. Orca's
  # environment is its own only. The game and the AT-SPI clients below join
  # this session bus, which is opened to root for them, as the AT-SPI bus is:
  # Qt finds the AT-SPI bus only there (given the bus's address alone, Qt 6.4
  # connects before its bridge listens, and the game stays unseen).
  cat >"$ORCA_DIR/session.conf" <<'EOF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <include>/usr/share/dbus-1/session.conf</include>
  <policy context="default"><allow user="root"/></policy>
</busconfig>
EOF
  [ -z "$ORCA_USER" ] || chown "$ORCA_USER:$ORCA_USER" "$ORCA_DIR/session.conf"
  setsid "${AS_ORCA[@]}" env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$ORCA_DIR/home" \
    XDG_RUNTIME_DIR="$ORCA_DIR/runtime" XDG_CONFIG_HOME="$ORCA_DIR/config" \
    XDG_DATA_HOME="$ORCA_DIR/data" XDG_CACHE_HOME="$ORCA_DIR/cache" GSETTINGS_BACKEND=memory \
    dbus-run-session --config-file="$ORCA_DIR/session.conf" -- bash -c '
      echo "$DBUS_SESSION_BUS_ADDRESS" >"$1/session-bus"
      /usr/libexec/at-spi-bus-launcher --launch-immediately >"$1/at-spi.log" 2>&1 &
      # Orca starts once the launcher has its name on the bus: started before,
      # on a loaded machine it may find no AT-SPI bus and never say a word.
      for _ in $(seq 400); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
          org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
          grep -q "boolean true" && break
        sleep 0.05
      done
      exec orca -u "$1/prefs" --debug-file "$1/orca.log"' orca-session "$ORCA_DIR" \
    >"$ORCA_DIR/orca.out" 2>&1 &
  ORCA_PID=$!
  hear "Screen reader on."
  DBUS_SESSION_BUS_ADDRESS=$(cat "$ORCA_DIR/session-bus")
  [ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "Orca's session bus gave no address"
  export DBUS_SESSION_BUS_ADDRESS
  unset AT_SPI_BUS_ADDRESS
}

# The hidden sequence's signs in order: the first four columns' signs of a
# hand dealt as spade, heart, club, diamond, spade, each found by flat
# review (the first line of the window), reviewed as a push button and
# pressed as any assistive technology presses it, by AT-SPI's DoAction from
# a client. Orca 43 has no command that performs an object's action: its
# flat-review left click synthesises a pointer click, and tries the object's
# action only where the pointer cannot be moved. Sets SUITS, the four in
# the order pressed. Needs HERE, the scripts' folder.
press_signs_by_review() {
  press_orca ctrl+u 1
  hear "spades hearts clubs diamonds spades"
  SUITS=(spades hearts clubs diamonds)
  for k in 0 1 2 3; do
    local suit=${SUITS[k]} status=0 out
    if [ "$k" -gt 0 ]; then
      press_orca l 1
      hear "$suit"
    fi
    press_orca ctrl+k 1
    hear "$suit push button." or "$suit button."
    # The call returns before the last press's message box is answered: a
    # press that waited for the run would time out here.
    mark "Press on $suit"
    out=$(timeout 10 "$HERE/atspi_press.py" "Zelmar 2003" "$k" "$suit" 2>&1) || status=$?
    echo "$out" >>"$SPOKEN"
    [ "$status" -ne 124 ] ||
      fail "the press of the $suit sign was not answered in 10 seconds (it must return before the click runs)"
    [ "$status" -eq 0 ] || fail "the $suit sign could not be pressed: $out"
  done
}

# The hidden sequence's message box for suit $1 ("spades"), which Orca reads
# as it opens, answered with Space on its OK button (with a screenshot $2
# of it first, if named): the suit's colour chooser opens.
answer_egg_box() {
  hear "alert Easter Egg."
  hear "Choose Color for ${1^}..."
  hear "OK push button." or "OK button."
  use_new_window '^Easter Egg$'
  [ -z "${2:-}" ] || shot "$2"
  press space
}
