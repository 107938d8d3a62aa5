// Next invoice number among 100,000 invoices of the year, and totals of a document of 1,000 lines,
// on a database made from the scripts in a HOME of its own.
#include "BaseBench.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "NumerotationDocuments.h"
#include "TotauxDocument.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

const QString nomBase = QStringLiteral("ravozezu.gdb");
// The year of this date must match the FA-2024- invoices created by Remplir and the number
// expected by the check.
const QDate dateFacture(2024, 6, 30);
const int facturesDeLAnnee = Volume(100000, 500);
const int lignesDuDocument = Volume(1000, 100);

// The datasets are declared before the two objects that receive them, and the database before
// everything else. Destruction runs in reverse, so the calculators go first and the database last.
struct Base {
    TBaseBench base;
    TQuery qrRechPref, qrRechNbFact, tblFactOpt, qrTVA, qrMontantsDocument;
    TStoredProc spRecTauxTVA, spMontantHT, spMontant_Fact, spMontantHT_BDC, spMontantHTHorsRem, spCalculRemiseLigne;
    TClientDataSet cdsLigFact;
    std::unique_ptr<TNumerotationDocuments> numeros;
    std::unique_ptr<TTotauxDocument> totaux;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;

        for (TQuery* q : {&qrRechPref, &qrRechNbFact, &tblFactOpt, &qrTVA, &qrMontantsDocument})
            q->DatabaseName = nomBase;
        qrRechPref.SetSQL(QStringLiteral("SELECT * FROM PREFIXE"));
        tblFactOpt.SetSQL(QStringLiteral("SELECT * FROM FACTOPT WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE"));
        qrTVA.SetSQL(QStringLiteral("SELECT * FROM TVA"));
        qrMontantsDocument.SetSQL(SqlMontantsDocument);
        // CALCUL_MONTANT_HT appears twice because spMontantHT and spMontant_Fact are separate
        // objects bound to the same procedure.
        const std::pair<TStoredProc*, const char*> procedures[] = {{&spRecTauxTVA, "REC_TAUX_TVA"}, {&spMontantHT, "CALCUL_MONTANT_HT"},
            {&spMontant_Fact, "CALCUL_MONTANT_HT"}, {&spMontantHT_BDC, "CALCUL_MONTANT_HT_BDC"},
            {&spMontantHTHorsRem, "CALCUL_MONTANT_FACT_HORS_REM"}, {&spCalculRemiseLigne, "CALCUL_REMISE"}};
        for (const auto& [procedure, nom] : procedures) {
            procedure->DatabaseName = nomBase;
            procedure->StoredProcName = QString::fromLatin1(nom);
        }
        numeros = std::make_unique<TNumerotationDocuments>(qrRechPref, qrRechNbFact);
        totaux = std::make_unique<TTotauxDocument>(TComposantsTotaux{.CdsLigFact = cdsLigFact,
            .TblFactOpt = tblFactOpt,
            .QrTVA = qrTVA,
            .SpRecTauxTVA = spRecTauxTVA,
            .SpMontantHT = spMontantHT,
            .SpMontant_Fact = spMontant_Fact,
            .SpMontantHT_BDC = spMontantHT_BDC,
            .SpMontantHTHorsRem = spMontantHTHorsRem,
            .SpCalculRemiseLigne = spCalculRemiseLigne,
            .QrMontantsDocument = qrMontantsDocument});
        // Must come before Remplir, which creates the in-memory dataset and fills its fields
        // without defining any itself.
        totaux->DefinirCdsLigFact();
        Remplir();
        return true;
    }

    // The invoices of the year, those of the year before and as many quotes share the table.
    void Remplir()
    {
        TDatabase& db = base.Module().VaDovuzADO;
        db.ExecSQL(QStringLiteral("INSERT INTO PREFIXE (ID, PREF_FACT) VALUES (1, 'FA-AAAA-')"));
        // Firebird's LPAD cuts a text longer than the requested width: 100000 padded to 5 would
        // give 10000 and repeat an existing number, hence the IIF. At full volume the table holds
        // 140,000 rows: 100,000 invoices of 2024, 20,000 of 2023 and 20,000 quotes, which must not
        // affect the next invoice number.
        db.ExecSQL(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
            "WHILE (:I <= %1) DO BEGIN "
            "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE) VALUES ('FA-2024-' || IIF(:I < 100000, LPAD(:I, 5, '0'), :I), 'FA', 2); "
            "IF (:I <= 20000) THEN BEGIN "
            "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE) VALUES ('FA-2023-' || LPAD(:I, 5, '0'), 'FA', 1); "
            "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE) VALUES ('DV-2024-' || LPAD(:I, 5, '0'), 'DV', 2); "
            "END "
            "I = :I + 1; END END")
                       .arg(facturesDeLAnnee));

        // The number and type are those passed to CalculTotauxDocument, so the fees are found.
        // Shipping and file fees carry different VAT codes and opposite REM_ flags, so that the
        // two are not handled alike.
        db.ExecSQL(QStringLiteral("INSERT INTO FACTOPT (DF_NUM, DF_TYPE, DF_FRAIS_PORT, DF_FRAIS_DOSSIER, REM_FDP, REM_FDD, DF_TYPE_TVA_PORT, "
                                  "DF_TYPE_TVA_DOSSIER) VALUES ('FA-2024-99999', 'FA', 12, 25, 'T', 'F', '03', '01')"));
        cdsLigFact.CreateDataSet();
        const char* codes[] = {"03", "01", "02", "05"};
        const char* remises[] = {"A", "M", "P"};
        // The cycles of 4 VAT codes and 3 discount types meet in all 12 combinations every 12
        // lines. Line i = 7 has a price of 10 + 7 × 0.37 = 12.59, a quantity of 3, code 05, and
        // discount type M with 0.5; types A and P get 5.
        for (int i = 0; i < lignesDuDocument; ++i) {
            cdsLigFact.Append();
            cdsLigFact.FieldByName(QStringLiteral("FACTURER_TTC")).SetAsString(QStringLiteral("T"));
            cdsLigFact.FieldByName(QStringLiteral("ART_PU")).SetAsFloat(10 + (i % 97) * 0.37);
            cdsLigFact.FieldByName(QStringLiteral("ART_QTE")).SetAsFloat(1 + i % 5);
            cdsLigFact.FieldByName(QStringLiteral("DF_TYPE_TVA")).SetAsString(QString::fromLatin1(codes[i % 4]));
            cdsLigFact.FieldByName(QStringLiteral("DF_TYPE_REMISE")).SetAsString(QString::fromLatin1(remises[i % 3]));
            cdsLigFact.FieldByName(QStringLiteral("DF_REMISE")).SetAsFloat(i % 3 == 1 ? 0.5 : 5);
            cdsLigFact.Post();
        }
    }
};

// Set by main before the launcher runs, as the benchmark functions cannot receive the data as an
// argument.
Base* base = nullptr;

void NumeroFactureParmiCentMille(benchmark::State& state)
{
    QString numero;
    for (auto _ : state) {
        // Nothing is inserted between calls, so each iteration searches the same set of invoices
        // and should find the same number.
        base->numeros->Num_Fact(QStringLiteral("FA"), numero, dateFacture);
        benchmark::DoNotOptimize(numero);
    }
    state.SetLabel("objectif < 20 ms (100 000 factures de l'année)");
    // The width of 5 is a minimum and never cuts: 100,000 invoices give FA-2024-100001, and 500
    // give FA-2024-00501. A number taken from the quotes or the previous year would fail here.
    if (numero != QStringLiteral("FA-2024-%1").arg(facturesDeLAnnee + 1, 5, 10, QLatin1Char('0')))
        state.SkipWithError(("numéro inattendu " + numero.toStdString()).c_str());
}

// The lines come from the in-memory dataset filled once by Remplir, so building them is not part
// of the measured time. tva and ttc are filled by the call.
void TotauxDocumentMilleLignes(benchmark::State& state)
{
    double tva = 0, ttc = 0;
    for (auto _ : state) {
        base->totaux->CalculTotauxDocument(
            QStringLiteral("FA-2024-99999"), QStringLiteral("FA"), QStringLiteral("P"), QStringLiteral("T"), 7.5, tva, ttc);
        benchmark::DoNotOptimize(ttc);
    }
    state.SetLabel("objectif < 50 ms (1 000 lignes)");
    // Guards against a calculation that is quick only because it found no lines or rates; it does
    // not check the exact amounts.
    if (ttc <= 0 || tva <= 0)
        state.SkipWithError("totaux nuls");
}

// No iteration count is fixed here, so the library repeats each calculation until its timing is
// stable enough.
BENCHMARK(NumeroFactureParmiCentMille)->Unit(benchmark::kMillisecond);
BENCHMARK(TotauxDocumentMilleLignes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Declared after the application object, so the database and its datasets are destroyed while
    // the application still exists.
    Base donnees;
    base = &donnees;
    return LancerBenchmarks(argc, argv, [&] { return donnees.Ouvrir(); });
}
