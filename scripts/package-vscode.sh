#!/usr/bin/env bash
# scripts/package-vscode.sh BUILD_DIR OUTPUT.vsix: packs the VS Code extension
# (its files as the build made them in BUILD_DIR/editors/vscode) into a .vsix
# with @vscode/vsce, its client library installed from npm.
set -euo pipefail
build_dir="$(cd "$1" && pwd)"
output="$(realpath -m "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$build_dir/editors/vscode/." "$work/"
cd "$work"
npm install --omit=dev --no-audit --no-fund --loglevel=error >/dev/null
npx --yes @vscode/vsce@2.32.0 package --skip-license --out "$output" >/dev/null
echo "$output"
