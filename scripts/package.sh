#!/usr/bin/env bash
# Builds the Debian package: sets up and builds as scripts/setup.sh does (release build in
# build-package/), then lets CPack make quillcast-lite_<version>_<arch>.deb there.
# Usage: scripts/package.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-package}
"$here/scripts/setup.sh" "$build" quillcast-lite qc_manpage
(cd "$build" && cpack -G DEB >/dev/null) || { echo "package: CPack could not make the package" >&2; exit 1; }
deb=$(ls -t "$build"/quillcast-lite_*.deb | head -n1)
echo "$deb"
