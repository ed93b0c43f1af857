# Shared by ./play and ./check: installs missing packages and builds. Expects $root, the project's folder.

install_packages() {
    local package missing=() as_root=()
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: install the equivalents of tools/packages.txt yourself if the build fails." >&2
        return
    fi
    for package in $(grep -v '^#' "$root/tools/packages.txt"); do
        dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing: ${missing[*]}" >&2
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >&2 </dev/null
}

# build PRESET FOLDER [TARGET...]. Progress goes to stderr: stdout belongs to the game's script driver.
build() {
    local preset=$1 folder=$root/$2
    shift 2
    [ -f "$folder/build.ninja" ] || cmake -S "$root" --preset "$preset" >&2
    ninja -C "$folder" "$@" >&2
}
