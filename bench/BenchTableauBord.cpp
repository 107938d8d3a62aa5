// The whole refresh of the main window's dashboard (ceilings panel, billing and accounting pages,
// the three 13-month charts) on a year of 100,000 documents with their receipts and postings,
// cold on a connection just made and warm, beside its target.
#include "BaseBench.h"
#include "FPrincipale.h"
#include "Globales.h"
#include "Horloge.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Also the offset of the expense postings' IDs. Receipt postings use the document number, from 1
// to this count, and expense postings start above it, so the two series never share an ID in
// TRANSFERT_COMPTA.
const int nombreDocuments = Volume(100000, 2000);
const double objectifMs = 500;

// The window is declared last and so would be destroyed first, before the settings and the
// database.
struct Donnees {
    TBaseBench base;
    TParametresBench parametres;
    std::unique_ptr<TFrmPrincipale> fenetre;

    // Fills the database, then sets the program's globals, then creates the window, in that order
    // because the window reads them from its creation. Two documents as examples: number 14 is
    // invoice FA-00000014 of 15 January, paid, with a receipt of 65 and two postings of 65, debit
    // on 512000 and credit on 706000; number 21 is an unpaid invoice of 22 January, with an
    // expense of 40 and its two postings.
    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& b = base.Module().VaDovuzADO;
        // Its ID 1 is the one carried by all the documents, receipts, expenses and postings below,
        // and the one made current further down.
        b.ExecSQL(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT, PER_CALC) "
                                 "VALUES (1, '2024-01-01', '2024-12-31', 'F', 'T', 'T')"));
        b.ExecSQL(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ACTIVITE, ENT_CAISSE, ENT_DOM, SSI, ANNEE_SSI, DT_DEBUT_ACT, ACCRE, "
                                 "PREV_LIB, ASSUJETTI_TVA, INFO_TVA) VALUES ('Atelier', 1, 'C', 'F', 'T', 2020, '2020-06-01', 'F', 'F', 'F', 'T')"));
        // Written as update or insert because the account may already be in the chart; a plain
        // insert could then fail on a duplicate number.
        b.ExecSQL(QStringLiteral("UPDATE OR INSERT INTO PLAN_COMPTABLE (NUMERO, NOM_A_AFFICHER) VALUES ('512000', 'Banque') MATCHING (NUMERO)"));
        b.ExecSQL(QStringLiteral("UPDATE OR INSERT INTO PLAN_COMPTABLE (NUMERO, NOM_A_AFFICHER) VALUES ('706000', 'Prestations') MATCHING (NUMERO)"));
        b.ExecSQL(QStringLiteral("UPDATE OR INSERT INTO PLAN_COMPTABLE (NUMERO, NOM_A_AFFICHER) VALUES ('606000', 'Achats') MATCHING (NUMERO)"));
        // Invoices mostly, a quote and a credit note in ten; paid one in two with its receipt and the
        // receipt's posting; an expense in twenty with its posting; two lines each document.
        b.ExecSQL(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE N VARCHAR(15); DECLARE T VARCHAR(2); DECLARE D TIMESTAMP; BEGIN "
            "WHILE (:I <= %1) DO BEGIN "
            "T = IIF(MOD(:I, 10) = 3, 'DV', IIF(MOD(:I, 10) = 7, 'AV', 'FA')); N = :T || '-' || LPAD(:I, 8, '0'); "
            "D = DATEADD(MOD(:I, 360) DAY TO TIMESTAMP '2024-01-01 00:00:00'); "
            "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, DF_VALIDE, DF_REGLEE, DF_DATE_REGLEE, DF_ANNULEE, DF_DEBOURS, "
            "DF_MONTANT) VALUES (:N, :T, 1, :D, 'T', IIF(MOD(:I, 2) = 0, 'T', 'F'), IIF(MOD(:I, 2) = 0, :D, NULL), 'F', 'F', 65); "
            "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, ID_EXERCICE, TYPE_ART, ART_QTE, ART_PU_HT, ART_PU, DF_MNT_LIG_HT, DF_TYPE_TVA) "
            "VALUES (:N, :T, 1, 1, 'Biens', 1, 15, 15, 15, '00'); "
            "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, ID_EXERCICE, TYPE_ART, ART_QTE, ART_PU_HT, ART_PU, DF_MNT_LIG_HT, DF_TYPE_TVA) "
            "VALUES (:N, :T, 2, 1, 'Services', 1, 50, 50, 50, '00'); "
            "IF (MOD(:I, 2) = 0 AND :T = 'FA') THEN BEGIN "
            "INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, RC_MONTANT, RC_MONTANT_HT, RC_MONTANT_TVA, RC_DATE, RC_TYP_REC, "
            "DF_NUM, DF_DEBOURS) VALUES (1, :I, 1, 'FA', 65, 65, 0, :D, 'RECETTE', :N, 'F'); "
            "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, CODE_COMPTE, DF_NUM, NATURE, MONTANT_DEBIT, "
            "MONTANT_CREDIT) VALUES (1, :I, 1, 'BQ', :D, '512000', :N, 'Recette', 65, 0); "
            "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, CODE_COMPTE, DF_NUM, NATURE, MONTANT_DEBIT, "
            "MONTANT_CREDIT) VALUES (1, :I, 2, 'BQ', :D, '706000', :N, 'Recette', 0, 65); END "
            "IF (MOD(:I, 20) = 1) THEN BEGIN "
            "INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_DATE, AC_TYPE_DEP, AC_MONTANT, AC_MONTANT_HT, AC_MONTANT_TVA) "
            "VALUES (1, :I, 1, :D, 'FOURNIT', 40, 40, 0); "
            "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, CODE_COMPTE, DF_NUM, NATURE, MONTANT_DEBIT, "
            "MONTANT_CREDIT) VALUES (1, :I + %1, 1, 'AC', :D, '606000', 'A' || :I, 'Achat', 40, 0); "
            "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, CODE_COMPTE, DF_NUM, NATURE, MONTANT_DEBIT, "
            "MONTANT_CREDIT) VALUES (1, :I + %1, 2, 'AC', :D, '512000', 'A' || :I, 'Achat', 0, 40); END "
            "I = :I + 1; END END")
                      .arg(nombreDocuments));
        // As after every save of the program: the documents' stored totals refreshed.
        base.Module().MajMontant();
        // The current fiscal year is held in globals, set by hand here to match the row inserted
        // in EXERCICES.
        IdExerciceCourant = 1;
        DebutExerciceCourant = QDate(2024, 1, 1);
        FinExerciceCourant = QDate(2024, 12, 31);
        // Fixes the program's clock at 15 December 2024. The seeded dates run from 1 January to 25
        // December 2024, so the dashboard finds the same data whatever the day of the run.
        HorlogeProgramme = [] { return QDateTime(QDate(2024, 12, 15), QTime(10, 0)); };
        parametres.Lire();
        // Its creation runs a first refresh, outside the timings.
        fenetre = std::make_unique<TFrmPrincipale>();
        return true;
    }
};

Donnees* donnees = nullptr;

// Keeps its own stopwatch beside the library's timing, because the label needs the mean while the
// function is still running.
void Rafraichissement(benchmark::State& state, bool Froide)
{
    double totalMs = 0;
    int tours = 0;
    for (auto _ : state) {
        // Comes before the stopwatch starts, so the time of a reconnection stays out of the mean
        // shown in the label.
        ReconnecterSiFroide(state, Froide);
        QElapsedTimer chrono;
        chrono.start();
        donnees->fenetre->MajSeuilsCA();
        // Nanoseconds divided by a million give milliseconds with their decimals, which a
        // whole-millisecond reading would lose.
        totalMs += chrono.nsecsElapsed() / 1e6;
        ++tours;
    }
    // Guards against a division by zero when no pass ran. Five passes totalling 1,500 ms give a
    // mean of 300 ms, shown as 0.60 of the 500 ms target.
    const double moyenne = tours > 0 ? totalMs / tours : 0;
    state.SetLabel(QStringLiteral("objectif < %1 ms, %2 ms, soit %3 de l'objectif")
                       .arg(objectifMs)
                       .arg(moyenne, 0, 'f', 0)
                       .arg(moyenne / objectifMs, 0, 'f', 2)
                       .toStdString());
}

// Both variants run the same refresh on the same window; only the reconnection before each pass
// differs.
BENCHMARK_CAPTURE(Rafraichissement, froid, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(Rafraichissement, chaud, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));

} // namespace

int main(int argc, char** argv)
{
    Donnees d;
    donnees = &d;
    const int resultat = LancerBenchmarksFenetres(argc, argv, [&] { return d.Ouvrir(); });
    // The window is freed here, while the database and settings in d are still alive, and the
    // result is held in a variable so that this can happen before returning.
    d.fenetre.reset();
    return resultat;
}
