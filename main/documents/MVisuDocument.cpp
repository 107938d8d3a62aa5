/*
 * Lists the documents attached to one record and deletes them one at a time. Rechercher turns the
 * record's kind into a condition on its keys, adds the two text searches and reopens QrDocuments;
 * Supprimer then works on the current row of that result. The disk is not touched here: the caller
 * receives the path and decides about the file.
 */
#include "MVisuDocument.h"

#include "Abort.h"
#include "ConditionsRecherche.h"
#include "MBaseFactDev.h"
#include "MDocuments.h"
#include "UStdCom1.h"

namespace {

// The %1 takes the conditions, between the table name and the sort; the constructor fills it with
// nothing.
const QString ModeleDocuments = QStringLiteral("SELECT ID, CHEMIN, LIBELLE, CLI_CODE, DF_TYPE, FICHIER, TYPE_DOC, CLI_RAISOC, DF_NUM, FOU_CODE, "
                                               "FOU_RAISOC, ID_EXERCICE, ID_ACHAT, ID_RECETTE, REF_ACHAT_REC FROM DOCUMENTS%1 ORDER BY ID");

// The keys the record's kind names; a credit note's number as any sales document's.
void filtrer(TConditionsRecherche& Conditions, const TProprietaireDocument& P)
{
    switch (P.DfType) {
    case GenreProprietaire::Client:
        Conditions.Ajouter(QStringLiteral("CLI_CODE = :CLI_CODE"), {{QStringLiteral("CLI_CODE"), P.CliCode}});
        break;
    case GenreProprietaire::Fournisseur:
        Conditions.Ajouter(QStringLiteral("FOU_CODE = :FOU_CODE"), {{QStringLiteral("FOU_CODE"), P.FouCode}});
        break;
    case GenreProprietaire::Achat:
        // Both keys must match: purchase 12 of exercise 3 does not bring up purchase 12 of
        // exercise 4.
        Conditions.Ajouter(QStringLiteral("ID_EXERCICE = :ID_EXERCICE And ID_ACHAT = :ID_ACHAT"),
            {{QStringLiteral("ID_EXERCICE"), P.IdExercice}, {QStringLiteral("ID_ACHAT"), P.IdAchat}});
        break;
    case GenreProprietaire::Recette:
        Conditions.Ajouter(QStringLiteral("ID_EXERCICE = :ID_EXERCICE And ID_RECETTE = :ID_RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), P.IdExercice}, {QStringLiteral("ID_RECETTE"), P.IdRecette}});
        break;
    // A kind without a case of its own ends here and is matched on DF_NUM.
    default:
        Conditions.Ajouter(QStringLiteral("DF_NUM = :DF_NUM"), {{QStringLiteral("DF_NUM"), P.DfNum}});
    }
}

} // namespace

TMdVisuDocument::TMdVisuDocument(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdVisuDocument"));
    DeclarerDocuments(QrDocuments, QStringLiteral("QrDocuments"), ModeleDocuments.arg(QString()));
    // MajBoutons is looked up at each event, so the window can set it after this module is built.
    const auto boutons = [this](TDataSet&) {
        if (MajBoutons)
            MajBoutons();
    };
    QrDocuments.AfterScroll = boutons;
    QrDocuments.AfterCancel = boutons;
}

void TMdVisuDocument::Rechercher(const TProprietaireDocument& Proprietaire, const QString& Type, const QString& Libelle)
{
    TConditionsRecherche conditions;
    // The owner's condition is added on every search, so the two texts can only narrow that
    // record's own documents.
    filtrer(conditions, Proprietaire);
    conditions.Contient(QStringLiteral("TYPE_DOC"), QStringLiteral("TYPE"), Type, true);
    conditions.Contient(QStringLiteral("LIBELLE"), QStringLiteral("LIBELLE"), Libelle);
    conditions.Preparer(QrDocuments, ModeleDocuments);
    QrDocuments.Open();
    QrDocuments.First();
}

QString TMdVisuDocument::Supprimer()
{
    // Read before the deletion, after which the dataset stands on another row or on none.
    const QString fichier
        = QrDocuments.FieldByName(QStringLiteral("CHEMIN")).AsString() + QrDocuments.FieldByName(QStringLiteral("FICHIER")).AsString();
    QrDocuments.Delete();
    // On failure no path is returned, so the caller cannot go on to remove the file of a row that
    // was not deleted.
    if (!ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&QrDocuments}))
        Abort();
    return fichier;
}
