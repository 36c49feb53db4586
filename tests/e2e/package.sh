#!/usr/bin/env bash
# The Debian package as a user gets it: made by CPack, its contents and
# control fields listed, every dependency one Debian has, unpacked into a
# throwaway root, the desktop entry, AppStream file and manual page checked
# by their own validators, and the program started from the desktop entry's
# Exec line on the virtual display, where the first-start dialog greets a
# user who has no database yet.
. "$(dirname "$0")/lib.sh"
: "${BUILD_DIR:?the build folder}"
cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 || fail "cpack: $(tail -5 "$WORK/cpack.log")"
deb=$(find "$WORK/out" -maxdepth 1 -name 'nomirad_*_amd64.deb' | head -n1)
[ -n "$deb" ] || fail "no nomirad_<version>_amd64.deb: $(ls "$WORK/out")"
echo "--- dpkg-deb -I $(basename "$deb")"
dpkg-deb -I "$deb" | tee "$WORK/control"
echo "--- dpkg-deb -c $(basename "$deb")"
dpkg-deb -c "$deb" | awk '{ print $6 }' | tee "$WORK/contents"

grep -q '^ Package: nomirad$' "$WORK/control" || fail "not the package nomirad"
depends=$(sed -n 's/^ Depends: //p' "$WORK/control")
for library in libqt6widgets6 libqt6svg6 libqt6keychain1 libsqlite3-0 libicu72 libmdb3; do
  grep -q "\b$library\b" <<<"$depends" || fail "no dependency on $library: $depends"
done
# Every dependency is a package of this Debian, there to be installed.
for dependency in $(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/|.*//; s/ //g'); do
  apt-cache show "$dependency" >/dev/null 2>&1 || dpkg-query -W "$dependency" >/dev/null 2>&1 ||
    fail "Debian has no package $dependency"
done
# apt takes the file as it is, its dependencies resolved (a simulation:
# nothing is installed).
grep -q '^ Recommends: .*qt6-translations-l10n' "$WORK/control" || fail "qt6-translations-l10n is not recommended"
apt-get install -s "$deb" >"$WORK/apt.log" 2>&1 || fail "apt cannot install it: $(tail -5 "$WORK/apt.log")"
grep -q '^Inst nomirad ' "$WORK/apt.log" || fail "apt would not install it: $(tail -5 "$WORK/apt.log")"
for path in usr/bin/Nomirad usr/bin/nomirad-jet-reader usr/share/applications/org.nomirad.Nomirad.desktop \
  usr/share/metainfo/org.nomirad.Nomirad.metainfo.xml usr/share/man/man1/Nomirad.1.gz \
  usr/share/icons/hicolor/scalable/apps/nomirad.svg usr/share/icons/hicolor/48x48/apps/nomirad.png \
  usr/share/icons/hicolor/256x256/apps/nomirad.png usr/share/doc/nomirad/copyright; do
  grep -qx "./$path" "$WORK/contents" || fail "$path is not in the package"
done
grep -qv '/tests\?/\|bench\|makedb' "$WORK/contents" && ! grep -q 'bench\|makedb\|test' "$WORK/contents" ||
  fail "tests or benchmarks in the package: $(grep 'bench\|makedb\|test' "$WORK/contents")"

ROOT=$WORK/root
dpkg-deb -x "$deb" "$ROOT"
desktop-file-validate "$ROOT/usr/share/applications/org.nomirad.Nomirad.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/org.nomirad.Nomirad.metainfo.xml" || fail "appstreamcli validate"
warnings=$(MANWIDTH=80 man --warnings -l "$ROOT/usr/share/man/man1/Nomirad.1.gz" 2>&1 >/dev/null) || fail "man: $warnings"
[ -z "$warnings" ] || fail "the manual page: $warnings"
for size in 16 32 48 64 128 256; do
  [ "$(identify -format '%wx%h' "$ROOT/usr/share/icons/hicolor/${size}x$size/apps/nomirad.png")" = "${size}x$size" ] ||
    fail "the ${size}x$size icon is not that size"
done
! ldd "$ROOT/usr/bin/Nomirad" | grep -q "not found" || fail "libraries not found: $(ldd "$ROOT/usr/bin/Nomirad" | grep 'not found')"
# Started as the menu starts it, by a user with no database yet: the
# program and its Jet reader come from the package's folder.
exec_line=$(sed -n 's/^Exec=//p' "$ROOT/usr/share/applications/org.nomirad.Nomirad.desktop")
mkdir "$WORK/home"
# shellcheck disable=SC2086
(cd "$WORK/home" && PATH="$ROOT/usr/bin:$PATH" exec $exec_line) >"$WORK/app.log" 2>&1 &
APP_PID=$!
dialog=$(wait_window "Nomirad") || fail "no first-start dialog: $(cat "$WORK/app.log")"
[ "$(readlink "/proc/$APP_PID/exe")" = "$ROOT/usr/bin/Nomirad" ] || fail "not the packaged program: $(readlink "/proc/$APP_PID/exe")"
screenshot package-first-start
activate "$dialog"
keys Return # "Создать пустую базу"
wait_window "Nomirad_" >/dev/null || fail "no main window after create"
[ -f "$XDG_DATA_HOME/Nomirad/Nomirad.mdb" ] || fail "no database made"
kill -TERM "$APP_PID"
wait_exit >/dev/null || fail "the program did not end"

# The English translation came inside the program.
printf 'Language=en\n' >>"$XDG_CONFIG_HOME/Nomirad/Nomirad.conf"
(cd "$WORK/home" && PATH="$ROOT/usr/bin:$PATH" exec $exec_line) >"$WORK/app.log" 2>&1 &
APP_PID=$!
win=$(wait_window "Nomirad_") || fail "no main window: $(cat "$WORK/app.log")"
activate "$win"
keys alt+n Return
wait_window "Settings" >/dev/null || fail "the options dialog is not in English"
screenshot package-english
kill -TERM "$APP_PID"
wait_exit >/dev/null || fail "the program did not end"
echo "PASS"
