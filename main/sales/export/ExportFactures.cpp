/*
 * Describes the invoice export and leaves its running to ExporterClasseur. The description holds
 * the file names, log texts, headings, row count and a callback that writes one row. For each
 * workbook row the callback borrows the matching record of the list, and every value is turned
 * into text before it reaches its cell.
 */
#include "ExportFactures.h"

#include "ExportClasseur.h"
#include "OutilsDonnees.h"

#include <iterator>

using namespace donnees;

namespace {

// Headings pair by position with the cells of EcrireFacture: a column added or moved here must be
// changed there too.
const char* const Entetes[] = {
    "N° Facture", "Code Client", "Raison Sociale / Nom prénom", "Objet", "Date", "HT", "TVA", "TTC", "Validée", "Réglée", "Réglée le...", "Annulée"};

// Only "T" reads as Oui; any other value reads as Non.
QString OuiNon(const TDataSet& Factures, const char* Nom)
{
    return Champ(Factures, Nom).AsString() == QLatin1String("T") ? QStringLiteral("Oui") : QStringLiteral("Non");
}

// A null date, such as the payment date of an unpaid invoice, leaves the cell empty.
QString JourOuVide(const TField& Champ)
{
    return Champ.IsNull() ? QString() : Champ.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Reads whichever record is current, so it has to run inside WithRecord.
void EcrireFacture(const TDataSet& Factures, TClasseurXlsx& Classeur, int Ligne)
{
    const QString cellules[] = {Champ(Factures, "DF_NUM").AsString(), Champ(Factures, "CLI_CODE").AsString(),
        Champ(Factures, "CLI_RAISOC").AsString(), Champ(Factures, "DF_REF").AsString(), JourOuVide(Champ(Factures, "DF_DATE")),
        TexteMontantExport(Champ(Factures, "DF_MONTANT").AsFloat()), TexteMontantExport(Champ(Factures, "DF_MONTANT_TVA").AsFloat()),
        TexteMontantExport(Champ(Factures, "DF_MONTANT_TTC").AsFloat()), OuiNon(Factures, "DF_VALIDE"), OuiNon(Factures, "DF_REGLEE"),
        JourOuVide(Champ(Factures, "DF_DATE_REGLEE")), OuiNon(Factures, "DF_ANNULEE")};
    for (int colonne = 0; colonne < int(std::size(cellules)); ++colonne)
        Classeur.Texte(Ligne, colonne, cellules[colonne]);
}

} // namespace

QString TexteMontantExport(double Valeur)
{
    // 15 significant digits: 0.1 + 0.2 reads 0,3, not the double's last digits.
    return QString::number(Valeur, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

void ExporterFactures(const TDataSet& Factures)
{
    TExportClasseur export_;
    export_.NomClasseur = QStringLiteral("factures-");
    export_.NomLog = QStringLiteral("factures");
    export_.Operation = QStringLiteral(" D'EXPORT DES FACTURES ");
    export_.OperationFin = QStringLiteral(" D'EXPORT DES FACTURES");
    export_.LibelleCompte = QStringLiteral("Nombre de factures exportées         : ");
    export_.LibelleErreur = QStringLiteral("Erreur : ");
    export_.TitreLog = QStringLiteral("Résultat de l'exportation des factures");
    export_.MessageDossier = QStringLiteral("Votre fichier Excel a été exporté dans le répertoire : ");
    for (const char* entete : Entetes)
        export_.Entetes << QString::fromUtf8(entete);
    // A closed list counts as zero invoices, since its record count is not asked for.
    export_.Lignes = Factures.Active() ? Factures.RecordCount() : 0;
    // Row 0 holds the headings, so workbook row 1 takes record 0 and row 5 takes record 4.
    export_.Ecrire
        = [&Factures](TClasseurXlsx& Classeur, int Ligne) { Factures.WithRecord(Ligne - 1, [&] { EcrireFacture(Factures, Classeur, Ligne); }); };
    ExporterClasseur(export_);
}
