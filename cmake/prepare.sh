# What ./test and ./run share: the packages of packages.txt, the compiler cache and the builds of a preset.
# Sourced from the root of the tree.

# Installs the packages of packages.txt that are missing, saying which.
install_missing_packages() {
    local wanted installed missing
    mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' packages.txt)
    mapfile -t installed < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${wanted[@]}" 2>/dev/null |
        awk '$1 == "ii" { print $2 }')
    mapfile -t missing < <(comm -23 <(printf '%s\n' "${wanted[@]}" | sort -u) <(printf '%s\n' "${installed[@]}" | sort -u))
    ((${#missing[@]})) || return 0

    local sudo=()
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing the missing packages: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# One compiler cache for every clone of the tree, kept between runs.
use_compiler_cache() {
    export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-~/.cache}/ccache}
    export CCACHE_BASEDIR="$PWD"
    export CCACHE_NOHASHDIR=1
}

# Configures and builds a preset, showing Ninja's progress.
build_preset() {
    echo "== Building the $1 preset"
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" --parallel "$(nproc)"
}
