#!/usr/bin/env bash
# The built program under the themes a desktop gives it, on a 1366 x 768 screen with openbox:
# Qt's default style (Fusion), Qt's gtk3 platform theme in GTK's Adwaita light and dark, and
# Debian's Adwaita Qt styles, light and dark. After "Run", the step table's title row past its
# last column is in the titles' colour, not the white of the panel the table sits on, and dark
# under a dark theme. Saves both windows under each theme, as <theme>-main-window.png and
# <theme>-config-dialog.png, for a look.
# Usage: themes.sh <randomwalk> <folder for the screenshots>
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xsession.sh"
program=$1
shots=$2
mkdir -p "$shots"

[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so ] ||
    fail "Qt's gtk3 platform theme is missing (Debian package qt6-gtk-platformtheme)"
[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/styles/adwaita.so ] ||
    fail "the Adwaita Qt style is missing (Debian package adwaita-qt6)"

# $1: the theme's name in the files' names, $2: whether it is dark, then its environment.
check_theme() {
    local theme=$1 dark=$2 geometry beyond last colour brightness title dialog share
    shift 2
    start_x_session 1366 768
    env "$@" "$program" &
    APP_PID=$!
    WINDOW=$(wait_for_window 60 MainForm)
    [ -n "$WINDOW" ] || fail "$theme: no window titled MainForm appeared"
    wait_until_maximized "$WINDOW" || fail "$theme: the main window is not maximized"
    read -r -a geometry < <(client_geometry "$WINDOW")
    click_run "$WINDOW"
    local plot
    read -r -a plot < <(plot_rectangle "${geometry[@]}")
    share=$(wait_for_walk "$WINDOW" "$shots/$theme-main-window.png" \
        $((plot[0] - geometry[0])) $((plot[1] - geometry[1])) "${plot[2]}" "${plot[3]}")
    ! is_below "$share" 0.005 || fail "$theme: Run drew no walk ($share of the plot dark)"

    # The table is docked right, 320 pixels wide, inside the client panel's one-pixel bevel and
    # below the 41-pixel command strip; its title row is 25 pixels high, and its titles end 260
    # pixels in (four columns of 64 and their lines), 60 pixels left of the window's right edge.
    # Two strips of the row, inset to be clear of edges, lines and text whatever the style's
    # frame: past the last title, up to the vertical scroll bar, and the end of the last title.
    beyond="28x14+$((geometry[2] - 56))+48"
    last="26x14+$((geometry[2] - 90))+48"
    colour=$(convert "$shots/$theme-main-window.png" -crop "$beyond" +repage -depth 8 \
        -unique-colors txt:- | awk 'NR > 1 {print $3}' | sort -u | tr '\n' ' ')
    read -r brightness title < <(for strip in "$beyond" "$last"; do
        convert "$shots/$theme-main-window.png" -crop "$strip" +repage -colorspace Gray \
            -format '%[fx:mean] ' info:
    done; echo)
    awk -v a="$brightness" -v b="$title" 'BEGIN { d = a - b; exit !(d < 0.1 && d > -0.1) }' ||
        fail "$theme: past the last column the title row ($colour, brightness $brightness) is not the titles' colour (brightness $title)"
    if [ "$dark" = dark ]; then
        is_below "$brightness" 0.5 ||
            fail "$theme: the title row past the last column is light ($colour) in a dark theme"
    fi

    click_config "$WINDOW"
    dialog=$(wait_for_dialog)
    [ -n "$dialog" ] || fail "$theme: Config showed no dialog"
    wait_until 10 "the dialog drawn" window_is_drawn "$dialog"
    import -window "$dialog" -frame "$shots/$theme-config-dialog.png"
    echo "ok: $theme: title row past the last column $colour(brightness $brightness, titles $title)"
    stop_x_session
    unset APP_PID WM_PID X_PID
}

gtk_settings=$(mktemp -d)
at_exit "rm -rf '$gtk_settings'"
check_theme default light
check_theme gtk3-light light QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita \
    XDG_CONFIG_HOME="$gtk_settings"
check_theme gtk3-dark dark QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark \
    XDG_CONFIG_HOME="$gtk_settings"
check_theme adwaita light QT_STYLE_OVERRIDE=Adwaita
check_theme adwaita-dark dark QT_STYLE_OVERRIDE=Adwaita-Dark
