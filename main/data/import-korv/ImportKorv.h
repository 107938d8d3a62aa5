#pragma once
// The import of a Brio database into this one: the source is checked first (its tables and columns,
// then every row the copy reads), the current database backed up, then emptied of what the copy
// fills and filled table by table behind the wait window. A row that cannot be written is reported
// in its own box and skipped; any other failure puts the backup back in place.

#include "Query.h"
#include "StoredProc.h"

#include <QObject>

#include <map>
#include <memory>

class TDatabase;

// The import's procedures: one per step, kept from run to run, with the purge of the current
// tables and the closing one, and the two lookups in the source. The source queries are made
// afresh at each step, so that their columns are always those of the file connected now (an
// older Brio lacks some).
class TMdImportKORV : public QObject {
    Q_OBJECT
public:
    TMdImportKORV(TDatabase& Cible, TDatabase& Source, QObject* owner = nullptr);

    // The procedure of a step that stores its rows through one.
    TStoredProc& Procedure(const QString& Nom);
    TStoredProc SpPurgeDataImport;
    TStoredProc SpImportNewTable;

    // The fiscal year of a document of the source; null when the source does not hold it.
    QVariant ExerciceBrio(const QString& DfNum, const QString& DfType);
    // The total of the source's expenses that refund that document, 0 when none does.
    double RemboursementsBrio(const QString& DfNum);

private:
    std::map<QString, std::unique_ptr<TStoredProc>> procedures_;
    TQuery exercice_;
    TQuery remboursements_;
};

inline TMdImportKORV* MdImportKORV = nullptr;

// The first table or column of a step that the connected source lacks ("TABLE" or "TABLE.COLUMN"),
// read from its metadata; empty when the source has them all.
QString ElementBrioAbsent(TDatabase& Source);

// The first table of a step that the connected source cannot read whole, with the engine's
// message ("TABLE : message"), each step's rows read once as the copy reads them; empty when it
// reads them all.
QString SourceBrioIllisible(TDatabase& Source);

// The engine's own message of a failure.
QString MessageImport(const std::exception& e);

// The whole run, DbDIVAR of the base data module connected and the user's consent given. True
// when the copy ran to its end: RelanceRequise is then set and the program is to end.
bool ImporterDonneesKorv();

// The copy alone, group by group; a failure outside the row guards ends it by its exception.
bool ImporterBaseKorv();
