/*
 * Ties a named savepoint to a scope: the constructor sets it, and the destructor rolls back to it
 * unless Release succeeded.
 */
#include "SavepointGuard.h"

#include "Database.h"

#include <stdexcept>

TSavepointGuard::TSavepointGuard(TDatabase& database, const QString& Nom)
    : database_(database)
    , nom_(Nom)
{
    // Outside a transaction the statement would commit at once: there would be nothing to undo.
    if (!database_.InTransaction())
        throw std::logic_error("Point de sauvegarde hors d'une transaction : " + Nom.toStdString());
    database_.ExecSQL(QStringLiteral("SAVEPOINT ") + nom_);
}

TSavepointGuard::~TSavepointGuard()
{
    // Once the transaction has ended, its savepoints are gone with it.
    if (!open_ || !database_.InTransaction())
        return;
    try {
        database_.ExecSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + nom_);
    } catch (const std::exception& e) {
        qWarning("Retour au point de sauvegarde %s impossible : %s", qUtf8Printable(nom_), e.what());
    }
}

void TSavepointGuard::Release()
{
    database_.ExecSQL(QStringLiteral("RELEASE SAVEPOINT ") + nom_);
    // Cleared only after the statement succeeds, so a failed release still leads to the rollback.
    open_ = false;
}
