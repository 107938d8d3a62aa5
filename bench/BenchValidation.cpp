// The batch validation of 1,000 ticked invoices of two lines, one of a stock-managed article: the
// run from "Lancer" to the count and the reload that finds nothing left, each invoice in its own
// transaction with its stock movement. Between two runs the invoices are put back to drafts and
// the screen opened on them with every row ticked, untimed. Cold: a new connection before each
// run; warm: the connection as it stands. On a database made from the scripts in a HOME of its
// own (BENCH_HOME when set, where the database then stays), offscreen.
#include "FValider.h"
#include "FacturesBench.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "UClassesRegles.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int NombreFactures = Volume(1000, 20);

// The boxes answered at once; the last count and the errors kept for the check.
struct Reponses : MessageHandler {
    QString compte;
    QStringList erreurs;
    bool MessageDlgInfo(const QString& Texte) override { return compte = Texte, true; }
    bool MessageDlgErreur(const QString& Texte) override { return erreurs << Texte, true; }
    bool MessageDlgInfoAsk(const QString&, const QString&, const QString&, const QString&) override { return true; }
    int MessageDlgInfoAsk_3Btn(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    bool MessageConfValidationTVA() override { return true; }
    void ShowMessage(const QString&) override { }
};

TFacturesBench* banc = nullptr;
Reponses* reponses = nullptr;

bool Preparer(TFacturesBench& f)
{
    // The invoices are of 2026: the year the program takes for the current one, whatever the machine's clock says.
    HorlogeProgramme = [] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); };
    if (!f.Ouvrir())
        return false;
    TDatabase& db = f.Base();
    db.ExecSQL(QStringLiteral("INSERT INTO ARTICLES (ART_CODE, ART_LIBCOURT, TYPE_ART, ACTIF, ART_GESTION_STOCK, ART_STOCK_LIMITE, ART_PRIX_ACHAT) "
                              "VALUES ('VIS', 'Vis', 'Biens', 'T', 'T', 0, 4)"));
    db.ExecSQL(QStringLiteral("INSERT INTO STOCK (ART_CODE, TYPE_STOCK, STOCK_QTE, SUIVI_STOCK) VALUES ('VIS', 'Entree', 100000, 100000)"));
    db.ExecSQL(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE N VARCHAR(15); BEGIN WHILE (:I <= %1) DO BEGIN "
        "N = 'FA-2026-' || LPAD(:I, 5, '0'); "
        "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, DF_DATE_ECHEANCE, CLI_CODE, CLI_RAISOC, DF_REF, DF_TYPE_REMISE, DF_REMISE, "
        "MNT_REMISE, FACTURER_TTC, DF_DEBOURS, DF_REGLEE, DF_ANNULEE, DF_VALIDE, AVOIR_DEVIS, ACPT_DV_FORC, DF_ACOMPTE, TRANSFERT_COMPTA) "
        "VALUES (:N, 'FA', 1, '2026-03-10', '2026-04-10', 'CL00001', 'Client ' || :I, 'Objet ' || :I, 'A', 0, 0, 'F', 'F', 'F', 'F', 'F', "
        "'T', 'F', 0, 'F'); "
        "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, DF_NB_LIG, ID_EXERCICE, ART_CODE, ART_DESIGNATION, TYPE_ART, ART_QTE, ART_PU_HT, "
        "ART_PU, DF_MNT_LIG_HT, DF_MNT_LIG, DF_TYPE_REMISE, DF_REMISE, DF_TYPE_TVA, MNT_EP) "
        "VALUES (:N, 'FA', 1, 1, 1, 'VIS', 'Vis', 'Biens', 2, 10, 12, 20, 24, 'A', 0, '03', 0); "
        "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, DF_NB_LIG, ID_EXERCICE, ART_DESIGNATION, TYPE_ART, ART_QTE, ART_PU_HT, "
        "ART_PU, DF_MNT_LIG_HT, DF_MNT_LIG, DF_TYPE_REMISE, DF_REMISE, DF_TYPE_TVA, MNT_EP) "
        "VALUES (:N, 'FA', 2, 2, 1, 'Pose', 'Services', 1, 50, 60, 50, 60, 'A', 0, '03', 0); "
        "I = :I + 1; END END")
                   .arg(NombreFactures));
    return true;
}

// The invoices as drafts, the screen open on them with every row ticked.
std::unique_ptr<TFrmValider> Ouvrir(bool Froide)
{
    TDatabase& db = banc->Base();
    db.ExecSQL(QStringLiteral("UPDATE FACTDEV SET DF_VALIDE = 'F', DF_DATE_VALID = NULL"));
    db.ExecSQL(QStringLiteral("DELETE FROM STOCK WHERE TYPE_MAJ = 'Facture'"));
    if (Froide) {
        db.Close();
        db.Open();
    }
    ChargerFacturesAValider(QStringLiteral("TOUTES"));
    auto fiche = std::make_unique<TFrmValider>();
    fiche->setAttribute(Qt::WA_DeleteOnClose, false);
    fiche->show();
    QApplication::processEvents();
    fiche->BtnTous->click();
    return fiche;
}

void Validation(benchmark::State& state, bool Froide)
{
    int sorties = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TFrmValider> fiche = Ouvrir(Froide);
        reponses->compte.clear();
        state.ResumeTiming();
        fiche->BtnNouveau->click();
        state.PauseTiming();
        TSQuery compte;
        compte.SetSQL(QStringLiteral("SELECT COUNT(*) FROM STOCK WHERE TYPE_MAJ = 'Facture' AND TYPE_STOCK = 'Sortie'"));
        compte.Open();
        sorties = compte.Fields(0).AsInteger();
        fiche.reset();
        state.ResumeTiming();
    }
    state.SetLabel("objectif < 10 s (1 000 factures de 2 lignes cochées, 1 article géré en stock)");
    if (reponses->compte != QStringLiteral("%1 factures ont été validées").arg(NombreFactures) || sorties != NombreFactures
        || !reponses->erreurs.isEmpty())
        state.SkipWithError("validation incomplète");
}

BENCHMARK_CAPTURE(Validation, froide, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(3));
BENCHMARK_CAPTURE(Validation, chaude, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(3));

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TFacturesBench f;
    banc = &f;
    Reponses r;
    reponses = &r;
    SetMessageHandler(&r);
    return LancerBenchmarks(argc, argv, [&] { return Preparer(f); });
}
