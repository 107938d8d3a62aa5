// The add-on's next invoice number among 100,000 invoices of the year, and its client picker over
// 10,000 customers from its creation to its list shown, then filtered by a part of the name, on a
// database made from the scripts in a HOME of its own.
#include "AppSettings.h"
#include "BaseBench.h"
#include "FAideClient.h"
#include "MBaseFactDevComplement.h"
#include "Query.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int facturesDeLAnnee = Volume(100000, 300);
const int nombreClients = Volume(10000, 200);
const QDate dateFacture(2024, 6, 15);

struct Base {
    TBaseBench base;
    std::unique_ptr<Complement::TMdBaseFactDev> complement;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& db = base.Module().VaDovuzADO;
        db.ExecSQL(QStringLiteral("INSERT INTO PREFIXE (ID, PREF_FACT) VALUES (1, 'FA-AAAA-')"));
        db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                                  "WHILE (:I <= %1) DO BEGIN "
                                  "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE) VALUES ('FA-2024-' || IIF(:I < 100000, LPAD(:I, 5, '0'), :I), "
                                  "'FA', 2); "
                                  "I = :I + 1; END END")
                       .arg(facturesDeLAnnee));
        // One customer in three registered, one in a hundred a workshop.
        db.ExecSQL(
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C VARCHAR(7); BEGIN "
                           "WHILE (:I <= %1) DO BEGIN "
                           "C = 'CL' || LPAD(:I, 5, '0'); "
                           "INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC) VALUES (:C, IIF(MOD(:I, 100) = 0, 'L''ATELIER ' || :I, 'Client ' || :I)); "
                           "INSERT INTO CLI_ADR (CLI_CODE, CLI_CP, CLI_VILLE) VALUES (:C, '44000', 'NANTES'); "
                           "IF (MOD(:I, 3) = 0) THEN INSERT INTO CLI_SAP (CLI_CODE, ID_CLIENT_URSSAF, STATUT_DP, ACTIF) "
                           "VALUES (:C, 'urssaf-' || :I, IIF(MOD(:I, 2) = 0, 'OK', 'KO'), 'T'); "
                           "I = :I + 1; END END")
                .arg(nombreClients));
        OuvrirRegistre()->setValue(QStringLiteral("Version/Data"), QFileInfo(db.Location).absolutePath());
        complement = std::make_unique<Complement::TMdBaseFactDev>();
        complement->DataModuleCreate();
        Complement::MdBaseFactDev = complement.get();
        return true;
    }
};

void NumeroFactureComplement(benchmark::State& state)
{
    QString numero;
    for (auto _ : state) {
        numero = Complement::MdBaseFactDev->Num_Fact(dateFacture, QStringLiteral("FA"));
        benchmark::DoNotOptimize(numero);
    }
    state.SetLabel("objectif < 20 ms");
    if (numero != QStringLiteral("FA-2024-%1").arg(facturesDeLAnnee + 1, 5, 10, QLatin1Char('0')))
        state.SkipWithError(("numéro inattendu " + numero.toStdString()).c_str());
}

// From the picker's creation to its grid showing the list, then to the list narrowed by a part of
// the name, as each typed key narrows it.
void OuvertureEtFiltreAideClient(benchmark::State& state)
{
    int lignes = 0;
    int ateliers = 0;
    for (auto _ : state) {
        auto fiche = std::make_unique<Complement::TFrmAideClient>();
        fiche->show();
        QApplication::processEvents(); // the grid painted with its first rows
        state.PauseTiming();
        lignes = fiche->QrSelect->RecordCount();
        state.ResumeTiming();
        fiche->EdRechRaisoc->setText(QStringLiteral("l'at"));
        QApplication::processEvents();
        state.PauseTiming();
        ateliers = fiche->QrSelect->RecordCount();
        fiche.reset();
        state.ResumeTiming();
    }
    state.SetLabel("objectif < 100 ms");
    if (lignes != nombreClients || ateliers != nombreClients / 100)
        state.SkipWithError("nombre de clients inattendu");
}

BENCHMARK(NumeroFactureComplement)->Unit(benchmark::kMillisecond);
BENCHMARK(OuvertureEtFiltreAideClient)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Base donnees;
    return LancerBenchmarks(argc, argv, [&] { return donnees.Ouvrir(); });
}
