/*
 * Moves queries and stored procedures to the given connection, singly or for a whole data module;
 * each lets go of its open or prepared statement before it receives the connection's name and
 * object.
 */
#include "UComponents.h"

#include "Query.h"
#include "StoredProc.h"

void UInitFDQuery(TQuery& Requete, TDatabase& Connexion)
{
    Requete.Close();
    // A statement prepared on the former connection cannot run on this one.
    Requete.UnPrepare();
    Requete.DatabaseName = QString::fromLatin1(NomConnexionComplement);
    Requete.SetDatabase(&Connexion);
    Requete.PacketRecords = -1;
}

void UInitFDStoredProc(TStoredProc& Procedure, TDatabase& Connexion)
{
    Procedure.UnPrepare();
    Procedure.DatabaseName = QString::fromLatin1(NomConnexionComplement);
    Procedure.SetDatabase(&Connexion);
}

void InitDataModule(QObject& DataModule, TDatabase& Connexion)
{
    // findChildren searches the whole tree below the module, not just its direct children.
    for (TQuery* requete : DataModule.findChildren<TQuery*>())
        UInitFDQuery(*requete, Connexion);
    for (TStoredProc* procedure : DataModule.findChildren<TStoredProc*>())
        UInitFDStoredProc(*procedure, Connexion);
}
