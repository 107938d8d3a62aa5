#!/usr/bin/env bash
# Times the start-up of the add-on three times (once in the smoke run, BENCH_SMOKE set) on a company
# made as the main program leaves it, with the version file served on 127.0.0.1.
set -euo pipefail
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
work=$(mktemp -d)
trap 'kill $serveur 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/site/telecharger" "$work/home/.config/BRENVO-Zozuv-Oridurud-TVA"
printf '2024-Update-3.08\r\nBrenvo_Setup\r\n' > "$work/site/telecharger/version-app-2.txt"
port=$((20000 + RANDOM % 20000))
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/site" >/dev/null 2>&1 &
serveur=$!
for _ in $(seq 50); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.1; done
donnees="$work/home/BRENVO-Zozuv-Oridurud"
printf '[Installation]\nSiteTelechargement=http://127.0.0.1:%s\n\n[Version]\nData=%s\n' "$port" "$donnees" \
  > "$work/home/.config/BRENVO-Zozuv-Oridurud-TVA/BRENVO-Zozuv-Oridurud-TVA.ini"
printf '{ "screens": [ { "name": "ecran", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] }\n' > "$work/ecran.json"
mkdir -p "$donnees"
"$build/database/create_database" "$donnees/RAVOZEZU.GDB"
FIREBIRD="$donnees/firebird" FIREBIRD_LOCK="$donnees/firebird/lock" isql-fb -q -user SYSDBA "$donnees/RAVOZEZU.GDB" >/dev/null <<SQL
INSERT INTO ENTREPRISE (ENT_RAISOC, ACTIVITE) VALUES ('Atelier Durand', 20);
INSERT INTO PARAM_GENE_APPLI (ID, APP_MDP) VALUES (1, 'F');
COMMIT;
SQL
runs=3
[ -n "${BENCH_SMOKE:-}" ] && runs=1
for _ in $(seq "$runs"); do
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM="offscreen:configfile=$work/ecran.json" \
    timeout 60 "$build/bench/bench_demarrage_complement" 2>${BENCH_ERR:-/dev/null}
done
