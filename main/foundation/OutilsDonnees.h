#pragma once
// Small pieces the data modules and their screens share: the flag values, a text written in the
// source's UTF-8, a field by its Latin-1 name, a query read again, an in-memory dataset emptied, the texts of a reference list,
// the debug trace and the walk that reworks every working line.

#include "ClientDataSet.h"
#include "OutilsRequetes.h"
#include "DataSet.h"
#include "Query.h"
#include "UClasses.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace donnees {

// One line of the debug log, written only while the debug flag is on.
inline void Journal(const QString& Texte)
{
    if (ModeDebug)
        LogDebug(Texte, CheminLogDebug());
}

// The texts DIF_LIB of a list of PARAMS, read again, in the order the database gives them.
inline QStringList LibellesListe(TQuery& Liste)
{
    Rouvrir(Liste);
    QStringList libelles;
    for (Liste.First(); !Liste.Eof(); Liste.Next())
        libelles << Liste.FieldByName(QStringLiteral("DIF_LIB")).AsString();
    return libelles;
}

// An in-memory dataset ready for new rows: made the first time, emptied afterwards.
inline void ViderOuCreer(TClientDataSet& Donnees)
{
    if (Donnees.Active())
        Donnees.EmptyDataSet();
    else
        Donnees.CreateDataSet();
}

// A row being browsed goes to edit; one already in edit or insert stays so.
inline void MettreEnEdition(TDataSet& DataSet)
{
    if (DataSet.State() == dsBrowse)
        DataSet.Edit();
}

// Every working line from the first, each edited by the rule and posted through the line rules;
// the line current before the walk is current again after it. A line whose post fails is given
// back as it was and the error ends the walk.
template <class Regle> void PourChaqueLigneModifiee(TDataSet& Lignes, Regle regle)
{
    const int courante = Lignes.RecNo();
    try {
        for (Lignes.First(); !Lignes.Eof(); Lignes.Next()) {
            Lignes.Edit();
            regle();
            Lignes.Post();
        }
    } catch (...) {
        if (Lignes.State() != dsBrowse)
            Lignes.Cancel();
        Lignes.SetRecNo(courante);
        throw;
    }
    Lignes.SetRecNo(courante);
}

} // namespace donnees
