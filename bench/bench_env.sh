# Sourced by the bench scripts that set the game beside reference programs: finds the game and
# the references, and a scratch folder that goes at exit.
#   bench_env BUILD_DIR REFS_DIR REFERENCE...
# BUILD_DIR defaults to build/release; REFS_DIR to the reference programs beside the project.
# Sets root, build, refs, game and work.
bench_env() {
    root=$(cd "$(dirname "$0")/.." && pwd)
    build=${1:-$root/build/release}
    refs=${2:-$root/../shared/bench-refs}
    shift 2
    game=$build/bin/lava-leap
    [ -x "$game" ] || { echo "no game at $game; build the release preset first" >&2; exit 1; }
    for f in "$@"; do
        [ -f "$refs/$f" ] || { echo "no $refs/$f" >&2; exit 1; }
    done
    command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}
