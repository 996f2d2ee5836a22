# Sourced by the other scripts: where things are, and how to get what is missing on Debian 12.
# shellcheck shell=bash
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
downloads=$root/build/downloads
seeds=$root/build/seeds

module_packages=(cmake ninja-build make nasm dpkg-dev g++ g++-mingw-w64-i686-posix mingw-w64-tools
    googletest libz-mingw-w64-dev libwine-dev wine wine32:i386 wine64)
native_packages=(cmake ninja-build g++ zlib1g-dev libjpeg62-turbo-dev)
# Independent programs that write the tests' inputs and judge their outputs.
oracle_packages=(qpdf poppler-utils mupdf-tools imagemagick netpbm libtiff-tools gifsicle libjpeg-turbo-progs
    libimage-exiftool-perl fonts-liberation fonts-dejavu-core fonts-urw-base35 fonttools python3-pil python3-pikepdf
    nodejs)
bench_packages=(libbenchmark-dev libtiff-dev)
# The 64-bit module and the program that times it under Wine.
win64_packages=(g++-mingw-w64-x86-64-posix)
fuzz_packages=(clang libclang-rt-14-dev)

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

install_packages() {
    local package missing=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null) =~ (^|$'\n')installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}" >&2
    [[ ${missing[*]} != *:i386* ]] || as_root dpkg --add-architecture i386
    # An unreachable third-party source must not stop us; a missing package still fails below.
    as_root apt-get update -qq >&2 || true
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}" >&2
}

# download_from_debian TYPE SUITE APT-GET-ARGUMENTS...
# Runs apt-get in build/downloads against one suite of the machine's own Debian mirror, without changing the
# machine's apt set-up.
download_from_debian() {
    local type=$1 suite=$2 state=$downloads/apt-$1-$2 mirror
    shift 2
    # shellcheck disable=SC2016
    mirror=$(apt-get indextargets --no-release-info --format '$(REPO_URI)' 'Release: bookworm' 'Component: main' |
        sed -n 1p)
    [[ -n $mirror ]] || { echo "No Debian 12 mirror in this machine's apt sources." >&2; return 1; }

    mkdir -p "$state/sources" "$state/lists/partial"
    echo "$type [arch=amd64] $mirror $suite main" >"$state/sources/debian.list"
    local apt=(apt-get -qq -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$state/sources"
        -o "Dir::State::Lists=$state/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
        -o "APT::Sandbox::User=$(id -un)" -o Acquire::Retries=3)
    (cd "$downloads" && "${apt[@]}" update && "${apt[@]}" "$@") >&2
    rm -rf "$state"
}

# pdf.js, a third reader of our PDFs, from the npm registry; it draws with the canvas package that it brings along.
pdfjs_version=5.6.205
install_pdfjs() {
    local folder=$root/build/pdfjs
    [[ $(cat "$folder/installed" 2>/dev/null) == "$pdfjs_version" ]] && return 0
    rm -rf "$folder"
    mkdir -p "$folder"
    npm install --prefix "$folder" --no-save --no-package-lock --no-audit --no-fund --loglevel=error \
        "pdfjs-dist@$pdfjs_version" >&2
    echo "$pdfjs_version" >"$folder/installed"
}

# Debian has no libjpeg for MinGW, so the Windows builds compile it. CMake checks the archive's hash.
prepare_module_build() {
    install_packages "${module_packages[@]}"
    [[ -f $downloads/libjpeg-turbo_2.1.5.orig.tar.gz ]] ||
        download_from_debian deb-src bookworm source --download-only libjpeg-turbo
}

# build PRESET [CMAKE-OPTIONS...] [-- TARGETS...]
build() {
    local preset=$1 options=()
    shift
    while (($#)) && [[ $1 != -- ]]; do options+=("$1") && shift; done
    (cd "$root" && cmake --preset "$preset" --no-warn-unused-cli "${options[@]}" >/dev/null &&
        cmake --build --preset "$preset" ${2:+--target "${@:2}"})
}

# Fills build/seeds/TARGET with generated files and the regression cases.
make_seeds() {
    if [[ ! $seeds.done -nt $root/fuzz/make-seeds ]]; then
        rm -rf "$seeds"
        "$root/fuzz/make-seeds" "$seeds"
        touch "$seeds.done"
    fi
    [[ ! -d $root/fuzz/cases ]] || cp -r "$root/fuzz/cases/." "$seeds"
}

# The project's C++ files.
sources() {
    local folder
    for folder in platform imaging engine control tests fuzz bench cmake; do
        [[ ! -d $root/$folder ]] || find "$root/$folder" -name '*.cpp' -o -name '*.h'
    done
}

# What Wine calls an absolute path.
windows_path() {
    echo "Z:${1//\//\\}"
}

# write_invoice PDF: runs the example's script, which needs the module registered.
write_invoice() {
    local fonts=/usr/share/fonts/truetype/liberation
    rm -f "$1"
    "$root/scripts/wine" cscript //nologo "$(windows_path "$root/examples/invoice.vbs")" "$(windows_path "$1")" \
        "$(windows_path $fonts/LiberationSans-Regular.ttf)" "$(windows_path $fonts/LiberationSans-Bold.ttf)"
    # Wine's cscript reports success even if the script fails.
    [[ -f $1 ]] || { echo "examples/invoice.vbs wrote no PDF." >&2; return 1; }
}
