# Shared by ./run, ./test and ./bench, which source it from the project's root.

install_packages() {
    local package missing=() as_root=() lock
    # Another of the project's scripts may be installing at the same time: wait for it, then see what is still missing.
    exec {lock}>"${TMPDIR:-/tmp}/vorn-packages.lock"
    flock "$lock"
    while read -r package; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done < <(grep -vE '^(#|$)' packages.txt)
    if ((${#missing[@]})); then
        ((EUID == 0)) || as_root=(sudo)
        echo "Installing: ${missing[*]}"
        "${as_root[@]}" apt-get update -qq
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    exec {lock}>&-
}

# build PRESET [TARGET...]
build() {
    cmake --preset "$1" --log-level=WARNING >/dev/null
    cmake --build --preset "$1" --parallel "$(nproc)" -- "${@:2}"
}
