/*
 * Builds the in-memory dataset that test reports run over, one record per TLigne in the order
 * given, and hands its ownership to the caller.
 */
#include "Lignes.h"

std::unique_ptr<TClientDataSet> CreerLignes(const std::vector<TLigne>& Lignes)
{
    auto donnees = std::make_unique<TClientDataSet>();
    donnees->AddField(QStringLiteral("FAMILLE"), ftString, 10);
    donnees->AddField(QStringLiteral("DESIGNATION"), ftString, 100);
    donnees->AddField(QStringLiteral("LIEN"), ftString, 100);
    donnees->AddField(QStringLiteral("TEXTE"), ftMemo);
    donnees->CreateDataSet();
    for (const TLigne& ligne : Lignes) {
        donnees->Append();
        donnees->FieldByName(QStringLiteral("FAMILLE")).SetAsString(ligne.Famille);
        donnees->FieldByName(QStringLiteral("DESIGNATION")).SetAsString(ligne.Designation);
        donnees->FieldByName(QStringLiteral("LIEN")).SetAsString(ligne.Lien);
        donnees->FieldByName(QStringLiteral("TEXTE")).SetAsString(ligne.Html);
        donnees->Post();
    }
    // The appends leave the cursor on the last record; the dataset is handed over standing on the
    // first.
    donnees->First();
    return donnees;
}

std::vector<TLigne> LignesNumerotees(int Nombre)
{
    std::vector<TLigne> lignes;
    // Numbered from 1, all in one family and so in one group; a count of zero gives no lines.
    for (int i = 1; i <= Nombre; ++i)
        lignes.push_back({QStringLiteral("A"), QStringLiteral("Ligne %1").arg(i), QString(), QString()});
    return lignes;
}
