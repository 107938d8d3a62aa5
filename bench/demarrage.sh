#!/usr/bin/env bash
# Times the start-up of the main program, or of the add-on with "complement" as second argument,
# three times (once in the smoke run, BENCH_SMOKE set), with the version file served on 127.0.0.1
# so that the update check answers as it does on line.
set -euo pipefail
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
programme=${2:-principal}
work=$(mktemp -d)
trap 'kill $serveur 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/site/telecharger" "$work/home/.config/BRENVO-Zozuv-Oridurud-TVA"
printf '2024-Update-3.08\nBrenvo_Setup\n' > "$work/site/telecharger/version-app-2.txt"
# The server takes a free port of the system's choice and tells it once it listens, however long
# a loaded machine makes its start.
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/site" >"$work/serveur.txt" 2>/dev/null &
serveur=$!
port=""
while [ -z "$port" ]; do
  kill -0 "$serveur" 2>/dev/null || { echo "le serveur de la version ne démarre pas" >&2; exit 1; }
  port=$(sed -n 's/^Serving HTTP on .* port \([0-9]*\) .*/\1/p' "$work/serveur.txt" 2>/dev/null || true)
  [ -n "$port" ] || sleep 0.05
done
donnees="$work/home/BRENVO-Zozuv-Oridurud"
reglages="$work/home/.config/BRENVO-Zozuv-Oridurud-TVA/BRENVO-Zozuv-Oridurud-TVA.ini"
printf '[Installation]\nSiteTelechargement=http://127.0.0.1:%s\n\n[product_installation]\nNouveautes=true\n' "$port" > "$reglages"
printf '{ "screens": [ { "name": "ecran", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] }\n' > "$work/ecran.json"
# A company with one fiscal year, as after the first-run wizard; the add-on's run finds it where the
# main program named its database, with the general parameters it wrote.
executable="$build/main/shell/bench_demarrage"
parametres=""
if [ "$programme" = complement ]; then
  executable="$build/bench/bench_demarrage_complement"
  parametres="INSERT INTO PARAM_GENE_APPLI (ID, APP_MDP) VALUES (1, 'F');"
  printf '\n[Version]\nData=%s\n' "$donnees" >> "$reglages"
fi
mkdir -p "$donnees"
"$build/database/create_database" "$donnees/RAVOZEZU.GDB"
FIREBIRD="$donnees/firebird" FIREBIRD_LOCK="$donnees/firebird/lock" isql-fb -q -user SYSDBA "$donnees/RAVOZEZU.GDB" >/dev/null <<SQL
INSERT INTO ENTREPRISE (ENT_RAISOC, ACTIVITE, ENT_CAISSE, ENT_CIPAV_PRINC, ENT_DOM, SSI, DT_DEBUT_ACT, DATE_DEB_ACCRE)
  VALUES ('Atelier Durand', 20, 'T', 'F', 'F', 'F', '2014-09-01', '2014-09-01');
INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) VALUES (1, '$(date +%Y)-01-01', '$(date +%Y)-12-31', 'F', 'T');
$parametres
COMMIT;
SQL
runs=3
[ -n "${BENCH_SMOKE:-}" ] && runs=1
for _ in $(seq "$runs"); do
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM="offscreen:configfile=$work/ecran.json" \
    timeout 60 "$executable" 2>/dev/null
done
