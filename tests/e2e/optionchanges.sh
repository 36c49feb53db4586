#!/usr/bin/env bash
# Options changed the two ways a user does, each seen in the settings file
# and in how the program behaves at its next start: "запускать свернутым"
# through the options dialog, "убрать из панели задач" from the tray menu.
. "$(dirname "$0")/lib.sh"
"$MAKEDB" demo "$WORK/Nomirad.mdb"

# The dialog opens centred over the main window's frame, keeps to its
# buttons (Escape does nothing), and OK stores the ticked option.
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
activate "$win"
keys alt+n Return
dialog=$(wait_window "Настройки") || fail "Параметры did not open the dialog"
# The window manager frames and places a new window a moment after it shows.
centred() {
  read -r mx my mw mh <<<"$(frame "$win")"
  read -r dx dy dw dh <<<"$(frame "$dialog")"
  want_x=$(awk -v a="$mx" -v b="$mw" -v c="$dw" 'BEGIN { v = a + b / 2.0 - c / 2.0; printf "%d", v }')
  want_y=$(awk -v a="$my" -v b="$mh" -v c="$dh" 'BEGIN { v = a + b / 2.0 - c / 2.0; printf "%d", v }')
  [ "$dx $dy" = "$want_x $want_y" ]
}
wait_for centred || fail "dialog frame at $dx,$dy, not centred at $want_x,$want_y"
xprop -id "$dialog" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$win")" || fail "dialog not transient for the main window"
screenshot options-dialog
keys Escape
sleep 0.3
[ -n "$(xdotool search --onlyvisible --name '^Настройки$' 2>/dev/null || true)" ] || fail "Escape closed the dialog"
click_at "$dialog" 18 88 # "запускать свернутым"
click_at "$dialog" 356 201 # "ОК"
sleep 0.3
[ -z "$(xdotool search --onlyvisible --name '^Настройки$' 2>/dev/null || true)" ] || fail "OK did not close the dialog"
grep -q '^startminimize=1' "$XDG_CONFIG_HOME/Nomirad/Nomirad.conf" || fail "not stored: $(conf)"
activate "$win"; keys alt+F4
wait_exit >/dev/null || fail "program did not end"

# The next start sits in the tray: no window, the icon.
start_app
wait_tray_icon >/dev/null || fail "no tray icon"
sleep 0.7
[ -z "$(xdotool search --onlyvisible --name '^Nomirad_$' 2>/dev/null || true)" ] || fail "the window was shown"

# "Показать", then the taskbar option from the tray menu, "Закрыть".
open_tray_menu; keys Down Return
win=$(wait_window "Nomirad_") || fail "Показать did not show the window"
tray_option 5 # "убрать из панели задач"
grep -q '^hidetask=1' "$XDG_CONFIG_HOME/Nomirad/Nomirad.conf" || fail "not stored: $(conf)"
tray_option 4 # "запускать свернутым" off again
grep -q '^startminimize=0' "$XDG_CONFIG_HOME/Nomirad/Nomirad.conf" || fail "not stored: $(conf)"
open_tray_menu; keys Up Return
wait_exit >/dev/null || fail "Закрыть did not end the program"

# The next start shows the window without a taskbar button.
start_app
win=$(wait_window "Nomirad_") || fail "no main window"
wait_for skips_taskbar "$win" || fail "hidetask not in force after a restart: $(xprop -id "$win" _NET_WM_STATE)"
echo "PASS"
