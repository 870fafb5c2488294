# Shared by the Wine stages of the tests; sourced, not run.
# Quiet Wine, without the .NET and HTML installers it offers in a new prefix.
wine_environment() {
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # An en-US locale makes the ANSI code page Windows-1252 on every machine.
  export LC_ALL=C.UTF-8
}

# A new Wine prefix in folder $1, ready and with its wineserver stopped.
# wineboot's notes about the missing 32-bit half are noise; kept for a failure.
wine_new_prefix() {
  local log
  log=$(mktemp "${TMPDIR:-/tmp}/tabrino-wineboot.XXXXXX")
  if ! WINEPREFIX=$1 timeout 300 wine wineboot --init >"$log" 2>&1 ||
     ! WINEPREFIX=$1 timeout 300 wineserver -w; then
    cat "$log" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
}

# Ends every Wine process of prefix $1.
wine_stop() {
  WINEPREFIX=$1 timeout 60 wineserver -k || true
}

# The tools every Wine stage needs.
wine_check_tools() {
  local tool
  for tool in x86_64-w64-mingw32-g++-posix wine wineserver xvfb-run "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "$(basename "$0"): $tool is missing; scripts/install-deps.sh installs it" >&2
      return 1
    fi
  done
}
