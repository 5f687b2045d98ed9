# shellcheck shell=bash
# What AppStream's validator may say of the metainfo while the project has no public home.
# AppStream 1.0 (Debian 13 on) warns that a desktop application's metainfo names no homepage URL,
# and fails the validation for it; 0.16 (Debian 12) does not, and refuses an option that would
# lower that one warning. So the report is read instead: that warning is waived, by name and said
# so, while the metainfo has no homepage URL to give, and any other warning or error still fails.

# Whether the appstreamcli validate report $1 (a file) complains of nothing but the missing
# homepage URL: no error, and url-homepage-missing its one warning.
appstream_complains_only_of_homepage() {
    local report=$1
    grep -qE '^[[:space:]]*W: .*: url-homepage-missing' "$report" &&
        ! grep -E '^[[:space:]]*[EW]: ' "$report" | grep -qv ': url-homepage-missing'
}

# appstreamcli validate or validate-tree ($1) --no-net on $2, its report printed: passes where the
# validator does, or where the metainfo $3 has no homepage URL and that is all it complains of.
appstream_validate() {
    local verb=$1 target=$2 metainfo=$3 report status=0
    report=$(mktemp)
    appstreamcli "$verb" --no-net "$target" >"$report" 2>&1 || status=$?
    cat "$report"
    if [ "$status" -ne 0 ] && ! grep -q '<url type="homepage">' "$metainfo" &&
        appstream_complains_only_of_homepage "$report"; then
        echo "waived: url-homepage-missing, until the project has a public home for the metainfo to name"
        status=0
    fi
    rm -f "$report"
    return "$status"
}
