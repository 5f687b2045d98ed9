#!/usr/bin/env bash
# The installer and the uninstaller as a person meets them, under Wine on Xvfb with openbox, in
# a fresh Wine prefix: an earlier version installed for everyone; installing and uninstalling
# silently while it runs, which must fail and change nothing; installing over it from the
# installer's pages while it runs, which closes it when the person agrees, upgrades it in place,
# and starts the new version from the last page; uninstalling it from the uninstaller's pages
# while it runs, which leaves nothing; then an install for the person alone, from the installer's
# page and from its switch, each started and uninstalled. Wine grants every program an
# administrator's rights, so whether the installer asks for them is read from its manifest
# (tests/windows/check_packages.sh). The page that asks for whom names the folders each choice
# installs into, read by a Windows program (window_texts.exe, built with the tests).
# Usage: check_installer.sh <setup.exe> <an earlier version's setup.exe> <folder for screenshots>
#                           <window_texts.exe>
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../lib/xsession.sh"
source "$here/../lib/wine.sh"
setup=$1 earlier=$2 out=$(realpath -m "$3") texts_reader=$4
rm -rf "$out"
mkdir -p "$out"
version=$(basename "$setup" | sed -n 's/^randomwalk-\(.*\)-x64-setup\.exe$/\1/p')
earlier_version=$(basename "$earlier" | sed -n 's/^randomwalk-\(.*\)-x64-setup\.exe$/\1/p')

start_x_session 1280 800
new_wine_prefix "$out/prefix"
local_app_data=$(windows_variable LOCALAPPDATA)
program_files=$(unix_path 'C:\Program Files\Random Walk')
user_programs=$(unix_path "$local_app_data\\Programs\\Random Walk")
all_start_menu=$(unix_path 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs')
user_start_menu=$(unix_path "$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")
exe='C:\Program Files\Random Walk\randomwalk.exe'
setup_path=$(windows_path "$setup")

# Everything an install leaves on the machine: each file of the two folders it may use, with its
# size and time, both installed-apps entries, the Start-menu entries.
install_state() {
    local folder
    for folder in "$program_files" "$user_programs"; do
        [ -d "$folder" ] && (cd "$folder" && find . -printf '%p %s %T@\n' | sort)
    done
    uninstall_entry HKLM
    uninstall_entry HKCU
    find "$all_start_menu" "$user_start_menu" -name 'Random Walk*' 2>/dev/null | sort
}
nothing_installed() {
    [ ! -e "$program_files" ] && [ ! -e "$user_programs" ] && [ -z "$(install_state)" ]
}
program_ended() {
    ! kill -0 "$APP_PID" 2>/dev/null
}
# Closes the main window of a program this script did not start, and waits until it is gone.
close_main_window() {
    wmctrl -c MainForm
    wait_until 30 "the program to close" test -z "$(windows_titled MainForm)"
}
# Goes through the installer's pages from the licence to the last, pressing $1 on the page
# that asks for whom (nothing: its choice as shown).
install_from_pages() {
    local choice=$1
    wine cmd /c "$(windows_batch setup "\"$setup_path\"")" &
    SETUP_PID=$!
    SETUP_WINDOW=$(wait_for_new_window "Random Walk Setup ?")
    [ -n "$SETUP_WINDOW" ] || fail "the installer showed no window"
    next_page "$SETUP_WINDOW" "the licence" Return
    # The person's own programs folder and everyone's, whoever the program is installed for now.
    wine "$texts_reader" "Random Walk Setup" >"$out/who.txt" 2>/dev/null ||
        fail "the installer's window could not be read"
    grep -qxF "$local_app_data\Programs" "$out/who.txt" && grep -qxF 'C:\Program Files' "$out/who.txt" ||
        fail "the page of whom to install for does not name $local_app_data\Programs and C:\Program Files: $(tr '\n' '|' <"$out/who.txt")"
    [ -z "$choice" ] || press_in "$SETUP_WINDOW" "$choice"
    import -window root "$out/who${choice:+-$choice}.png"
    next_page "$SETUP_WINDOW" "the choice of users" Return
    press_in "$SETUP_WINDOW" Return
}
# Finishes on the last page, its "Run Random Walk" ticked, and waits for the program's window.
finish_and_run() {
    wait_until 120 "the installer's last page" shows_last_page "$SETUP_WINDOW"
    import -window root "$out/last-page.png"
    press_in "$SETUP_WINDOW" Return
    status=$(windows_status setup)
    wait "$SETUP_PID" 2>/dev/null || true
    [ "$status" -eq 0 ] || fail "the installer ended with status $status"
    WINDOW=$(wait_for_window 60 MainForm)
    [ -n "$WINDOW" ] || fail "\"Run Random Walk\" on the installer's last page started no program"
}

# An earlier version, for everyone, silently.
windows_command "\"$(windows_path "$earlier")\" /S /AllUsers" ||
    fail "the earlier version's installer ended with status $?"
[ "$(entry_value HKLM DisplayVersion)" = "$earlier_version" ] ||
    fail "the earlier version is not listed: $(uninstall_entry HKLM)"
echo "earlier version: $earlier_version installed for everyone"

start_program MainForm wine "$exe"
[ -n "$WINDOW" ] || fail "the earlier version did not start"
before=$(install_state)
status=0
windows_command "\"$setup_path\" /S /AllUsers" || status=$?
[ "$status" -eq 2 ] || fail "installing silently over the running program ended with status $status, not 2"
[ "$(install_state)" = "$before" ] || fail "installing silently over the running program changed what was installed"
kill -0 "$APP_PID" || fail "installing silently closed the running program"
echo "silent install over the running program: status $status, nothing changed"

status=0
windows_command '"C:\Program Files\Random Walk\Uninstall.exe" /S _?=C:\Program Files\Random Walk' || status=$?
[ "$status" -eq 2 ] || fail "uninstalling silently while the program runs ended with status $status, not 2"
[ "$(install_state)" = "$before" ] || fail "uninstalling silently while the program runs changed what was installed"
kill -0 "$APP_PID" || fail "uninstalling silently closed the running program"
echo "silent uninstall while the program runs: status $status, nothing changed"

# From the pages, for everyone as before: the installer asks to close the program, and closes it.
install_from_pages ""
box=$(wait_for_new_window "Random Walk Setup ?" "$SETUP_WINDOW")
[ -n "$box" ] || fail "the installer did not say that the program is running"
import -window root "$out/install-over-running.png"
press_in "$box" Return
wait_until 60 "the installer to close the running program" program_ended
APP_PID=
finish_and_run
[ "$(entry_value HKLM DisplayVersion)" = "$version" ] || fail "after the upgrade the entry is $(uninstall_entry HKLM)"
[ -z "$(uninstall_entry HKCU)" ] || fail "the upgrade added a second entry: $(uninstall_entry HKCU)"
[ "$(find "$all_start_menu" -name 'Random Walk*' | wc -l)" -eq 1 ] || fail "the upgrade left $(find "$all_start_menu" -name 'Random Walk*')"
echo "upgrade over the running program: it was closed on the person's OK; one entry, version $version; the last page started the program"
close_main_window

# From the uninstaller's pages while the program runs: closed on the person's OK, nothing left.
start_program MainForm wine "$exe"
[ -n "$WINDOW" ] || fail "the installed program did not start"
windows_command '"C:\Program Files\Random Walk\Uninstall.exe"' || fail "the uninstaller ended with status $?"
uninstaller=$(wait_for_new_window "Random Walk Uninstall ?")
[ -n "$uninstaller" ] || fail "the uninstaller showed no window"
press_in "$uninstaller" Return
box=$(wait_for_new_window "Random Walk Uninstall ?" "$uninstaller")
[ -n "$box" ] || fail "the uninstaller did not say that the program is running"
import -window root "$out/uninstall-while-running.png"
press_in "$box" Return
wait_until 60 "the uninstaller to close the running program" program_ended
APP_PID=
wait_until 60 "the uninstaller to remove everything" nothing_installed
import -window root "$out/uninstalled.png"
press_in "$uninstaller" Return
wait_until 30 "the uninstaller to close" test -z "$(windows_titled 'Random Walk Uninstall ?')"
echo "uninstall while the program runs: it was closed on the person's OK; nothing left"

# For the person alone: from the installer's page, and from its switch.
check_installed_for_me() {
    [ -f "$user_programs/randomwalk.exe" ] || fail "$1 put no randomwalk.exe into $user_programs"
    [ -f "$user_start_menu/Random Walk.lnk" ] || fail "$1 made no Start-menu entry of the person's"
    [ "$(entry_value HKCU InstallLocation)" = "$local_app_data\\Programs\\Random Walk" ] ||
        fail "$1 made no installed-apps entry of the person's: $(uninstall_entry HKCU)"
    [ ! -e "$program_files" ] && [ -z "$(uninstall_entry HKLM)" ] || fail "$1 installed for everyone too"
}
uninstall_for_me() {
    windows_command "$(entry_value HKCU QuietUninstallString)" || fail "the person's uninstaller ended with status $?"
    wait_until 60 "the person's uninstaller to remove everything" nothing_installed
}
install_from_pages alt+m
finish_and_run
check_installed_for_me "the page's \"Only for me\""
close_main_window
uninstall_for_me
echo "for me alone, from the page: installed in $local_app_data\\Programs\\Random Walk, started from the last page, uninstalled, nothing left"

windows_command "\"$setup_path\" /S /CurrentUser" || fail "installing with /CurrentUser ended with status $?"
check_installed_for_me "/CurrentUser"
start_program MainForm wine cmd /c \
    "$(windows_batch for-me "\"$local_app_data\\Programs\\Random Walk\\randomwalk.exe\"")"
[ -n "$WINDOW" ] || fail "the program installed for the person alone did not start"
wmctrl -c MainForm
status=$(windows_status for-me)
wait "$APP_PID" 2>/dev/null || true
APP_PID=
[ "$status" -eq 0 ] || fail "the program installed for the person alone ended with status $status"
uninstall_for_me
echo "for me alone, from /CurrentUser: installed, started, uninstalled, nothing left"
