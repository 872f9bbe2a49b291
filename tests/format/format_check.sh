#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what .clang-format makes
# of it, naming each such file; clang-format -i on them mends it.
# Usage: format_check.sh SOURCE_ROOT
set -uo pipefail
root="$1"
if ! command -v clang-format >/dev/null; then
  echo "FAIL: clang-format is not installed (scripts/install-deps.sh --tests installs it)"
  exit 1
fi
cd "$root" || exit 1
drifted=()
while IFS= read -r -d '' file; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || drifted+=("$file")
done < <(find app audio bench game render scene tests tools ui -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ ${#drifted[@]} -gt 0 ]; then
  echo "FAIL: these files differ from .clang-format (run clang-format -i on them):"
  printf '  %s\n' "${drifted[@]}"
  exit 1
fi
echo "every C++ file is as .clang-format has it ($(clang-format --version))"
