# Shared by ./run and ./test: install what is missing, then configure and build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
PACKAGES="cmake ninja-build g++ qt6-base-dev unixodbc unixodbc-dev odbcinst libsqliteodbc sqlite3 xvfb xauth poppler-utils fonts-dejavu-core qt6-translations-l10n postgresql odbc-postgresql mariadb-server mariadb-client odbc-mariadb locales"

# install_packages [PACKAGE...]: PACKAGES and those named, when missing.
install_packages() {
  local missing=()
  for p in $PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# JOBS caps the build's parallel jobs (all cores by default); ccache is used
# when the machine has it.
JOBS="${JOBS:-$(nproc)}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"

# build [TARGET...]: configures, then builds the targets named (everything,
# tests and benchmarks included, when none is named).
build() {
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$BUILD" --parallel "$JOBS" "${targets[@]}"
}

# The two programs and what they load at run time (SQConfig's configuration
# library; the layouts, the schema and the help file are copied beside them
# when the build is configured).
build_programs() {
  build Teebook_International SQConfig
}
