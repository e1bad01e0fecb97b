# Sourced by ./run and ./test: installs the Debian packages of the named groups that are missing.
# usage: quillpad_setup run [test]
quillpad_setup() {
  local top list missing=() group name
  top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  list="$top/tools/packages.txt"
  while read -r group name command; do
    case $group in '' | '#'*) continue ;; esac
    [[ " $* " == *" $group "* ]] || continue
    # A third word names a command that makes the package unneeded when it is on the PATH already.
    if [ -n "$command" ] && command -v "$command" >/dev/null 2>&1; then continue; fi
    dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'ok installed' || missing+=("$name")
  done <"$list"
  [ ${#missing[@]} -eq 0 ] && return 0
  if ! command -v apt-get >/dev/null 2>&1 || ! [ -r /etc/debian_version ]; then
    echo "quillpad: please install these packages (Debian names): ${missing[*]}" >&2
    return 1
  fi
  local sudo=
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "quillpad: installing ${missing[*]}" >&2
  $sudo apt-get update -qq >&2 || return 1
  # Recommended packages would double the install on a fresh machine; what the build uses is listed itself.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2 || return 1
}
