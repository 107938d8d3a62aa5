/*
 * Exports the sales journal of the period as a semicolon-separated text file. Generer reads the
 * saved options, opens the accounting lines, turns each into twelve cleaned columns and gathers
 * the whole text in memory before writing it. The option lists and the options row are served by
 * small methods around the same queries. Failures inside the generation leave as one exception
 * type whose message names the target file.
 */
#include "MJournalVentes.h"

#include "DeclarationModule.h"
#include "EcritureFEC.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"
#include "OutilsDonnees.h"
#include "TexteErreur.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"
#include "Windows1252.h"

#include <QDir>
#include <QSaveFile>

// Generer builds its columns in this same order; a column added or moved here must be added or
// moved there too.
const QString EnTeteJournalVentes
    = QStringLiteral("EcritureDate;JournalCode;JournalLib;CompteNum;EcritureLib;PieceDate;PieceRef;Debit;Credit;lDevise;CompAuxNum;LibCompAux");

namespace {

// Fields go out unquoted: a separator or a line end in a text would break its line.
QString Champ(QString Texte)
{
    for (QChar& c : Texte)
        if (c == QLatin1Char(';') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return Texte;
}

// The amount is rounded to the cent before it is formatted. Zero takes the first pattern, so the
// empty side of a line is written as a zero amount and not left blank.
QString Montant(double Valeur)
{
    return FormatFloat(QStringLiteral("#####0.00;-#####0.00"), arrondi(Valeur, 2));
}

} // namespace

// Only the digits of the number are kept: "123 456 789" for January 2024 gives
// "123456789-Journal-Ventes-du-01-01-2024-au-31-01-2024.csv".
QString NomFichierJournalVentes(const QString& Siren, const QDate& Debut, const QDate& Fin)
{
    QString chiffres;
    for (const QChar c : Siren)
        if (c.isDigit())
            chiffres += c;
    const QString motif = QStringLiteral("dd-MM-yyyy");
    return chiffres + QStringLiteral("-Journal-Ventes-du-") + Debut.toString(motif) + QStringLiteral("-au-") + Fin.toString(motif)
        + QStringLiteral(".csv");
}

// Reads the pattern by runs of d, m and y in either case. For 5 March 2024, "dd/mm/yyyy" gives
// 05/03/2024 and "d/m/yy" gives 5/3/24. A longer run such as "mmm" still gives the two-digit
// number, not a month name, and an empty pattern gives an empty text.
QString DateFormatDelphi(const QDate& Jour, const QString& Motif)
{
    QString texte;
    const QString m = Motif.toLower();
    for (int i = 0; i < m.size();) {
        const auto suite = [&](QChar c) {
            int n = 0;
            while (i + n < m.size() && m[i + n] == c)
                ++n;
            return n;
        };
        const QChar c = m[i];
        // Any other character counts as a run of one and is copied from the original pattern, with
        // its case. The step is at least 1, so the loop ends.
        const int n = c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y') ? suite(c) : 1;
        if (c == QLatin1Char('d'))
            texte += n >= 2 ? QString::asprintf("%.2d", Jour.day()) : QString::number(Jour.day());
        else if (c == QLatin1Char('m'))
            texte += n >= 2 ? QString::asprintf("%.2d", Jour.month()) : QString::number(Jour.month());
        else if (c == QLatin1Char('y'))
            texte += n >= 3 ? QString::asprintf("%.4d", Jour.year()) : QString::asprintf("%.2d", Jour.year() % 100);
        else
            texte += Motif[i];
        i += n;
    }
    return texte;
}

TMdJournalVentes::TMdJournalVentes(QObject* owner)
    : TMdRapportPeriode(QStringLiteral("MdJournalVentes"), QString(), owner, PeriodeMoisDernier)
{
    AjouterChampEntete(QStringLiteral("COMPTE_AUX"), 50);
    // The joins to JOURNAUX and PLAN_COMPTABLE are inner, so a line needs its account in the chart
    // to appear. Customer and supplier are outer joins: lacking them only leaves the names null.
    // The sort keeps the lines of an entry together.
    DeclarerLecture(QrTransfertCompta, QStringLiteral("QrTransfertCompta"),
        QStringLiteral("SELECT T.DATE_PIECE, T.DATE_ECHEANCE, T.CODE_COMPTE, P.NOM_A_AFFICHER, T.DF_NUM, T.MONTANT_DEBIT, T.MONTANT_CREDIT, "
                       "T.CLI_CODE, T.FOU_CODE, C.CLI_RAISOC, F.FOU_RAISOC FROM TRANSFERT_COMPTA T "
                       "JOIN JOURNAUX J ON J.JOURNAL = T.JOURNAL JOIN PLAN_COMPTABLE P ON P.NUMERO = T.CODE_COMPTE "
                       "LEFT JOIN CLIENT C ON C.CLI_CODE = T.CLI_CODE LEFT JOIN FOURNISSEUR F ON F.FOU_CODE = T.FOU_CODE "
                       "WHERE T.JOURNAL = '70' AND T.DATE_PIECE >= :DATE_DEBUT AND T.DATE_PIECE < :LENDEMAIN "
                       "ORDER BY T.ID_EXERCICE, T.ID, T.ORDER_ID"));
    DeclarerModifiable(
        QrOptions, UpdOptions, QStringLiteral("QrOptions"), QStringLiteral("SELECT * FROM JOURNAL_VT_OPT"), QStringLiteral("JOURNAL_VT_OPT"), {});
    DeclarerLecture(QrFormatDate, QStringLiteral("QrFormatDate"), QStringLiteral("SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'FORMAT_DATE'"));
    DeclarerLecture(QrCompteAux, QStringLiteral("QrCompteAux"), QStringLiteral("SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'PER_PREFIXE'"));
}

QStringList TMdJournalVentes::FormatsDate()
{
    return donnees::LibellesListe(QrFormatDate);
}

QStringList TMdJournalVentes::FormatsAuxiliaires()
{
    return donnees::LibellesListe(QrCompteAux);
}

void TMdJournalVentes::OuvrirOptions()
{
    QrOptions.Close();
    QrOptions.Open();
}

void TMdJournalVentes::EnregistrerOptions()
{
    // Ends an edit still open in the row, so that its values are part of the updates sent next.
    QrOptions.CheckBrowseMode();
    ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&QrOptions});
}

// Returns the full path of the file written. The options are reopened from the database, so
// unsaved changes in QrOptions are not used.
QString TMdJournalVentes::Generer(const QString& Dossier, int Format)
{
    const QDate debut = DateDebut(), fin = DateFin();
    const QString chemin = QDir(Dossier).filePath(NomFichierJournalVentes(Entreprise != nullptr ? Entreprise->WEntSIREN() : QString(), debut, fin));
    // Only builds the exception; each caller throws it.
    const auto echec = [&chemin](const QString& Cause) {
        return EGenerationJournal(
            QStringLiteral("La génération du fichier ") + QDir::toNativeSeparators(chemin) + QStringLiteral(" a échoué : ") + Cause);
    };
    try {
        if (!QDir().mkpath(Dossier))
            throw echec(QStringLiteral("le répertoire ne peut être créé"));
        OuvrirOptions();
        // Without an options row, the journal code and the date pattern are empty and the length
        // is 0, so those columns come out empty.
        const QString code = QrOptions.IsEmpty() ? QString() : QrOptions.FieldByName(QStringLiteral("CODE_JOURNAL")).AsString();
        const QString motif = QrOptions.IsEmpty() ? QString() : QrOptions.FieldByName(QStringLiteral("FORMAT_DATE")).AsString();
        const int longueur = QrOptions.IsEmpty() ? 0 : QrOptions.FieldByName(QStringLiteral("NB_CAR_CPT")).AsInteger();

        QrTransfertCompta.Close();
        QrTransfertCompta.ParamByName(QStringLiteral("DATE_DEBUT")).SetValue(debut.startOfDay());
        // Midnight after the last day, exclusive, so that its lines are taken whatever their time.
        QrTransfertCompta.ParamByName(QStringLiteral("LENDEMAIN")).SetValue(fin.addDays(1).startOfDay());
        QrTransfertCompta.Open();

        // Written beside its name and put in place whole: a failure leaves no partial journal.
        QSaveFile fichier(chemin);
        if (!fichier.open(QIODevice::WriteOnly))
            throw echec(fichier.errorString());
        const QByteArray finLigne("\r\n");
        QByteArray texte = VersAnsi(EnTeteJournalVentes) + finLigne;
        const auto champ = [this](const char* Nom) -> TField& { return QrTransfertCompta.FieldByName(QLatin1String(Nom)); };
        for (QrTransfertCompta.First(); !QrTransfertCompta.Eof(); QrTransfertCompta.Next()) {
            const double debit = champ("MONTANT_DEBIT").AsFloat(), credit = champ("MONTANT_CREDIT").AsFloat();
            // Lines without any amount are not exported.
            if (debit == 0 && credit == 0)
                continue;
            const QString compte = champ("CODE_COMPTE").AsString();
            QString auxNum, auxLib;
            const bool client = compte.startsWith(QStringLiteral("411"));
            // Only customer and supplier accounts have auxiliary columns. When the chosen format
            // yields no prefix both stay empty; otherwise the prefix goes before the code and
            // before the name alike.
            if (client || compte.startsWith(QStringLiteral("401")))
                if (const std::optional<QString> prefixe = PrefixeAuxiliaire(Format, client)) {
                    auxNum = *prefixe + champ(client ? "CLI_CODE" : "FOU_CODE").AsString();
                    auxLib = *prefixe + champ(client ? "CLI_RAISOC" : "FOU_RAISOC").AsString();
                }
            const QDate piece = champ("DATE_PIECE").AsDateTime().date();
            const TField& echeance = champ("DATE_ECHEANCE");
            // A null due date gives an invalid date, which the test below rejects in favour of the
            // document date.
            const QDate jourEcheance = echeance.IsNull() ? QDate() : echeance.AsDateTime().date();
            // A zero date is the 30 December 1899 of the old engine.
            const QDate datePiece = jourEcheance.isValid() && jourEcheance > QDate(1899, 12, 30) ? jourEcheance : piece;
            // The account is cut to the length set in the options: with 6, 70710000 becomes
            // 707100. The second date is the due date when there is a valid one.
            const QStringList colonnes = {DateFormatDelphi(piece, motif), code, QStringLiteral("VENTES"), compte.left(longueur),
                champ("NOM_A_AFFICHER").AsString(), DateFormatDelphi(datePiece, motif), champ("DF_NUM").AsString(), Montant(debit), Montant(credit),
                QStringLiteral("EUR"), auxNum, auxLib};
            QStringList propres;
            // Each value is cleaned before the join; cleaning the finished line would remove its
            // own separators too.
            for (const QString& c : colonnes)
                propres << Champ(c);
            texte += VersAnsi(propres.join(QLatin1Char(';'))) + finLigne;
        }
        // The commit puts the file in place under its final name, so it comes only after a
        // complete write, and its own failure is reported as well.
        if (fichier.write(texte) != texte.size() || !fichier.commit())
            throw echec(fichier.errorString());
    } catch (const EGenerationJournal&) {
        // Already worded by echec, so it passes unchanged and its text is not prefixed a second
        // time.
        throw;
    } catch (const std::exception& e) {
        throw echec(TexteErreur(e));
    }
    return chemin;
}
