#!/usr/bin/env bash
# Installs the build BUILD_DIR into a scratch prefix and runs the program from
# there on the installed examples: it must show their first pair and end
# with exit code 0 when its input ends; the tools must run from there too, and
# their man pages and bash completion be installed.
set -uo pipefail

build_dir=${1:?usage: install_test.sh BUILD_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

if ! cmake --install "$build_dir" --prefix "$prefix" >"$prefix/install.log" 2>&1; then
  cat "$prefix/install.log" >&2
  echo "cmake --install failed" >&2
  exit 1
fi
program=$prefix/bin/varlune
examples=$prefix/share/varlune/examples
for file in "$program" "$examples/tiny-a.txt" "$examples/tiny-b.txt"; do
  if [[ ! -e $file ]]; then
    echo "not installed: ${file#"$prefix"/}" >&2
    exit 1
  fi
done
if [[ ! -x $program ]]; then
  echo "the installed program is not executable" >&2
  exit 1
fi

cd "$examples"
output=$(printf 'tiny-a.txt\rtiny-b.txt\r' | "$program")
status=$?
if ((status != 0)); then
  echo "the installed program ended with $status" >&2
  exit 1
fi
if ! grep -q '(word pair #1, pass #1)' <<<"$output"; then
  printf 'the installed program did not show pair 1:\n%s\n' "$output" >&2
  exit 1
fi
tool=$prefix/bin/varlune-cldf
if [[ ! -x $tool ]] || [[ $("$tool" --version) != "varlune-cldf "* ]]; then
  echo "varlune-cldf is not installed or does not run from the prefix" >&2
  exit 1
fi
report=$prefix/bin/varlune-report
if ! first_row=$("$report" tiny-a.txt tiny-b.txt | sed -n 2p) ||
  [[ $first_row != 1$'\t'1$'\t'acqua$'\t'agua$'\t'* ]]; then
  printf 'the installed varlune-report did not report pair 1: %s\n' "${first_row:-}" >&2
  exit 1
fi
for page in varlune varlune-cldf varlune-report; do
  if [[ ! -s $prefix/share/man/man1/$page.1 ]] || ! grep -q '^\.SH NAME' "$prefix/share/man/man1/$page.1"; then
    echo "the man page $page(1) is not installed" >&2
    exit 1
  fi
done
for tool in varlune-cldf varlune-report; do
  completion=$prefix/share/bash-completion/completions/$tool
  if [[ ! -s $completion ]] || ! grep -q "^complete -F _${tool//-/_} $tool\$" "$completion"; then
    echo "the bash completion of $tool is not installed" >&2
    exit 1
  fi
done
echo "Installed and ran from $prefix."
