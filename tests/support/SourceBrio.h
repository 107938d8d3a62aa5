#pragma once
// A Brio database file made from the script of its tables (tests/support/brio), complete or in its
// older form without the columns later Brio versions added, with the rows a test gives it.

#include "ValeurSql.h"

#include <QString>

enum class VarianteBrio { Complete, Ancienne };

class SourceBrio {
public:
    // Creates the file at that path (removed first when it exists).
    SourceBrio(const QString& Chemin, VarianteBrio Variante = VarianteBrio::Complete);
    const QString& chemin() const { return chemin_; }
    // One row of the table, its columns bound by name.
    void inserer(const QString& Table, const ParametresSql& Colonnes);
    // A statement of the test's own (a table dropped to make a source incomplete).
    void executer(const QString& Texte);

private:
    QString chemin_;
};
