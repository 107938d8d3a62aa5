/*
 * Keeps a list of identifiers in a client dataset and hands them out in lots. ProchaineRecherche
 * marks the rows it takes, so calling it while ResteARechercher is true walks through the whole
 * list once.
 */
#include "IdentifiantsDemandes.h"

#include "Field.h"

TIdentifiantsDemandes::TIdentifiantsDemandes()
{
    CdsIdDP.AddField(QStringLiteral("ID"), ftString, 36);
    CdsIdDP.AddField(QStringLiteral("TRAITE"), ftString, 1);
}

void TIdentifiantsDemandes::Vider()
{
    if (!CdsIdDP.Active())
        CdsIdDP.CreateDataSet();
    CdsIdDP.EmptyDataSet();
}

void TIdentifiantsDemandes::Ajouter(const QString& Identifiant)
{
    if (!CdsIdDP.Active())
        CdsIdDP.CreateDataSet();
    CdsIdDP.Append();
    CdsIdDP.FieldByName(QStringLiteral("ID")).SetAsString(Identifiant);
    CdsIdDP.FieldByName(QStringLiteral("TRAITE")).SetAsString(QStringLiteral("F"));
    CdsIdDP.Post();
}

QStringList TIdentifiantsDemandes::ProchaineRecherche()
{
    QStringList lot;
    if (!CdsIdDP.Active())
        return lot;
    // Each call rescans from the first row and skips those taken: 23 identifiers come out as 10,
    // 10, 3, then an empty list.
    for (CdsIdDP.First(); !CdsIdDP.Eof() && lot.size() < ParRecherche; CdsIdDP.Next()) {
        if (CdsIdDP.FieldByName(QStringLiteral("TRAITE")).AsString() != QLatin1String("F"))
            continue;
        lot << CdsIdDP.FieldByName(QStringLiteral("ID")).AsString();
        // The mark is set on taking, before the caller sends anything, so a lot whose search fails
        // is not offered again.
        CdsIdDP.Edit();
        CdsIdDP.FieldByName(QStringLiteral("TRAITE")).SetAsString(QStringLiteral("T"));
        CdsIdDP.Post();
    }
    return lot;
}

bool TIdentifiantsDemandes::ResteARechercher()
{
    if (!CdsIdDP.Active())
        return false;
    // The scan moves the current row of the public CdsIdDP.
    for (CdsIdDP.First(); !CdsIdDP.Eof(); CdsIdDP.Next())
        if (CdsIdDP.FieldByName(QStringLiteral("TRAITE")).AsString() == QLatin1String("F"))
            return true;
    return false;
}
