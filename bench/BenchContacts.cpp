// The contacts list opened on 20,000 contacts of 10,000 customers and filtered on a keystroke,
// and each export format of the 10,000 of them that have an e-mail address, on a database made
// from the scripts in a HOME of its own.
#include "BaseBench.h"
#include "FContactClient.h"
#include "MContactClient.h"
#include "MExportContact.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

const int nombreClients = Volume(10000, 100);

bool Remplir(TBaseBench& Base)
{
    if (!Base.Ouvrir())
        return false;
    // Two contacts a customer, the first with an e-mail address; one contact in a hundred is a
    // "Martin".
    Base.Module().VaDovuzADO.ExecSQL(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C VARCHAR(7); BEGIN "
                       "WHILE (:I <= %1) DO BEGIN "
                       "C = 'CL' || LPAD(:I, 5, '0'); "
                       "INSERT INTO CLIENT (CLI_CODE, COD_CIV, CLI_RAISOC, ACTIF) VALUES (:C, 'SARL', 'Client, ' || :I, 'T'); "
                       "INSERT INTO CLI_ADR (CLI_CODE, CLI_ADR1, CLI_CP, CLI_VILLE, CLI_PAYS) VALUES (:C, '12, rue des Lilas', '44000', "
                       "'NANTES', 'France'); "
                       "INSERT INTO CLI_TEL (CLI_CODE, CLI_PREF_TEL, CLI_TEL_FIXE) VALUES (:C, '+33', '240000000'); "
                       "INSERT INTO CONTACT_CLIENT (CLI_CODE, CLI_INTERLOCUTEUR, CLI_MAIL, CLI_CIVILITE, ENVOI_FACT, CLI_PREF_TEL, CLI_TEL) "
                       "VALUES (:C, IIF(MOD(:I, 100) = 0, 'Martin ', 'Hélène ') || :I, 'contact' || :I || '@exemple.fr', 1, 'F', '+33', "
                       "'145678901'); "
                       "INSERT INTO CONTACT_CLIENT (CLI_CODE, CLI_INTERLOCUTEUR, CLI_MAIL, CLI_CIVILITE, ENVOI_FACT) "
                       "VALUES (:C, 'Accueil ' || :I, '', -1, 'F'); "
                       "I = :I + 1; END END")
            .arg(nombreClients));
    return true;
}

void Export(benchmark::State& state, TFormatContacts Format)
{
    TMdExportContact module;
    const QString dossier = DossierExportContacts();
    for (auto _ : state)
        module.Exporter(Format, dossier);
    state.SetLabel("objectif < 2 s");
    if (Format == TFormatContacts::VCardParContact && QDir(dossier).entryList({QStringLiteral("VCard*.vcf")}, QDir::Files).size() != nombreClients)
        state.SkipWithError("nombre de fichiers inattendu");
}

// The list from its creation to its grid filled, as the main window opens it.
void OuvertureListeContacts(benchmark::State& state)
{
    int lignes = 0;
    for (auto _ : state) {
        auto* liste = new TFrmContactClient;
        liste->show();
        QApplication::processEvents();
        state.PauseTiming();
        // The list reads its rows by packets as the grid reaches them: all of them, untimed.
        lignes = liste->Module->TblContactCli.RecordCount();
        delete liste;
        state.ResumeTiming();
    }
    state.SetLabel("objectif < 200 ms");
    if (lignes != nombreClients * 2)
        state.SkipWithError("nombre de contacts listés inattendu");
}

void FiltreListeContacts(benchmark::State& state)
{
    auto* liste = new TFrmContactClient;
    liste->show();
    for (auto _ : state) {
        // A change of the box selects again, as each typed key does.
        liste->EdRechInter->setText(QStringLiteral("martin"));
        QApplication::processEvents();
        state.PauseTiming();
        liste->EdRechInter->clear();
        state.ResumeTiming();
    }
    liste->EdRechInter->setText(QStringLiteral("martin"));
    const int lignes = liste->Module->TblContactCli.RecordCount();
    delete liste;
    state.SetLabel("objectif < 200 ms");
    if (lignes != nombreClients / 100)
        state.SkipWithError("nombre de contacts trouvés inattendu");
}

BENCHMARK_CAPTURE(Export, google, TFormatContacts::Google)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, outlook, TFormatContacts::Outlook)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, vcard, TFormatContacts::VCard)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, vcard_par_contact, TFormatContacts::VCardParContact)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, ldif, TFormatContacts::LDIF)->Unit(benchmark::kMillisecond);
BENCHMARK(OuvertureListeContacts)->Unit(benchmark::kMillisecond);
BENCHMARK(FiltreListeContacts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    TBaseBench base;
    return LancerBenchmarksFenetres(argc, argv, [&] { return Remplir(base); });
}
