// The printed CA3 return of a stored return written as its PDF "Rapport récapitulatif TVA.pdf" in
// the results folder, from the boxes row read to the file closed, cold and warm, beside its
// target. The file stays, and its path is printed (with BENCH_HOME, under that folder).
#include "BaseBench.h"
#include "ExportEdition.h"
#include "FEDeclaTVACA3.h"
#include "LignesCA3.h"
#include "MDeclaTVA.h"
#include "OutilsDonnees.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

struct Donnees {
    TBaseBench base;
    TParametresBench parametres;
    std::unique_ptr<TMdDeclaTVA> module;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& db = base.Module().VaDovuzADO;
        db.ExecSQL(QStringLiteral("INSERT INTO DECLA_TVA (ID, DATE_DEBUT, DATE_FIN, ETAT) VALUES (1, '2025-01-01', '2025-03-31', 'Déclarée')"));
        db.ExecSQL(QStringLiteral("INSERT INTO DECLARATION_TVA_CA3 (ID, DATE_DEBUT, DATE_FIN) VALUES (1, '2025-01-01', '2025-03-31')"));
        // Every box of the three columns filled, so that each prints a figure.
        int rang = 0;
        for (const TLigneCA3& ligne : LignesCA3())
            for (const QString& colonne : {QString(), QStringLiteral("J"), QStringLiteral("A")})
                db.ExecSQL(QStringLiteral("UPDATE DECLARATION_TVA_CA3 SET %1 = :M WHERE ID = 1").arg(ligne.Champ(colonne)),
                    {{QStringLiteral("M"), 1000 + 12.5 * ++rang}});
        parametres.Lire();
        module = std::make_unique<TMdDeclaTVA>();
        return true;
    }
};

Donnees* donnees_ = nullptr;
QString fichier_;

void ImprimerEnPdf(benchmark::State& state, bool Froide)
{
    TMdDeclaTVA& md = *donnees_->module;
    TDatabase& base = MdBaseFactDev->VaDovuzADO;
    const QString dossier = Chemins->WChemResultat();
    const QString nom = QString::fromUtf8("Rapport récapitulatif TVA.pdf");
    for (auto _ : state) {
        if (Froide) {
            state.PauseTiming();
            md.TblDeclaTVARecap.Close();
            base.Close();
            base.Open();
            state.ResumeTiming();
        }
        donnees::Rouvrir(md.TblDeclaTVARecap, {{"ID", 1}});
        TFrmEDeclaTVACA3 edition(md.TblDeclaTVARecap, false);
        EnregistrerRapportPDF(RapportAvecTotal(edition.QrERapportTVACA3), dossier, nom);
    }
    fichier_ = dossier + nom;
    if (!QFileInfo::exists(fichier_))
        state.SkipWithError("le PDF n'a pas été écrit");
    state.SetLabel("objectif < 150 ms");
}

BENCHMARK_CAPTURE(ImprimerEnPdf, froide, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(ImprimerEnPdf, chaude, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    donnees_ = &donnees;
    const int resultat = LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
    std::printf("Déclaration CA3 imprimée : %s\n", fichier_.toUtf8().constData());
    return resultat;
}
