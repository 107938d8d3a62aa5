// The refresh of the registered clients' account states when the main window shows.
#include "FPrincipale.h"

#include "FAttenteAICI.h"
#include "Horloge.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "OutilsRequetes.h"
#include "StatutClient.h"


#include <cmath>

namespace Complement {

namespace {
using donnees::Rouvrir;
} // namespace

// Asks the service for a token only once CLIENT_ID is filled in and the user has agreed, then
// follows the refresh through a callback.
void TFrmPrincipale::MajStatutsClients()
{
    TMdBaseFactDev& module = *MdBaseFactDev;
    xCompteurMajCompte = 0;
    const TJournalUrssaf journal(LogMajStatutClient, Maintenant());
    Rouvrir(module.QrServPers);
    if (module.QrServPers.FieldByName(QStringLiteral("CLIENT_ID")).AsString().trimmed().isEmpty())
        return;
    TQuery& clients = module.QrClientSAP;
    Rouvrir(clients);
    // Nobody to refresh: no token asked, nothing told.
    if (clients.IsEmpty() || !MessageDlgInfoAsk(QStringLiteral("Voulez-vous mettre à jour le statut des comptes de vos clients ? ")))
        return;
    const TServiceUrssaf service = ServiceUrssaf();
    const QString jeton = JetonEntreprise(service);
    // A failed token request comes back as text starting with "Erreur", not as an exception. Abort
    // then unwinds to the Executer in FormShow, which adds no second box.
    if (jeton.left(6) == QLatin1String("Erreur")) {
        MessageDlgErreur(jeton + QStringLiteral(" ERR-SAPMAJCPT-CLI Abandon de la mise à jour des comptes client"));
        Abort();
    }
    const TGrisement grisement(*this);
    {
        const int total = clients.RecordCount();
        const auto attente = std::make_unique<TFrmAttenteAICI>();
        attente->setAttribute(Qt::WA_DeleteOnClose, false);
        attente->Progress(100);
        attente->SetAvancement(0);
        attente->SetTotal(total);
        attente->repaint();
        ::MajStatutsClients(true, service, jeton, journal, [&attente](int Faits, int Total) {
            // Converted to a percentage, halves going to the even number under default rounding: 1
            // of 3 gives 33, and 1 of 8, or 12.5, gives 12.
            attente->StepProgress(int(std::nearbyint(Faits * 100.0 / Total)));
            attente->SetAvancement(Faits);
            attente->repaint();
        });
    }
    // Comes after the inner block, so the waiting window is gone while the main window is still
    // dimmed.
    ProposerResultatsStatuts(journal);
}

} // namespace Complement
