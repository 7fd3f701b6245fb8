# What appstreamcli may say of the game's metainfo, for check_install.sh and
# check_package.sh: these notes, each for its reason, and nothing else.
#  - P cid-contains-uppercase-letter: the id keeps its capital letters, since
#    renaming it would lose the installed base's settings and the Wayland
#    app id docks know.
#  - I unknown-tag (of <developer>), AppStream 0.16 (Debian 12) only: it
#    predates the <developer> tag, the form that 1.0 asks for in place of
#    <developer_name>, and ignores it.
#  - W url-homepage-missing, AppStream 1.0 (Debian 13) only: the game has no
#    homepage to name. This warning is also why validate fails there, and
#    why lintian reports appstream-metadata-validation-failed.

# The AppStream release's major version.
appstream_major() {
  appstreamcli --version | sed -n 's/^AppStream version: \([0-9]*\)\..*/\1/p'
}

# The notes allowed, as "SEVERITY:TAG" lines.
appstream_allowed() {
  echo P:cid-contains-uppercase-letter
  if [ "$(appstream_major)" = 0 ]; then echo I:unknown-tag; else echo W:url-homepage-missing; fi
}

# Prints the notes of a validator's log (validate or validate-tree, without
# colour) that are not allowed; nothing when every note is.
appstream_unexpected() {
  local allowed
  allowed=$(appstream_allowed)
  grep -E '^ *[EWIP]: ' "$1" | while read -r line; do
    local note
    note=$(sed -E 's/^ *([EWIP]): [^ ]+ ([^ ]+).*$/\1:\2/' <<<"$line")
    # The unknown tag may be <developer> alone.
    if [ "$note" = I:unknown-tag ] && [ "${line##* }" != developer ]; then note=""; fi
    grep -qxF -- "$note" <<<"$allowed" || echo "$line"
  done
}

# Whether the validator's exit status agrees with its notes: 0, or where it
# gave an allowed warning and no error, the status AppStream 1.0 fails with
# for warnings (3).
appstream_status_ok() {
  local status="$1" log="$2"
  [ "$status" -eq 0 ] ||
    { [ "$status" -eq 3 ] && grep -qE '^ *W: ' "$log" && ! grep -qE '^ *E: ' "$log"; }
}
