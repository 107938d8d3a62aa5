#pragma once
// The request identifiers the follow-up screen lists, which the searches send to the service ten
// at a time: each identifier is sent once (TRAITE "T" once taken).

#include "ClientDataSet.h"

#include <QString>
#include <QStringList>

class TIdentifiantsDemandes {
public:
    // The most identifiers one search sends.
    static constexpr int ParRecherche = 10;

    TIdentifiantsDemandes();

    // Emptied, or created on first use.
    void Vider();
    void Ajouter(const QString& Identifiant);
    // The next identifiers not yet sent, in the order listed, now marked sent; empty once all are.
    QStringList ProchaineRecherche();
    // Whether an identifier listed is still to be sent.
    bool ResteARechercher();

    // ID text 36, TRAITE "F" or "T".
    TClientDataSet CdsIdDP;
};
