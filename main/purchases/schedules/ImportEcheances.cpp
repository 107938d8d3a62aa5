/*
 * Turns payment schedules into expenses. TImport walks the schedules: echeancier works out the
 * dates due, echeance inserts or refuses each one, and comptabiliser then posts the waiting
 * expenses. Each schedule has its own transaction, and its counts and log lines stay in lot_ until
 * the commit, then join bilan_. ImportEcheances runs all this, offers the log to the user and
 * decides whether the file is kept.
 */
#include "ImportEcheances.h"

#include "AppSettings.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "TransactionGuard.h"
#include "UClasses.h"
#include "UPaiCom1.h"
#include "UStdDate.h"

#include <QDir>

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

const QString TitreResultatEcheances = QStringLiteral("Résultat de l'importation des échéances de paiement dans le livre des dépenses");

namespace {

// The three sections are for positive, negative and zero amounts, in the manner of FormatFloat.
const QString FormatEuros = QStringLiteral("### ##0.00 €;-### ##0.00 €;0.00 €");

// The step of a periodicity: days, or months when Mois is true; Diviseur halves or divides the
// count of the periods between two dates.
struct TPas {
    int Nombre = 0;
    bool Mois = false;
    int Diviseur = 1;
};

// An unknown code returns false and leaves Pas untouched; the caller then skips the schedule
// without counting an error. Diviseur matches the unit being counted: 14 days are counted in weeks
// and divided by 2, a quarter in months and divided by 3.
bool PasDe(const QString& Periode, TPas& Pas)
{
    static const std::vector<std::pair<QString, TPas>> pas = {{QStringLiteral("01"), {1, false, 1}}, {QStringLiteral("02"), {7, false, 1}},
        {QStringLiteral("03"), {14, false, 2}}, {QStringLiteral("04"), {1, true, 1}}, {QStringLiteral("05"), {2, true, 2}},
        {QStringLiteral("06"), {3, true, 3}}, {QStringLiteral("07"), {6, true, 6}}, {QStringLiteral("08"), {12, true, 12}}};
    for (const auto& [code, valeur] : pas)
        if (code == Periode) {
            Pas = valeur;
            return true;
        }
    return false;
}

QDate Avancer(const TPas& Pas, const QDate& D)
{
    // Month steps go through the calendar, as months differ in length; the others are plain day
    // counts.
    return Pas.Mois ? AdditionMoisDate(Pas.Nombre, D) : D.addDays(Pas.Nombre);
}

// The periods between two dates as the periodicity counts them, halves rounded to even.
int Compter(const TPas& Pas, const QDate& Debut, const QDate& Fin)
{
    const QDateTime d = Debut.startOfDay();
    const QDateTime f = Fin.startOfDay();
    int n = 0;
    if (Pas.Mois)
        n = NbreMoisEntre2Dates(d, f);
    else if (Pas.Nombre == 1)
        n = NbreJoursEntre2Dates(d, f);
    else
        n = NbreSemainesEntre2Dates(d, f);
    // Five weeks at a two-week step give 2.5, rounded to 2; seven give 3.5, rounded to 4. The
    // result may therefore exceed the periods that really fit, and the caller's loop also checks
    // each date.
    return static_cast<int>(std::nearbyint(static_cast<double>(n) / Pas.Diviseur));
}

QDate Jour(TDataSet& DataSet, const char* Champ)
{
    // A null field gives an invalid date, which callers test with isValid; for DATE_FIN it means a
    // schedule without end.
    TField& champ = DataSet.FieldByName(QString::fromLatin1(Champ));
    return champ.IsNull() ? QDate() : champ.AsDateTime().date();
}

QString Horodatage()
{
    return Maintenant().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

class TImport {
public:
    explicit TImport(TMdBaseFactDev& Module)
        : md_(Module)
    {
    }

    TBilanEcheances Executer()
    {
        // Closing and reopening rereads the schedules, including the last dates stored by an
        // earlier run.
        md_.TblEcheancier.Close();
        md_.TblEcheancier.Open();
        if (!md_.TblEcheancier.IsEmpty()) {
            // The log is written from the first instalment due, or at the first error: a company
            // whose schedules have nothing due opens without touching the disk.
            log_ = NomLogOperation(QStringLiteral("import_echeance"), Maintenant());
            const QString tirets(83, QLatin1Char('-'));
            enAttente_ = {tirets,
                Horodatage() + QStringLiteral(" DEBUT DU TRAITEMENT D'IMPORT DES ECHEANCES DE PAIEMENT DANS LE LIVRE DES DEPENSES"), tirets};
            try {
                for (md_.TblEcheancier.First(); !md_.TblEcheancier.Eof(); md_.TblEcheancier.Next())
                    echeancier(md_.TblEcheancier);
            } catch (...) {
                // The head may still be waiting if the failure came before the first line. It is
                // written so that the log exists on disk, and the error goes on to the caller; the
                // posting step is then skipped.
                ecrireEnAttente();
                throw;
            }
            if (bilan_.Traitees > 0)
                piedDePage();
        }
        // Runs even when there is no schedule, since other expenses may be waiting for their
        // posting.
        comptabiliser();
        return bilan_;
    }

private:
    void ecrire(const QString& Ligne)
    {
        ecrireEnAttente();
        LogLineArticle(bilan_.Log, Ligne);
    }
    void ecrireEnAttente()
    {
        // Once bilan_.Log is set the head is already on disk. An empty log_ means that no log was
        // prepared for this run.
        if (!bilan_.Log.isEmpty() || log_.isEmpty())
            return;
        QDir().mkpath(DossierDonnees());
        bilan_.Log = log_;
        // The exchange empties the waiting list as it hands it over, so the head is written once.
        for (const QString& ligne : std::exchange(enAttente_, {}))
            LogLineArticle(bilan_.Log, ligne);
    }

    // Finds the first date due and the number of instalments up to the limit. A monthly schedule
    // starting on 10 January with no last date, run on 10 March, counts 2 months plus the start
    // itself: 3 instalments, in January, February and March. Run again on 10 April with 10 March
    // as last date, it moves to 10 April, which equals the limit, and gives 1.
    void echeancier(TDataSet& E)
    {
        TPas pas;
        if (!PasDe(E.FieldByName(QStringLiteral("PERIODE")).AsString(), pas))
            return;
        const QDate aujourdhui = Aujourdhui();
        const QDate fin = Jour(E, "DATE_FIN");
        // The limit is the earlier of the end date and today, so a finished schedule still
        // receives the instalments it missed before its end.
        const QDate limite = fin.isValid() && fin < aujourdhui ? fin : aujourdhui;
        const QDate derniere = Jour(E, "DATE_DERN_ECHEANCE");
        QDate debut = Jour(E, "DATE_DEBUT");
        if (!debut.isValid())
            return;
        // Restarts from the last instalment. That date is already in the book, so the branch below
        // moves one step on before inserting.
        if (derniere.isValid() && debut < derniere)
            debut = derniere;
        if (debut > limite)
            return;
        QDate d = debut;
        int n = 0;
        // On a first run the start date is itself an instalment, hence the extra 1 on top of the
        // periods counted.
        if (!derniere.isValid())
            n = debut == limite ? 1 : Compter(pas, debut, limite) + 1;
        else {
            d = Avancer(pas, debut);
            if (d == limite)
                n = 1;
            else if (d < limite) {
                // The day and week codes count from the next instalment, the others from the last one.
                const bool depuisDerniere = pas.Mois || pas.Diviseur > 1;
                n = Compter(pas, depuisDerniere ? debut : d, limite);
            }
        }
        if (n <= 0 || d > limite)
            return;
        // The schedule's instalments, their expense rows and its last date land together: the log
        // and the counts tell only what the commit stored.
        lot_ = {};
        {
            TTransactionGuard transaction(md_.VaDovuzADO);
            // Both conditions are needed. With a quarterly step and 5 months counted, 5 / 3 rounds
            // to 2 and a first run gets n = 3, but the third date falls 6 months after the start
            // and the limit stops it.
            for (int i = 0; i < n && d <= limite; ++i, d = Avancer(pas, d))
                echeance(E, d);
            transaction.Commit();
        }
        // Reached only after the commit: an exception in the block above skips these lines and the
        // totals, so bilan_ never counts a schedule that was not stored.
        for (const QString& ligne : lot_.Lignes)
            ecrire(ligne);
        bilan_.Traitees += lot_.Traitees;
        bilan_.Inserees += lot_.Inserees;
        bilan_.EnErreur += lot_.EnErreur;
        bilan_.Montant += lot_.Montant;
    }

    // Each call counts in Traitees and ends as either an insertion or an error. A refused date
    // does not raise an exception, so the following dates of the schedule are still tried and the
    // accepted ones are committed.
    void echeance(TDataSet& E, const QDate& D)
    {
        ++lot_.Traitees;
        const QString libelle = E.FieldByName(QStringLiteral("LIBELLE")).AsString() + QStringLiteral(" \"")
            + E.FieldByName(QStringLiteral("AC_REF")).AsString() + QStringLiteral("\"");
        const QString date = D.toString(QStringLiteral("dd/MM/yyyy"));
        const QString refus = QStringLiteral("Insertion impossible de l'échéance ") + libelle + QStringLiteral(" : La date de l'échéance ") + date;
        const QDateTime moment = D.startOfDay();
        // The query is closed before its parameter changes, and Open runs it again for this date.
        // The fiscal year it finds also supplies EXERCICE for the insertion.
        md_.QrRechExercice.Close();
        md_.QrRechExercice.ParamByName(QStringLiteral("DAT_EXE")).SetValue(moment);
        md_.QrRechExercice.Open();
        if (md_.QrRechExercice.IsEmpty()) {
            ++lot_.EnErreur;
            lot_.Lignes << (refus + QStringLiteral(" n'est pas comprise dans un exercice ouvert"));
            return;
        }
        // A declared VAT period takes no new expense: the return would no longer match the book.
        md_.QrRechDecla.Close();
        md_.QrRechDecla.ParamByName(QStringLiteral("DATE_FACT")).SetValue(moment);
        md_.QrRechDecla.Open();
        if (!md_.QrRechDecla.IsEmpty()) {
            ++lot_.EnErreur;
            lot_.Lignes << (refus + QStringLiteral(" est comprise dans une période de TVA déclarée"));
            return;
        }
        const auto texte = [&E](const char* Champ) { return E.FieldByName(QString::fromLatin1(Champ)).AsString(); };
        const double montant = E.FieldByName(QStringLiteral("AC_MONTANT")).AsFloat();
        // The VAT amount is derived, not read: 120.00 with VAT less 100.00 without gives 20.00.
        // Rounding to two decimals removes the residue of the floating-point subtraction.
        ExecuterProcedure(md_.SpInsertEcheance,
            {{"EXERCICE", md_.QrRechExercice.FieldByName(QStringLiteral("ID")).AsInteger()}, {"AC_TYPE_DEP", texte("AC_TYPE_DEP")},
                {"AC_REF", texte("AC_REF")}, {"AC_FOU_CODE", texte("AC_FOU_CODE")}, {"AC_NATURE", texte("AC_NATURE")}, {"RBA_NOM", texte("RBA_NOM")},
                {"AC_PAIEMENT", texte("AC_PAIEMENT")}, {"AC_MONTANT", montant}, {"ID_ECHEANCE", E.FieldByName(QStringLiteral("ID")).AsInteger()},
                {"DATE_ECHEANCE", moment}, {"PERIODE", texte("PERIODE")}, {"AC_NUM_PIECE", QStringLiteral("Ech. du ") + date},
                {"ENTITE_RAISOC", texte("ENTITE_RAISOC")}, {"DF_TYPE_TVA", texte("DF_TYPE_TVA")}, {"COMPTE", texte("COMPTE")},
                {"NOM_A_AFFICHER", texte("NOM_A_AFFICHER")}, {"LIEU_OPER", texte("LIEU_OPER")}, {"TVA_RECUP", texte("TVA_RECUP")},
                {"TAUX_RECUP_TVA", E.FieldByName(QStringLiteral("TAUX_RECUP_TVA")).AsFloat()},
                {"AC_MONTANT_TVA", arrondi(montant - E.FieldByName(QStringLiteral("AC_MONTANT_HT")).AsFloat(), 2)}});
        ++lot_.Inserees;
        lot_.Montant += montant;
        lot_.Lignes << (QStringLiteral("Insertion de l'échéance ") + libelle + QStringLiteral(" en date du ") + date
            + QStringLiteral(" pour un montant de ") + FormatFloat(FormatEuros, montant));
    }

    void piedDePage()
    {
        ecrire(QString());
        ecrire(QStringLiteral("Nombre d'échéances créées dans le livre des dépenses : %1").arg(bilan_.Inserees));
        ecrire(QStringLiteral("Nombre d'échéances en erreur                         : %1").arg(bilan_.EnErreur));
        ecrire(QStringLiteral("Nombre total d'échéances traitées                    : %1").arg(bilan_.Traitees));
        ecrire(QStringLiteral("Montant total des échéances insérées                 : ") + FormatFloat(FormatEuros, bilan_.Montant));
        ecrire(QString());
        const QString tirets(73, QLatin1Char('-'));
        ecrire(tirets);
        ecrire(Horodatage() + QStringLiteral(" FIN DU TRAITEMENT D'IMPORTATION DES ECHEANCES DANS LE LIVRE DES DEPENSES"));
        ecrire(tirets);
    }

    // Every expense still waiting for its posting, the instalments just written among them.
    void comptabiliser()
    {
        // The keys are copied and the query closed before any posting, so the procedure does not
        // run while the list of waiting expenses is still being read.
        std::vector<std::tuple<int, int, int>> depenses;
        TSQuery& achats = md_.TblAchatEcheance;
        achats.Close();
        achats.Open();
        for (achats.First(); !achats.Eof(); achats.Next())
            depenses.emplace_back(achats.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger(), achats.FieldByName(QStringLiteral("ID")).AsInteger(),
                achats.FieldByName(QStringLiteral("ORDER_ID")).AsInteger());
        achats.Close();
        for (const auto& [exercice, id, ordre] : depenses)
            ExecuterProcedure(md_.SpTransfertCompta, {{"EXERCICE", exercice}, {"ACHAT_ID", id}, {"ACHAT_ORDER_ID", ordre}});
    }

    // What the schedule being imported wrote, until its commit.
    struct TLot {
        int Inserees = 0, EnErreur = 0, Traitees = 0;
        double Montant = 0;
        QStringList Lignes;
    };

    // Held by reference: the module must outlive the import.
    TMdBaseFactDev& md_;
    TBilanEcheances bilan_;
    TLot lot_;
    // The log's name and its head, until its first line is due.
    QString log_;
    QStringList enAttente_;
};

} // namespace

TBilanEcheances GenererEcheances()
{
    // MdBaseFactDev must already exist. Each run uses a new TImport, so counts and waiting lines
    // start empty.
    return TImport(*MdBaseFactDev).Executer();
}

void ImportEcheances(const std::function<void(const QString& Log)>& MontrerLog)
{
    const TBilanEcheances bilan = GenererEcheances();
    const QString voir = QStringLiteral("Cliquez sur \"OUI\" pour visualiser le fichier résultat du traitement");
    // Errors take precedence: if some instalments failed, only their number is announced, even
    // when others were inserted. The return leaves before the deletion, which keeps the log.
    if (bilan.EnErreur > 0) {
        if (MessageDlgInfoAsk(
                QStringLiteral("<B>%1 échéances de paiement </B> n'ont pas pu être insérées dans le livre de dépenses").arg(bilan.EnErreur), voir)
            && MontrerLog)
            MontrerLog(bilan.Log);
        return;
    }
    // The question is asked before MontrerLog is tested, so an empty function means only that no
    // log is shown.
    if (bilan.Inserees > 0
        && MessageDlgInfoAsk(QStringLiteral("<B>%1 échéances de paiement </B> ont été insérées dans le livre de dépenses").arg(bilan.Inserees), voir)
        && MontrerLog)
        MontrerLog(bilan.Log);
    // MontrerLog must have finished reading the file when it returns, because the file is removed
    // here.
    if (!bilan.Log.isEmpty())
        SupprimerFichier(bilan.Log);
}
