// A batch of 100 payment requests of one invoice each sent to a local HTTPS server answering as the
// URSSAF service, every answer read and stored, from the token to the batch's end.
#include "AppSettings.h"
#include "BaseBench.h"
#include "DbError.h"
#include "MBaseFactDevComplement.h"
#include "MDdePaiement.h"
#include "ProtectionSecret.h"
#include "ReponsesBench.h"
#include "ServeursHttp.h"

#include <QApplication>
#include <QFileInfo>
#include <QJsonArray>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The requests are numbered from 1 to this count, one invoice each: 100 of them give FA-2024-00001
// to FA-2024-00100.
const int nombreDemandes = Volume(100, 3);

// Builds the server's script: each key is a method and path, and its value a list holding one
// answer of status 200. The token route gives an access_token, and the request route an array with
// one accepted request for client U-1, the identifier Ouvrir stores for the customer.
QJsonObject Routes()
{
    const QJsonObject accepte{{QStringLiteral("idClient"), QStringLiteral("U-1")}, {QStringLiteral("idDemandePaiement"), QStringLiteral("DP-1")},
        {QStringLiteral("numFactureTiers"), QStringLiteral("FA-2099-99999")}, {QStringLiteral("statut"), QStringLiteral("20")}};
    return QJsonObject{{QStringLiteral("POST /api/oauth/v1/token"),
                           QJsonArray{QJsonObject{{QStringLiteral("statut"), 200}, {QStringLiteral("corps"), QJsonObject{{QStringLiteral("access_token"), "jeton"}}}}}},
        {QStringLiteral("POST /atp/v1/tiersPrestations/demandePaiement"),
            QJsonArray{QJsonObject{{QStringLiteral("statut"), 200}, {QStringLiteral("corps"), QJsonArray{accepte}}}}}};
}

// Members are destroyed in reverse order: module goes before complement, whose connection it was
// built on, and base goes last. Keep that order when adding a member.
struct Base {
    TBaseBench base;
    std::unique_ptr<Complement::TMdBaseFactDev> complement;
    std::unique_ptr<ServeurScripte> serveur;
    std::unique_ptr<TMdDdePaiement> module;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& db = base.Module().VaDovuzADO;
        db.ExecSQL(QStringLiteral("INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC) VALUES ('CL00001', 'DURAND Marie')"));
        db.ExecSQL(QStringLiteral("INSERT INTO CLI_SAP (CLI_CODE, ID_CLIENT_URSSAF, DATENAISSANCE, STATUT_DP, ACTIF, DATE_DP) "
                                  "VALUES ('CL00001', 'U-1', '1950-04-02', 'OK', 'T', '2024-01-02 14:30:00')"));
        // Emptied first, so that the row inserted next is the only one and its ID 1 cannot collide
        // with another.
        db.ExecSQL(QStringLiteral("DELETE FROM SERV_PERS"));
        db.ExecSQL(QStringLiteral("INSERT INTO SERV_PERS (ID, CLIENT_ID, CLIENT_SECRET) VALUES (1, 'client', '%1')").arg(ProtegerSecret(QStringLiteral("secret"))));
        // Requests unsent, of one invoice and two lines each.
        db.ExecSQL(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE N VARCHAR(15); BEGIN WHILE (:I <= %1) DO BEGIN "
            "N = 'FA-2024-' || LPAD(:I, 5, '0'); "
            "INSERT INTO SAP_DDE_PAIEMENT (ID, ORDER_ID, IDCLIENT, CLI_CODE, DATENAISSANCECLIENT, NUMFACTURECLIENT, DATEFACTURE, DATEDEBUTEMPLOI, "
            "DATEFINEMPLOI, MNTACOMPTE, MNTFACTURETTC, MNTFACTUREHT) VALUES (:I, 1, 'U-1', 'CL00001', '1950-04-02', :N, '2024-03-10', "
            "'2024-03-04', '2024-03-08', 0, 62.5, 62.5); "
            "INSERT INTO SAP_DDE_PAIEMENT_DETAIL_2 (ID, ORDER_ID, ORDER_ID_DETAIL, CODE_ACTIVITE, CODE_NATURE, QUANTITE, UNITE, MNTPRESTATIONTTC, "
            "MNTPRESTATIONHT, MNTPRESTATIONTVA, COMPLEMENT1, COMPLEMENT2) VALUES (:I, 1, 1, '100A00', '060', 2.5, 'hr', 52.5, 52.5, 0, 'Ménage', "
            "'DOZ123456789'); "
            "INSERT INTO SAP_DDE_PAIEMENT_DETAIL_2 (ID, ORDER_ID, ORDER_ID_DETAIL, CODE_ACTIVITE, CODE_NATURE, QUANTITE, UNITE, MNTPRESTATIONTTC, "
            "MNTPRESTATIONHT, MNTPRESTATIONTVA, COMPLEMENT1, COMPLEMENT2) VALUES (:I, 1, 2, '100A00', '060', 3, 'forfait', 10, 10, 0, 'Ménage', "
            "'DOZ123456789'); "
            "I = :I + 1; END END")
                       .arg(nombreDemandes));
        // The data folder is written to the settings before the add-on's module is created, so
        // that DataModuleCreate finds the bench's own database folder there.
        OuvrirRegistre()->setValue(QStringLiteral("Version/Data"), QFileInfo(db.Location).absolutePath());
        // A main program of its own name: one running elsewhere on the machine refuses nothing here.
        OuvrirRegistre()->setValue(QStringLiteral("Installation/ProgrammePrincipal"),
            QStringLiteral("Brenvo_Gestion_TVA_%1").arg(QCoreApplication::applicationPid()));
        complement = std::make_unique<Complement::TMdBaseFactDev>();
        complement->DataModuleCreate();
        Complement::MdBaseFactDev = complement.get();
        // The server has to exist before the next two settings are written, as its certificate and
        // address come from it. The payment module is built last, once both are in place.
        serveur = std::make_unique<ServeurScripte>(Routes());
        OuvrirRegistre()->setValue(QStringLiteral("Installation/CertificatsApi"), serveur->certificat());
        OuvrirRegistre()->setValue(QStringLiteral("Installation/ServiceUrssaf"), serveur->adresse());
        module = std::make_unique<TMdDdePaiement>(complement->VaDovuzADO);
        return true;
    }
};

// A benchmark function registered with BENCHMARK receives only its State, so it reaches the data
// through this pointer, which main sets before the run.
Base* donnees = nullptr;

// The answer names another invoice than the one sent, so that every request stays unsent and each
// iteration sends the whole batch again.
void LotDemandesPaiement(benchmark::State& state)
{
    // The handler is a local object, so it must be unregistered before the function returns. The
    // catch leaves the loop with break rather than return, so an interrupted batch also passes by
    // the reset below.
    TReponsesBench reponses;
    SetMessageHandler(&reponses);
    bool interrompu = false;
    for (auto _ : state) {
        try {
            donnees->module->TransmettreTout();
        } catch (const EAbort&) {
            // The batch's refusal was told: its text says why the run stops.
            interrompu = true;
            state.SkipWithError(("envoi interrompu : " + reponses.erreur.toStdString()).c_str());
            break;
        }
    }
    SetMessageHandler(nullptr);
    state.SetLabel("objectif < 10 s");
    // One token request a batch is taken off the requests received: 3 iterations of 100 give 303
    // received, less 3, so 300 expected. A token kept between batches would make the count fall
    // short. The server's list spans its whole life, so the equality supposes that this function
    // is entered once.
    const int envois = int(donnees->serveur->demandes().size()) - int(state.iterations());
    // The refusal's text was already given as the reason; the checks below are for batches that
    // ran to their end, a message told as an error coming before a wrong count.
    if (interrompu)
        return;
    if (!reponses.erreur.isEmpty())
        state.SkipWithError(reponses.erreur.toStdString().c_str());
    else if (envois != nombreDemandes * int(state.iterations()))
        state.SkipWithError(("demandes reçues par le service : " + std::to_string(envois)).c_str());
}

// The iteration count is fixed because the library would otherwise call the function several times
// with growing counts, and the requests of earlier calls would stay in the server's list.
BENCHMARK(LotDemandesPaiement)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(3));

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // base is declared after app, so its modules and server are destroyed while the application
    // object still exists.
    QApplication app(argc, argv);
    Base base;
    donnees = &base;
    return LancerBenchmarks(argc, argv, [&] { return base.Ouvrir(); });
}
