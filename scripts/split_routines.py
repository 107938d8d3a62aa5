#!/usr/bin/env python3
"""Takes the procedures, functions, triggers and views out of the numbered scripts of database/ and
keeps each one's last definition in database/<area>/<NAME>.sql; the numbered scripts, left with
tables, indexes, generators and data, go to database/schema/.

Re-runnable: a numbered script that still defines a routine (one added since, at the top of
database/ or in database/schema/) replaces that routine's file and loses the definition; a DROP of
a routine removes its file and becomes a drop that passes when the routine is missing. A row
statement of a script that calls a routine, or writes a table a trigger watches, needs the
routines: it moves after the marker line `--@routines`, and runs once the routine set is applied.
An ALTER of a routine without its definition (ALTER TRIGGER x INACTIVE) stops the tool: the change
belongs in the routine's file, which the set would otherwise give back.

Usage: split_routines.py [DATABASE_FOLDER]"""

import re
import sys
from pathlib import Path

KINDS = ("PROCEDURE", "FUNCTION", "TRIGGER", "VIEW")
DEFINITION = re.compile(
    r"^(?:CREATE\s+OR\s+ALTER|CREATE|ALTER|RECREATE)\s+(PROCEDURE|FUNCTION|TRIGGER|VIEW)\s+\"?([A-Z0-9_$]+)\"?", re.I)
DROP = re.compile(r"^DROP\s+(PROCEDURE|FUNCTION|TRIGGER|VIEW)\s+\"?([A-Z0-9_$]+)\"?\s*$", re.I)
ROWS = re.compile(r"^(INSERT|UPDATE|DELETE|MERGE|EXECUTE|SELECT|WITH)\b", re.I)
TRIGGER_TABLE = re.compile(r"\b(?:FOR|ON)\s+\"?([A-Z0-9_$]+)\"?", re.I)
WRITTEN_TABLE = re.compile(r"^(?:INSERT\s+INTO|UPDATE|DELETE\s+FROM|MERGE\s+INTO|UPDATE\s+OR\s+INSERT\s+INTO)\s+\"?([A-Z0-9_$]+)", re.I)
SET_TERM = re.compile(r"^\s*SET\s+TERM\s+(\S+)\s*$", re.I)
MARKER = "--@routines"
# A procedure that shared its name with a function: it lives on under a name of its own, and its
# callers call it so.
RENAMED = {("PROCEDURE", "PART_BIENS_DOCUMENT"): "PART_BIENS_LIGNES_DOCUMENT"}
CALLS_RENAMED = [(re.compile(r"\bEXECUTE\s+PROCEDURE\s+PART_BIENS_DOCUMENT\b", re.I), "EXECUTE PROCEDURE PART_BIENS_LIGNES_DOCUMENT")]
SCHEMA = "schema"

# Areas of the routines, after the subsystem folders of main/ and addon/ (import: the reading of
# an older edition's files): the first pattern that matches the name wins; setup takes the rest.
AREAS = [
    ("import", r"^IMPORT_|^PURGE_DATA_IMPORT$"),
    ("addon", r"(^|_)SAP(_|$)|INSEE|URSSAF|ADHERENT|COMMUNE|PAYS_NAISS|DDE_PAI"),
    ("vat", r"(^|_)TVA|CA3|CA12"),
    ("dashboard", r"TABLEAU_BORD|ALERTE|TACHE"),
    ("accounting", r"COMPTA|ECRITURE|(^|_)ECR(_|$)|JOURNA|COMPTE|EXERCICE|CLOTURE|BROUILLON|POSTER|LETTRAGE|A_NOUVEAU|CONTREPASSER|TRANSFERT"),
    ("articles", r"(^|_)ART(_|ICLE|$)|STOCK|TARIF|ECO_PART|FAMILLE|UNITE|PART_BIENS"),
    ("charges", r"COTIS|CONT_FORM|(^|_)SSI(_|$)|CHARGE|CHRG|TAUX|ACCRE|COMMISSION|VALEUR_CA|PERIODE"),
    ("purchases", r"ACHAT|FOURN|(^|_)FOU(_|$)|DEPENSE|TYPE_DEP"),
    ("payments", r"REGLEMENT|RGLT|RECETTE|(^|_)REC(_|$)|BORDEREAU|VIREMENT|BANQUE|BQE|TRESO|MODE_PAI|ECHEANC|ENCA|PAIEMENT|DEBOURS|"
                 r"MNT_REGLE|TYPE_REC"),
    ("customers", r"CLI|PROSPECT|CONTACT|SUIV|RELANCE|HISTO|STATUT|ENTITE"),
    ("messaging", r"MAIL"),
    ("sales", r"DOC|FACT|DEVIS|AVOIR|ACOMPTE|ACPT|LIGNE|(^|_)DF(_|$)|VENTE|MONTANT|BDC|NUM|SOMME|POIDS|SORTE|SERIE|INTERVENTION|MNT_|LIEN_DEV"),
]


def area(name):
    for folder, pattern in AREAS:
        if re.search(pattern, name):
            return folder
    return "setup"


def statements(text):
    """Yields (start, end, statement, terminator) as the program's runner cuts a script: at the
    terminator, which SET TERM changes; end is after the terminator; a SET TERM has statement None."""
    terminator = ";"
    start = i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c in "'\"":
            end = text.find(c, i + 1)
            i = n if end < 0 else end + 1
        elif text.startswith("--", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif text.startswith(terminator, i):
            i += len(terminator)
            body = text[start:i - len(terminator)]
            statement = re.sub(r"^(\s*--[^\n]*\n)*", "", body).strip()
            term = SET_TERM.match(statement)
            if term:
                yield start, i, None, terminator
                terminator = term.group(1)
            elif re.sub(r"--[^\n]*", "", statement).strip():
                yield start, i, statement, terminator
            start = i
        else:
            i += 1
    if re.sub(r"--[^\n]*", "", text[start:]).strip():
        yield start, n, text[start:].strip(), terminator


def leading_comment(text, start):
    """What comes between the previous statement's terminator and a statement, cut in two: what
    stays (a script's own header, blank lines) and the comment lines right above the statement,
    which go with it."""
    chunk = text[start:]
    lead = re.match(r"(?:[ \t]*(?:--[^\n]*)?\n)*", chunk).group(0)
    own = re.search(r"(?:^|\n)((?:[ \t]*--[^\n]*\n)*)\Z", lead)
    comment = own.group(1) if own else ""
    return chunk[:len(lead) - len(comment)], comment


def as_create_or_alter(statement, kind, name, trigger_tables):
    """The definition written as CREATE OR ALTER; an ALTER TRIGGER without its table takes it from
    the trigger's creation."""
    head = DEFINITION.match(statement)
    rest = statement[head.end():]
    for pattern, call in CALLS_RENAMED:
        rest = pattern.sub(call, rest)
    if kind == "TRIGGER" and not re.match(r"\s+(?:FOR|ON)\b", rest, re.I) and not re.match(r"\s+(?:ACTIVE|INACTIVE)?\s*(?:BEFORE|AFTER)\s+(?:CONNECT|DISCONNECT|TRANSACTION)", rest, re.I):
        rest = " FOR " + trigger_tables[name] + rest
    if kind == "VIEW" and statement.upper().startswith("RECREATE"):
        pass
    return "CREATE OR ALTER %s %s%s" % (kind, name, rest)


def routine_text(comment, kind, definition):
    if kind == "VIEW":
        return "%s%s;\n" % (comment, definition)
    return "%sSET TERM ^ ;\n\n%s^\n\nSET TERM ; ^\n" % (comment, definition)


def existing_routines(database):
    found = {}
    for path in database.glob("*/*.sql"):
        if path.parent.name != SCHEMA:
            found[path.stem.upper()] = path
    return found


def clean_script(text):
    """A script without empty SET TERM pairs and with at most one blank line in a row."""
    text = re.sub(r"SET\s+TERM\s+(\S+)\s*;\s*(?:\s*--[^\n]*\n|\s)*SET\s+TERM\s+;\s*\1", "", text, flags=re.I)
    text = re.sub(r"\n[ \t]*(\n[ \t]*)+\n", "\n\n", text)
    return text.strip() + "\n" if text.strip() else ""


def conditional_drop(kind, name):
    table = {"PROCEDURE": ("RDB$PROCEDURES", "RDB$PROCEDURE_NAME"), "FUNCTION": ("RDB$FUNCTIONS", "RDB$FUNCTION_NAME"),
             "TRIGGER": ("RDB$TRIGGERS", "RDB$TRIGGER_NAME"), "VIEW": ("RDB$RELATIONS", "RDB$RELATION_NAME")}[kind]
    return ("EXECUTE BLOCK AS\nBEGIN\n  IF (EXISTS(SELECT 1 FROM %s WHERE %s = '%s')) THEN\n    EXECUTE STATEMENT 'DROP %s %s';\nEND"
            % (table[0], table[1], name, kind, name))


def main():
    database = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "database")
    schema = database / SCHEMA
    schema.mkdir(exist_ok=True)
    scripts = sorted(list(database.glob("[0-9]*.sql")) + list(schema.glob("[0-9]*.sql")), key=lambda p: p.name)
    routines = existing_routines(database)
    callables = set()      # procedures, functions and views known so far
    watched = set()        # tables a trigger watches
    trigger_tables = {}
    for path in routines.values():
        for _, _, statement, _ in statements(path.read_text(encoding="utf-8")):
            if statement:
                match = DEFINITION.match(statement)
                if match:
                    kind, name = match.group(1).upper(), match.group(2).upper()
                    if kind != "TRIGGER":
                        callables.add(name)
                    elif kind == "TRIGGER":
                        table = TRIGGER_TABLE.search(statement[match.end():])
                        if table:
                            trigger_tables[name] = table.group(1).upper()
                            watched.add(table.group(1).upper())
    for script in scripts:
        text = script.read_text(encoding="utf-8")
        before, marker, after = text.partition(MARKER + "\n")
        # A script already split is left as it is: its row statements were placed once, against
        # the triggers of its time.
        if script.parent == schema and not any(
                statement and (DEFINITION.match(statement) or DROP.match(statement)) for _, _, statement, _ in statements(before)):
            continue
        kept = []
        deferred = [after] if marker else []
        changed = False
        cursor = 0
        for start, end, statement, terminator in statements(before):
            if statement is None:
                continue
            definition = DEFINITION.match(statement)
            dropped = DROP.match(statement)
            stays, comment = leading_comment(before, start)
            # ALTER TRIGGER X INACTIVE and the like change a definition the next application of the
            # set would give back: the routine's file is the place for the change.
            if definition and statement.upper().startswith("ALTER") and not re.search(r"\bAS\b", statement, re.I):
                sys.exit("%s: %s changes a routine without its definition: write the change in the routine's file"
                         % (script.name, statement.splitlines()[0]))
            if definition:
                kind, name = definition.group(1).upper(), definition.group(2).upper()
                name = RENAMED.get((kind, name), name)
                if kind == "TRIGGER":
                    table = TRIGGER_TABLE.search(statement[definition.end():].split(" AS", 1)[0]) if not statement.upper().startswith("ALTER") else None
                    if table:
                        trigger_tables[name] = table.group(1).upper()
                    if name in trigger_tables:
                        watched.add(trigger_tables[name])
                else:
                    callables.add(name)
                target = routines.get(name) or database / area(name) / (name + ".sql")
                target.parent.mkdir(exist_ok=True)
                target.write_text(routine_text(comment, kind, as_create_or_alter(statement, kind, name, trigger_tables)), encoding="utf-8")
                routines[name] = target
                kept.append(before[cursor:start] + stays)
                cursor = end
                changed = True
            elif dropped:
                kind, name = dropped.group(1).upper(), dropped.group(2).upper()
                if name in routines:
                    routines.pop(name).unlink()
                callables.discard(name)
                kept.append(before[cursor:start] + stays)
                kept.append(comment + "SET TERM ^ ;\n" + conditional_drop(kind, name) + "^\nSET TERM ; ^\n")
                cursor = end
                changed = True
            elif ROWS.match(statement):
                words = set(re.findall(r"[A-Z0-9_$]+", re.sub(r"'[^']*'", "", statement.upper())))
                written = WRITTEN_TABLE.match(statement)
                if words & callables or (written and written.group(1).upper() in watched):
                    kept.append(before[cursor:start])
                    deferred.insert(len(deferred) - (1 if marker else 0), ("SET TERM %s ;\n" % terminator if terminator != ";" else "")
                                    + before[start:end].strip("\n") + "\n" + ("SET TERM ; %s\n" % terminator if terminator != ";" else ""))
                    cursor = end
                    changed = True
        kept.append(before[cursor:])
        result = clean_script("".join(kept)) or "-- Its procedures, triggers and views are kept apart, one file each.\n"
        if deferred:
            result += "\n" + MARKER + "\n" + "".join(d if isinstance(d, str) else d for d in deferred).lstrip("\n")
        target = schema / script.name
        if changed or script.parent != schema:
            target.write_text(result, encoding="utf-8")
            if script.parent != schema:
                script.unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main())
