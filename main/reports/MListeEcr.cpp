/*
 * Builds the SQL that lists accounting lines, narrows it by the criteria given, and copies the
 * lines listed to an .xlsx workbook with a text log. The constructor declares the two queries and
 * how amounts and provenance display; Rechercher then rewrites and reopens QrTransfertCompta, and
 * Exporter reads that same query, so what it writes is what the last search left open. Grid and
 * export share the data but not the provenance wording. Exceptions derived from std::exception
 * raised while the workbook is being made end up in the result and the log instead of reaching the
 * caller.
 */
#include "MListeEcr.h"

#include "ClasseurXlsx.h"
#include "ConditionsRecherche.h"
#include "DeclarationModule.h"
#include "JournalExport.h"
#include "EnteteRapport.h"
#include "FormatNombre.h"
#include "TexteErreur.h"
#include "UClasses.h"
#include "UStdCom1.h"

#include <exception>
#include <iterator>

namespace {

// The %1 sits right after the closed parenthesis of the WHERE, with no AND of its own: the text
// put there must bring its own, or be empty. The parentheses keep the OR of the two amounts from
// absorbing the conditions added behind it.
const QString Modele
    = QStringLiteral("SELECT * FROM TRANSFERT_COMPTA WHERE (MONTANT_DEBIT > 0 OR MONTANT_CREDIT > 0)%1 ORDER BY ID_EXERCICE, ID, ORDER_ID");

// The order is that of the column numbers 0 to 9 in Exporter; moving a title here means moving its
// cell there.
const char* const Entetes[]
    = {"N° écriture", "Journal", "Date pièce", "Date échéance", "N° de compte", "Libellé", "Pièce", "Débit", "Crédit", "Provenance"};

// A null date becomes an empty text, so that its cell shows no made-up day.
QString Jour(const TField& Champ)
{
    return Champ.IsNull() ? QString() : JourRapport(Champ.AsDateTime().date());
}

} // namespace

// A code other than "A" or "E" gives an empty text. "E" reads "Saisie manuelle" here, but
// "Manuelle" in the display text set by the constructor.
QString ProvenanceExportee(const QString& Provenance)
{
    if (Provenance == QLatin1String("A"))
        return QStringLiteral("Automatique");
    if (Provenance == QLatin1String("E"))
        return QStringLiteral("Saisie manuelle");
    return {};
}

TMdListeEcr::TMdListeEcr(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdListeEcr"));
    DeclarerLecture(QrTransfertCompta, QStringLiteral("QrTransfertCompta"), Modele.arg(QString()));
    QrTransfertCompta.PacketRecords = LignesParPaquet;
    DeclarerLecture(QrJournal, QStringLiteral("QrJournal"), QStringLiteral("SELECT * FROM JOURNAUX"));
    // The fields are declared before the lines below reach them by name to attach their formats.
    DeclarerChamps(QrTransfertCompta, {{"PROVENANCE", ftString, 1}, {"MONTANT_DEBIT", ftFloat}, {"MONTANT_CREDIT", ftFloat}});
    for (const char* montant : {"MONTANT_DEBIT", "MONTANT_CREDIT"})
        FormaterChamp(QrTransfertCompta.FieldByName(QLatin1String(montant)), FormatMontantZeroVide, QStringLiteral("0.00"));
    // Only the displayed text changes: AsString still gives the stored code, which this handler
    // and Exporter both rely on.
    QrTransfertCompta.FieldByName(QStringLiteral("PROVENANCE")).OnGetText = [](TField& Sender, QString& Texte, bool) {
        const QString p = Sender.AsString();
        Texte = p == QLatin1String("A") ? QStringLiteral("Automatique") : p == QLatin1String("E") ? QStringLiteral("Manuelle") : QString();
    };
}

QStringList TMdListeEcr::Journaux()
{
    // Closing first makes Open run the query again, so journals added since the last call appear.
    QrJournal.Close();
    QrJournal.Open();
    QStringList codes;
    for (QrJournal.First(); !QrJournal.Eof(); QrJournal.Next())
        codes << QrJournal.FieldByName(QStringLiteral("JOURNAL")).AsString();
    return codes;
}

void TMdListeEcr::Rechercher(const TRechercheEcritures& R)
{
    TConditionsRecherche conditions;
    // The test is on presence, not on value: a fiscal year or entry number of 0 is still a
    // criterion.
    if (R.Exercice)
        conditions.Ajouter(QStringLiteral("ID_EXERCICE = :EXERCICE"), {{QStringLiteral("EXERCICE"), *R.Exercice}});
    if (R.Ecriture)
        conditions.Ajouter(QStringLiteral("ID = :ECRITURE"), {{QStringLiteral("ECRITURE"), *R.Ecriture}});
    if (!R.Journal.isEmpty() && R.Journal != QLatin1String("Tous"))
        conditions.Ajouter(QStringLiteral("JOURNAL = :JOURNAL"), {{QStringLiteral("JOURNAL"), R.Journal}});
    // The bound is the first instant of the day, so lines dated at any hour of it are kept:
    // 15/03/2024 lets in a line of 15/03/2024 09:30. The due date below works the same way.
    if (R.DatePiece.isValid())
        conditions.Ajouter(QStringLiteral("DATE_PIECE >= :DATE_PIECE"), {{QStringLiteral("DATE_PIECE"), R.DatePiece.startOfDay()}});
    if (R.DateEcheance.isValid())
        conditions.Ajouter(QStringLiteral("DATE_ECHEANCE >= :DATE_ECHEANCE"), {{QStringLiteral("DATE_ECHEANCE"), R.DateEcheance.startOfDay()}});
    // Trimming turns a field of blanks into an empty one, which must not narrow the list.
    conditions.Contient(QStringLiteral("CODE_COMPTE"), QStringLiteral("COMPTE"), R.Compte.trimmed());
    conditions.Contient(QStringLiteral("DF_NUM"), QStringLiteral("PIECE"), R.Piece.trimmed());
    // The order matters: the query is closed before its text changes, and the values are bound
    // once the text naming their parameters is in place, before Open runs it.
    QrTransfertCompta.Close();
    QrTransfertCompta.SetSQL(Modele.arg(conditions.Suite()));
    conditions.Lier(QrTransfertCompta);
    QrTransfertCompta.Open();
}

TResultatExportEcritures TMdListeEcr::Exporter(const QString& Dossier, const QDateTime& Moment, const std::function<void(int, int)>& Avancement)
{
    // One timestamp names both files, so a log and its workbook can be paired by name.
    const QString horodatage = HorodatageFichier(Moment);
    TResultatExportEcritures r;
    r.Log = Dossier + QStringLiteral("log_export_ecritures-") + horodatage + QStringLiteral(".log");
    const QString stamp = Moment.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    EcrireLigneFichier(r.Log, TiretsJournal);
    EcrireLigneFichier(r.Log, stamp + QStringLiteral(" DEBUT DU TRAITEMENT D'EXPORT DES ECRITURES "));
    EcrireLigneFichier(r.Log, TiretsJournal);
    try {
        const QString chemin = Dossier + QStringLiteral("export_ecritures-") + horodatage + QStringLiteral(".xlsx");
        TClasseurXlsx classeur(chemin);
        for (int colonne = 0; colonne < int(std::size(Entetes)); ++colonne)
            classeur.Texte(0, colonne, QString::fromUtf8(Entetes[colonne]));
        TSQuery& lignes = QrTransfertCompta;
        // The list is read in packets of LignesParPaquet, so FetchedCount alone would count only
        // the lines already read: with 250 lines and one packet in, 100. Fetching all first makes
        // total, and so the loop and the progress, cover the whole list.
        lignes.FetchAll();
        const int total = lignes.FetchedCount();
        const auto champ = [&lignes](const char* Nom) -> TField& { return lignes.FieldByName(QLatin1String(Nom)); };
        int ecrites = 0;
        for (int rang = 0; rang < total; ++rang) {
            lignes.WithRecord(rang, [&] {
                // Row 0 holds the titles, so record 0 goes to row 1. With an empty list the loop
                // does not run and the workbook has its titles only.
                const int l = rang + 1;
                classeur.Nombre(l, 0, champ("ID").AsInteger());
                classeur.Texte(l, 1, champ("JOURNAL").AsString());
                classeur.Texte(l, 2, Jour(champ("DATE_PIECE")));
                classeur.Texte(l, 3, Jour(champ("DATE_ECHEANCE")));
                classeur.Texte(l, 4, champ("CODE_COMPTE").AsString());
                classeur.Texte(l, 5, champ("NATURE").AsString());
                classeur.Texte(l, 6, champ("DF_NUM").AsString());
                classeur.Nombre(l, 7, Chiffres(champ("MONTANT_DEBIT").AsFloat()));
                classeur.Nombre(l, 8, Chiffres(champ("MONTANT_CREDIT").AsFloat()));
                classeur.Texte(l, 9, ProvenanceExportee(champ("PROVENANCE").AsString()));
            });
            ++ecrites;
            if (Avancement)
                Avancement(ecrites, total);
        }
        classeur.Enregistrer();
        // The path and the count are set only once Enregistrer has returned. If 40 lines were
        // copied and the save throws, Classeur stays empty and Lignes stays 0, which is also what
        // the log reports.
        r.Classeur = chemin;
        r.Lignes = ecrites;
    } catch (const std::exception& e) {
        r.Erreur = TexteErreur(e);
    }
    // Reached after a success and after a caught failure alike, so the log gets its count and
    // closing lines in both cases.
    EcrireLigneFichier(r.Log, QString());
    EcrireLigneFichier(r.Log, QStringLiteral("Nombre d'écritures exportées         : %1").arg(r.Lignes));
    if (!r.Erreur.isEmpty())
        EcrireLigneFichier(r.Log, QStringLiteral("Erreur : ") + r.Erreur);
    for (const QString& ligne : {QString(), TiretsJournal, stamp + QStringLiteral(" FIN DU TRAITEMENT D'EXPORT DES ECRITURES"), TiretsJournal})
        EcrireLigneFichier(r.Log, ligne);
    return r;
}
