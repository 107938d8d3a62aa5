// The totals of an open sales document: the computation over 1,000 lines of three VAT rates with
// line discounts, a document discount and shipping; and one line posted in a 200-line invoice
// with the entry screen open (the line rules, the line amounts, the running totals and every
// value of the totals panel). Cold: the first after the lines opened, the VAT rates still to read;
// warm: the ones after. On a database made from the scripts in a HOME of its own.
#include "FacturesBench.h"
#include "Globales.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// The entry screen, keeping what it is asked to show.
struct SaisieEnregistree : TVueSaisieFacture {
    std::map<QString, QString> textes;
    void Activer(const QString&, bool) override { }
    void Montrer(const QString&, bool) override { }
    void Focaliser(const QString&) override { }
    void Afficher(const QString& Controle, const QString& Texte) override { textes[Controle] = Texte; }
    void Cocher(const QString&, bool) override { }
    bool EstCoche(const QString&) const override { return false; }
    void Maximum(const QString&, double) override { }
    void AnnulerResultat() override { }
    void MajBoutonsNavigation() override { }
    void AfficherDocument() override { }
    void AfficherTotaux() override { }
    void Fermer() override { }
};

// The long document's lines: a tenth of them in the smoke run, whose growth check takes ten times that.
const int LignesLongues = Volume(1000, 100);

struct Document : TFacturesBench {
    SaisieEnregistree saisie;

    bool Ouvrir()
    {
        if (!TFacturesBench::Ouvrir())
            return false;
        TDatabase& db = Base();
        for (const auto& [numero, lignes] : {std::pair{"FA-1000", LignesLongues}, std::pair{"FA-200", 200}}) {
            db.ExecSQL(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, DF_DATE_ECHEANCE, CLI_CODE, DF_TYPE_REMISE, "
                                      "DF_REMISE, MNT_REMISE, FACTURER_TTC, DF_DEBOURS, DF_REGLEE, DF_ANNULEE, DF_VALIDE, AVOIR_DEVIS, "
                                      "ACPT_DV_FORC) VALUES ('%1', 'FA', 1, '2026-03-10', '2026-04-10', 'CL00001', 'P', 10, 0, 'F', 'F', "
                                      "'F', 'F', 'F', 'T', 'F')")
                           .arg(QLatin1String(numero)));
            db.ExecSQL(QStringLiteral("INSERT INTO FACTOPT (DF_NUM, DF_TYPE, DF_FRAIS_PORT, DF_FRAIS_DOSSIER, DF_ESCOMPTE, REM_FDP, REM_FDD, "
                                      "DF_TYPE_TVA_PORT, DF_TYPE_TVA_DOSSIER) VALUES ('%1', 'FA', 15, 5, 0, 'T', 'F', '03', '02')")
                           .arg(QLatin1String(numero)));
            // Three rates and the three line discount kinds.
            db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (:I <= %2) DO BEGIN "
                                      "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, DF_NB_LIG, ID_EXERCICE, ART_DESIGNATION, TYPE_ART, ART_QTE, "
                                      "ART_PU_HT, ART_PU, DF_MNT_LIG_HT, DF_MNT_LIG, DF_TYPE_REMISE, DF_REMISE, DF_TYPE_TVA, MNT_EP) "
                                      "VALUES ('%1', 'FA', :I, :I, 1, 'Ligne ' || :I, IIF(MOD(:I, 2) = 0, 'Biens', 'Services'), "
                                      "MOD(:I, 7) + 1, 10 + MOD(:I, 13), (10 + MOD(:I, 13)) * 1.2, (MOD(:I, 7) + 1) * (10 + MOD(:I, 13)), "
                                      "(MOD(:I, 7) + 1) * (10 + MOD(:I, 13)) * 1.2, DECODE(MOD(:I, 3), 0, 'A', 1, 'M', 'P'), "
                                      "DECODE(MOD(:I, 3), 0, 0, 1, 1, 5), DECODE(MOD(:I, 3), 0, '01', 1, '02', '03'), 0); "
                                      "I = :I + 1; END END")
                           .arg(QLatin1String(numero))
                           .arg(lignes));
        }
        return true;
    }

    // The lines opened again: the stored totals loaded, the VAT rates to read anew.
    void RelireLignes()
    {
        md->TblLigDF.Close();
        md->TblLigDF.Open();
    }
};

Document* document = nullptr;

void CalculTotaux(benchmark::State& state, bool Froid)
{
    document->md->VueSaisie = nullptr;
    document->OuvrirDocument(QStringLiteral("FA-1000"));
    TMdFactures& md = *document->md;
    double tva = 0, ttc = 0;
    for (auto _ : state) {
        if (Froid) {
            state.PauseTiming();
            document->RelireLignes();
            state.ResumeTiming();
        }
        md.CalculTotaux(QStringLiteral("P"), 0, tva, ttc);
        benchmark::DoNotOptimize(ttc);
    }
    state.SetLabel("objectif < 50 ms (1 000 lignes)");
    if (md.CdsLigFactAff.RecordCount() != LignesLongues || ttc <= 0)
        state.SkipWithError("document incomplet");
}

void LignePostee(benchmark::State& state, bool Froid)
{
    document->OuvrirDocument(QStringLiteral("FA-200"));
    TMdFactures& md = *document->md;
    md.TblFactures.Edit();
    md.VueSaisie = &document->saisie;
    TClientDataSet& lignes = md.CdsLigFactAff;
    int ligne = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (Froid)
            document->RelireLignes();
        lignes.SetRecNo(ligne % 200 + 1);
        const double prix = 10 + ++ligne % 17;
        document->saisie.textes.clear();
        state.ResumeTiming();
        lignes.Edit();
        lignes.FieldByName(QStringLiteral("ART_PU_HT")).SetAsFloat(prix);
        lignes.Post();
    }
    state.SetLabel("objectif < 10 ms (document de 200 lignes)");
    if (document->saisie.textes.count(QStringLiteral("HCARegler")) == 0)
        state.SkipWithError("panneau des totaux non rafraîchi");
    md.VueSaisie = nullptr;
    md.TblFactures.Cancel();
}

BENCHMARK_CAPTURE(CalculTotaux, froid, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CalculTotaux, chaud, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LignePostee, froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LignePostee, chaude, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Document d;
    document = &d;
    return LancerBenchmarks(argc, argv, [&] { return d.Ouvrir(); });
}
