# A session bus of the test's own (for AT-SPI, a notification service, a
# keyring), the test run again under it; then what it runs is read as a
# screen reader reads it. Sourced first, before lib.sh.
if [ -z "${NOMIRAD_OWN_BUS:-}" ]; then
  NOMIRAD_OWN_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
