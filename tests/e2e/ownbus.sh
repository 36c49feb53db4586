# A session bus of the test's own (for AT-SPI, a notification service, a
# keyring), the test run again under it; then what it runs is read as a
# screen reader reads it. Sourced first, before lib.sh.
if [ -z "${NOMIRAD_OWN_BUS:-}" ]; then
  # A runtime folder of its own too: the accessibility bus keeps its socket
  # there, not in the user's cache folder, where a second run of the tests
  # beside this one would take it away.
  NOMIRAD_OWN_RUNTIME=$(mktemp -d "${TMPDIR:-/tmp}/nomirad-runtime.XXXXXX")
  export NOMIRAD_OWN_RUNTIME XDG_RUNTIME_DIR=$NOMIRAD_OWN_RUNTIME
  NOMIRAD_OWN_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
