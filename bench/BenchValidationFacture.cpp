// The validation of a 200-line invoice of stock-managed articles by a company liable to VAT: the
// questions answered at once, then the one transaction that writes 200 stock movements, the
// validated header and the posting of the sale. Between two runs the invoice is put back to a
// draft, untimed. On a database made from the scripts in a HOME of its own, offscreen.
#include "FacturesBench.h"
#include "Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

// Every question is answered yes, every message read.
struct Oui : MessageHandler {
    bool MessageDlgInfo(const QString&) override { return true; }
    bool MessageDlgErreur(const QString&) override { return true; }
    bool MessageDlgInfoAsk(const QString&, const QString&, const QString&, const QString&) override { return true; }
    int MessageDlgInfoAsk_3Btn(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    bool MessageConfValidationTVA() override { return true; }
    void ShowMessage(const QString&) override { }
};

// The invoice's lines, an even number: a tenth of them in the smoke run, whose growth check takes
// ten times that.
const int Lignes = Volume(200, 20);

struct Facture : TFacturesBench {
    Oui oui;

    bool Ouvrir()
    {
        if (!TFacturesBench::Ouvrir())
            return false;
        TDatabase& db = Base();
        db.ExecSQL(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, DF_DATE_ECHEANCE, CLI_CODE, DF_TYPE_REMISE, "
                                  "DF_REMISE, MNT_REMISE, FACTURER_TTC, DF_DEBOURS, DF_REGLEE, DF_ANNULEE, DF_VALIDE, AVOIR_DEVIS, "
                                  "ACPT_DV_FORC, DF_ACOMPTE, TRANSFERT_COMPTA) VALUES ('FA-2026-00001', 'FA', 1, '2026-03-10', '2026-04-10', "
                                  "'CL00001', 'A', 0, 0, 'F', 'F', 'F', 'F', 'F', 'T', 'F', 0, 'F')"));
        // As many articles of goods at 20 % and 5.5 %, each with a stock.
        db.ExecSQL(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (:I <= %1) DO BEGIN "
            "INSERT INTO ARTICLES (ART_CODE, ART_LIBCOURT, TYPE_ART, ACTIF, ART_GESTION_STOCK, ART_STOCK_LIMITE, ART_PRIX_ACHAT) "
            "VALUES ('A' || :I, 'Article ' || :I, 'Biens', 'T', 'T', 0, 4); "
            "INSERT INTO STOCK (ART_CODE, TYPE_STOCK, STOCK_QTE, SUIVI_STOCK) VALUES ('A' || :I, 'Entree', 1000, 1000); "
            "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, DF_NB_LIG, ID_EXERCICE, ART_CODE, ART_DESIGNATION, TYPE_ART, ART_QTE, ART_PU_HT, "
            "ART_PU, DF_MNT_LIG_HT, DF_MNT_LIG, DF_TYPE_REMISE, DF_REMISE, DF_TYPE_TVA, CODE_COMPTA, COMPTE_TVA, MNT_EP) "
            "VALUES ('FA-2026-00001', 'FA', :I, :I, 1, 'A' || :I, 'Article ' || :I, 'Biens', 2, 10, IIF(MOD(:I, 2) = 0, 12, 10.55), 20, "
            "IIF(MOD(:I, 2) = 0, 24, 21.1), 'A', 0, IIF(MOD(:I, 2) = 0, '03', '01'), IIF(MOD(:I, 2) = 0, '7070300000', '7070100000'), "
            "IIF(MOD(:I, 2) = 0, '4457110000', '4457130000'), 0); "
            "I = :I + 1; END END")
                       .arg(Lignes));
        // The stored totals the posting equals: half the lines of 20.00 at 20 %, half at 5.5 %.
        db.ExecSQL(QStringLiteral("UPDATE FACTDEV SET DF_MONTANT = :HT, DF_MONTANT_TVA = :TVA, DF_MONTANT_TTC = :TTC"),
            {{QStringLiteral("HT"), 20.0 * Lignes}, {QStringLiteral("TVA"), 2.55 * Lignes}, {QStringLiteral("TTC"), 22.55 * Lignes}});
        Entreprise->SetAssujettiTVA(true);
        Entreprise->SetDateAssujettiTVA(QDateTime(QDate(2020, 1, 1), QTime()));
        SetMessageHandler(&oui);
        return true;
    }

    // The invoice as a draft again, opened as its list opens it.
    void Brouillon()
    {
        TDatabase& db = Base();
        db.ExecSQL(QStringLiteral("UPDATE FACTDEV SET DF_VALIDE = 'F', DF_DATE_VALID = NULL, TRANSFERT_COMPTA = 'F'"));
        db.ExecSQL(QStringLiteral("DELETE FROM STOCK WHERE DF_NUM = 'FA-2026-00001'"));
        db.ExecSQL(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
        db.ExecSQL(QStringLiteral("DELETE FROM LIEN_FACT_ECR_COMPTA"));
        OuvrirDocument(QStringLiteral("FA-2026-00001"));
    }
};

Facture* facture = nullptr;

// The validation date dialog confirmed as soon as it shows.
void ConfirmerDialogues()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        if (auto* valider = modal->findChild<QAbstractButton*>(QStringLiteral("BtnValider")))
            valider->click();
}

void Validation(benchmark::State& state)
{
    QTimer confirmer;
    QObject::connect(&confirmer, &QTimer::timeout, &ConfirmerDialogues);
    confirmer.start(0);
    TMdFactures& md = *facture->md;
    for (auto _ : state) {
        state.PauseTiming();
        facture->Brouillon();
        state.ResumeTiming();
        md.ValiderDocument();
    }
    state.SetLabel("objectif < 200 ms (facture de 200 lignes)");
    const auto compte = [](const QString& Sql) {
        TSQuery q;
        q.SetSQL(Sql);
        q.Open();
        return q.Fields(0).AsInteger();
    };
    if (md.TblFactures.FieldByName(QStringLiteral("DF_VALIDE")).AsString() != QLatin1String("T")
        || compte(QStringLiteral("SELECT COUNT(*) FROM STOCK WHERE DF_NUM = 'FA-2026-00001'")) != Lignes
        || compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")) == 0)
        state.SkipWithError("validation incomplète");
}

BENCHMARK(Validation)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Facture f;
    facture = &f;
    return LancerBenchmarks(argc, argv, [&] { return f.Ouvrir(); });
}
