/*
 * Exports the detail lines of either all listed documents or the current one. The user's answer
 * becomes a list of record ranks; ExporterClasseur then asks for one document at a time, and
 * TLignesDocuments runs its query for that document and writes as many rows as it has lines. The
 * row reached is handed from one document to the next, so the rows follow on without gaps.
 */
#include "ExportLignes.h"

#include "DeclarationModule.h"
#include "ExportClasseur.h"
#include "JournalExport.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "TransactionGuard.h"

#include <functional>
#include <numeric>
#include <vector>

using namespace donnees;

namespace {

// Same order as the column numbers 0 to 11 written by TLignesDocuments::Ecrire.
const char* const Entetes[] = {"N° Facture", "N° ligne", "Article/Prestation", "Désignation", "Biens/Services", "Quantité", "Unité", "Prix Unitaire",
    "Total Brut", "Type Remise", "Remise", "Montant ligne"};

// Any kind other than "DV", "BC" and "AV" gets the invoice wording.
QString Question(const QString& Type)
{
    if (Type == QLatin1String("DV"))
        return QStringLiteral("Voulez-vous exporter toutes les lignes de tous les devis ou du devis sélectionné dans le tableau ?");
    if (Type == QLatin1String("BC"))
        return QStringLiteral(
            "Voulez-vous exporter toutes les lignes de tous les bons de commande ou du bon de commande sélectionné dans le tableau ?");
    if (Type == QLatin1String("AV"))
        return QStringLiteral("Voulez-vous exporter toutes les lignes de tous les avoirs ou de l'avoir sélectionné dans le tableau ?");
    return QStringLiteral("Voulez-vous exporter toutes les lignes de toutes les factures ou de la facture sélectionnée dans le tableau ?");
}

// A code outside A, P and M gives an empty cell.
QString TypeRemise(const QString& Code)
{
    if (Code == QLatin1String("A"))
        return QStringLiteral("Aucune");
    if (Code == QLatin1String("P"))
        return QStringLiteral("En %");
    if (Code == QLatin1String("M"))
        return QStringLiteral("En €");
    return {};
}

// Owns the single query that serves every document of an export: only its three parameters change
// between two documents.
class TLignesDocuments {
public:
    // Rows come in DF_NB_LIG order, while the number shown in the workbook is DF_LIG.
    TLignesDocuments()
    {
        DeclarerLecture(requete_, QStringLiteral("QrLignesExport"),
            QStringLiteral("Select DF_LIG, ART_CODE, ART_DESIGNATION_TXT, TYPE_ART, ART_QTE, UNITE, ART_PU, DF_TYPE_REMISE, DF_REMISE, "
                           "DF_MNT_LIG FROM LIGNE_DF WHERE ID_EXERCICE =:ID_EXERCICE AND DF_NUM =:DF_NUM AND DF_TYPE =:DF_TYPE "
                           "ORDER BY DF_NB_LIG"));
    }

    // Lets the export open its transaction on the query's own database and prepare the statement
    // before the first document.
    TQuery& Requete() { return requete_; }

    // The lines of the document of that row, one workbook row each from Ligne on; the row after them.
    int Ecrire(const TDataSet& Documents, int Rang, TClasseurXlsx& Classeur, int Ligne)
    {
        // Kept outside the borrowed record because it is repeated on each row, after the list's
        // own position is back.
        QString numero;
        Documents.WithRecord(Rang, [&] {
            numero = Champ(Documents, "DF_NUM").AsString();
            requete_.Close();
            requete_.ParamByName(QStringLiteral("ID_EXERCICE")).SetValue(Champ(Documents, "ID_EXERCICE").Value());
            requete_.ParamByName(QStringLiteral("DF_NUM")).SetAsString(numero);
            requete_.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(Champ(Documents, "DF_TYPE").AsString());
        });
        requete_.Open();
        const auto champ = [this](const char* Nom) -> TField& { return Champ(requete_, Nom); };
        // Ligne advances once per line read. Starting at row 1, a document of three lines returns
        // 4 and a following one of two lines returns 6; a document without lines returns the row
        // it was given.
        for (requete_.First(); !requete_.Eof(); requete_.Next(), ++Ligne) {
            const double quantite = champ("ART_QTE").AsFloat();
            const double prix = champ("ART_PU").AsFloat();
            Classeur.Texte(Ligne, 0, numero);
            Classeur.Nombre(Ligne, 1, champ("DF_LIG").AsInteger());
            Classeur.Texte(Ligne, 2, champ("ART_CODE").AsString());
            Classeur.Texte(Ligne, 3, champ("ART_DESIGNATION_TXT").AsString());
            Classeur.Texte(Ligne, 4, champ("TYPE_ART").AsString());
            Classeur.Nombre(Ligne, 5, Chiffres(quantite));
            Classeur.Texte(Ligne, 6, champ("UNITE").AsString());
            Classeur.Nombre(Ligne, 7, Chiffres(prix));
            // The gross total is worked out here, before any discount: 4 units at 12.5 give 50.
            // The line amount in the last column is the stored one.
            Classeur.Nombre(Ligne, 8, Chiffres(prix * quantite));
            Classeur.Texte(Ligne, 9, TypeRemise(champ("DF_TYPE_REMISE").AsString()));
            Classeur.Nombre(Ligne, 10, Chiffres(champ("DF_REMISE").AsFloat()));
            Classeur.Nombre(Ligne, 11, Chiffres(champ("DF_MNT_LIG").AsFloat()));
        }
        return Ligne;
    }

private:
    TQuery requete_;
};

} // namespace

void ExporterLignesDocuments(const TDataSet& Documents, const QString& Type)
{
    if (!Documents.Active() || Documents.IsEmpty()) {
        MessageDlgErreur(QStringLiteral("Aucune ligne à exporter"));
        return;
    }
    // 0 stands for every document and 1 for the selected one; any other answer leaves without
    // exporting.
    const int choix = MessageDlgInfoAsk_3Btn(Question(Type), QString(), QStringLiteral("Toutes"), QStringLiteral("Sélectionnée"));
    if (choix != 0 && choix != 1)
        return;
    std::vector<int> rangs;
    if (choix == 0) {
        // Ranks count from 0 as WithRecord expects, whereas RecNo counts from 1: the fifth record
        // gives rank 4.
        rangs.resize(size_t(Documents.RecordCount()));
        std::iota(rangs.begin(), rangs.end(), 0);
    } else
        rangs.push_back(Documents.RecNo() - 1);

    // One transaction and one prepared statement read the lines of every document: a list of
    // thousands of documents exports in one go. Nothing is written, the guard's rollback ends it.
    TLignesDocuments lignes;
    TExportClasseur export_;
    export_.NomClasseur = QStringLiteral("lignes-");
    export_.NomLog = QStringLiteral("lignes");
    export_.Operation = QStringLiteral(" D'EXPORT DES LIGNES ");
    export_.OperationFin = QStringLiteral(" D'EXPORT DES LIGNES FACTURES");
    export_.LibelleCompte = QStringLiteral("Nombre de documents exportés         : ");
    export_.CompteApresEchec = true;
    export_.TitreLog = QStringLiteral("Résultat de l'exportation");
    export_.MessageDossier = QStringLiteral("Votre fichier Excel a été exporté dans le répertoire : ");
    for (const char* entete : Entetes)
        export_.Entetes << QString::fromUtf8(entete);
    // Counts documents, not workbook rows: EcrireElement handles one document per call and returns
    // the next free row.
    export_.Lignes = int(rangs.size());
    // The guard lives as long as Ecrire runs, so the preparation and all the reads share its
    // transaction.
    export_.Encadrer = [&lignes](const std::function<void()>& Ecrire) {
        const TTransactionGuard lecture(*lignes.Requete().Database());
        lignes.Requete().Prepare();
        Ecrire();
    };
    // Holds references to the ranks, the query and the list, which must all stay alive until
    // ExporterClasseur has finished.
    export_.EcrireElement
        = [&](TClasseurXlsx& Classeur, int Element, int Ligne) { return lignes.Ecrire(Documents, rangs[size_t(Element)], Classeur, Ligne); };
    ExporterClasseur(export_);
}
