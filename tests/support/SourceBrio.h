#pragma once
// A Brio database file made from the script of its tables (tests/support/brio), complete or in its
// older form without the columns later Brio versions added, its text columns in the character set
// a test names (an older Windows program left WIN1252, ISO8859_1 or NONE), with the rows a test
// gives it.

#include "ValeurSql.h"

#include <QString>

enum class VarianteBrio { Complete, Ancienne };

class SourceBrio {
public:
    // Creates the file at that path (removed first when it exists).
    SourceBrio(const QString& Chemin, VarianteBrio Variante = VarianteBrio::Complete, const QString& JeuCaracteres = QStringLiteral("UTF8"));
    const QString& chemin() const { return chemin_; }
    // One row of the table, its columns bound by name, through a connection in that character set
    // (NONE: a QByteArray goes into a text column byte for byte, as an older program wrote it).
    void inserer(const QString& Table, const ParametresSql& Colonnes, const QString& JeuConnexion = QStringLiteral("UTF8"));
    // A statement of the test's own (a table dropped to make a source incomplete).
    void executer(const QString& Texte);

private:
    QString chemin_;
};
