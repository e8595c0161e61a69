#!/usr/bin/env bash
# What the set-up costs a fresh machine: the packages apt would add to a minimal Debian 12 for the list in
# tools/setup.sh (or the packages given), and their installed size.
#   tools/package/setup_footprint.sh [PACKAGE...]
# The minimal system is this machine's Essential and required packages with what they depend on (as
# debootstrap's minbase installs); apt simulates the install against a status file of only those, with
# --no-install-recommends as the set-up installs. Nothing is installed or downloaded.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
if [ $# -eq 0 ]; then
  mapfile -t packages < <(sed -n '/^PACKAGES=(/,/^)/p' "$ROOT/tools/setup.sh" | sed '1d;$d' | tr ' ' '\n' | grep .)
else
  packages=("$@")
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
python3 - >"$tmp/base" <<'PY'
import subprocess
out = subprocess.run(["dpkg-query", "-W", "-f=${Package}\t${Priority}\t${Essential}\t${Pre-Depends}, ${Depends}\t${Provides}\n"],
                     capture_output=True, text=True, check=True).stdout
packages, providers = {}, {}
for line in out.splitlines():
    name, priority, essential, depends, provides = line.split("\t")
    packages[name] = (priority, essential, depends)
    for p in provides.split(","):
        if p.strip():
            providers.setdefault(p.strip().split(" ")[0], []).append(name)
base, todo = set(), [n for n, (pr, es, _) in packages.items() if pr == "required" or es == "yes"]
while todo:
    name = todo.pop()
    if name in base:
        continue
    base.add(name)
    for dependency in packages[name][2].split(","):
        alternatives = [a.strip().split(" ")[0].split(":")[0] for a in dependency.split("|") if a.strip()]
        if not alternatives or any(a in base or set(providers.get(a, [])) & base for a in alternatives):
            continue
        for a in alternatives:  # the first alternative this machine has
            if a in packages or a in providers:
                todo.append(a if a in packages else providers[a][0])
                break
print("\n".join(sorted(base)))
PY
dpkg-query --status $(cat "$tmp/base") >"$tmp/status"
apt-get -s -o Dir::State::status="$tmp/status" -o Debug::NoLocking=1 install --no-install-recommends \
  "${packages[@]}" >"$tmp/simulated"
awk '$1 == "Inst" { print $2 }' "$tmp/simulated" | sort -u >"$tmp/added"
kb="$(xargs apt-cache show --no-all-versions <"$tmp/added" | awk '/^Installed-Size:/ { s += $2 } END { print s }')"
echo "setup footprint: ${#packages[@]} packages asked for; a minimal Debian of $(wc -l <"$tmp/base") packages" \
  "gets $(wc -l <"$tmp/added") more, $kb kB installed"
