/*
 * Shows the rows of QrClientSAP, a query owned by the shared data module, in a read-only grid and
 * runs the update of their statuses. The module must therefore exist before the screen is built.
 * Relire reopens the query at each showing and after an update, finished or aborted. The update
 * needs a token first, then leaves the loop over the clients to MajStatutsClients, which reports
 * its progress through a callback.
 */
#include "FClientsAICI.h"

#include "DataSetModel.h"
#include "DbError.h"
#include "FAttenteAICI.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "StatutClient.h"

#include <QHeaderView>

#include <memory>

TFrmClientsAICI::TFrmClientsAICI(QWidget* parent)
    : TCadreComplement(QSize(887, 505), parent)
    , ActMettreAJour(AjouterAction(QStringLiteral("MettreAJour"), QStringLiteral("Mettre à jour"), QStringLiteral("icone-valider-black"), {}, true))
    , DbgListe(new TDBAdvGrid)
{
    setObjectName(QStringLiteral("FrmClientsAICI"));
    lblTitle->setText(QStringLiteral("Mes clients inscrits à l'avance immédiate"));
    SeparerGroupe();
    ActFermer = AjouterAction(QStringLiteral("Fermer"), QStringLiteral("FERMER"), QStringLiteral("icone-on-off-black"), {}, true);
    DbgListe->setObjectName(QStringLiteral("DbgListe"));
    DbgListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgListe->verticalHeader()->hide();
    auto* modele = new DataSetModel(&Complement::MdBaseFactDev->QrClientSAP, this);
    modele->SetColumns({QStringLiteral("CLI_CODE"), QStringLiteral("CLI_RAISOC"), QStringLiteral("CLI_VILLE"), QStringLiteral("STATUT_DP"),
                           QStringLiteral("DATE_DP"), QStringLiteral("STATUT_CODE_DP")},
        {QStringLiteral("Code"), QStringLiteral("Client"), QStringLiteral("Ville"), QStringLiteral("Statut"), QStringLiteral("Date d'activation"),
            QStringLiteral("Code statut")});
    DbgListe->setModel(modele);
    RemplirContenu(DbgListe);
    connect(ActMettreAJour, &QAction::triggered, this, [this] { ActMettreAJourExecute(); });
    connect(ActFermer, &QAction::triggered, this, &QDialog::close);
}

// The global is cleared only when it still names this screen, so destroying an older instance
// leaves a newer one reachable.
TFrmClientsAICI::~TFrmClientsAICI()
{
    if (FrmClientsAICI == this)
        FrmClientsAICI = nullptr;
}

void TFrmClientsAICI::showEvent(QShowEvent* event)
{
    TCadreComplement::showEvent(event);
    Relire();
}

void TFrmClientsAICI::Relire()
{
    TQuery& clients = Complement::MdBaseFactDev->QrClientSAP;
    // Closing first makes Open run the query again; the columns are sized afterwards, on the new
    // rows.
    clients.Close();
    clients.Open();
    DbgListe->resizeColumnsToContents();
}

void TFrmClientsAICI::ActMettreAJourExecute()
{
    // The counter lives outside this class and keeps its value between runs, so each run starts it
    // again from zero.
    xCompteurMajCompte = 0;
    const TJournalUrssaf journal(LogMajStatutClient);
    const TServiceUrssaf service = ServiceUrssaf();
    try {
        const QString jeton = JetonEntreprise(service);
        // A failed token request can come back as a text beginning with "Erreur" instead of an
        // exception, so both forms are handled.
        if (jeton.startsWith(QLatin1String("Erreur"))) {
            MessageDlgErreur(jeton + QStringLiteral(" ERR-SAPMAJCPT-CLI Abandon de la mise à jour des comptes client"));
            return;
        }
        // Owned by the try block, the waiting window is destroyed on normal exit and on EAbort
        // alike, before the list is read again.
        const auto attente = std::make_unique<TFrmAttenteAICI>(this);
        attente->Progress(100);
        MajStatutsClients(false, service, jeton, journal, [&attente](int Faits, int Total) {
            // The bar takes a percentage while the two counters take clients: 30 done of 120 gives
            // 25.
            attente->StepProgress(qRound(Faits * 100.0 / Total));
            attente->SetAvancement(Faits);
            attente->SetTotal(Total);
        });
    } catch (const EAbort&) {
        // The service's refusal was told: the run ends there.
        Relire();
        return;
    }
    Relire();
    ProposerResultatsStatuts(journal);
}
