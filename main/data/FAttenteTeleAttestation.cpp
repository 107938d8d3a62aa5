#include "FAttenteTeleAttestation.h"

#include "AppSettings.h"
#include "BoutonVerre.h"
#include "Messages.h"
#include "TransfertHTTP.h"
#include "UClasses.h"

#include <QDir>
#include <QPushButton>

namespace {

const QString NomAttestation = QStringLiteral("Brenvo_Attestation_individuelle_2021.pdf");

} // namespace

TFrmAttenteTeleAttestation::TFrmAttenteTeleAttestation(QWidget* parent)
    : TFenetreTelechargement(QStringLiteral("Téléchargement de l'attestation individuelle, veuillez patienter quelques instants..."), parent)
{
    setObjectName(QStringLiteral("FrmAttenteTeleAttestation"));
}

void TFrmAttenteTeleAttestation::Preparer()
{
    ColorerBouton(BtnStop, GrisRepos, GrisSurvol);
    QDir().mkpath(DossierDonnees());
    clDownLoader1->FichierLocal = CheminAttestation();
    clDownLoader1->Url = QString::fromUtf8(AdresseAttestation(AdresseSiteWeb(), NomAttestation));
    // A site that is down answers its own page with 200: only a PDF is the attestation.
    clDownLoader1->DebutAttendu = "%PDF-";
}

void TFrmAttenteTeleAttestation::clDownLoader1Termine(TTelechargeur::TStatut Statut)
{
    using TStatut = TTelechargeur::TStatut;
    if (Abandon) {
        MessageDlgInfo(QStringLiteral("Téléchargement abandonné"));
        FixerResultat(QDialog::Rejected);
        return;
    }
    switch (Statut) {
    case TStatut::Indetermine:
        MessageFin = QStringLiteral("Le téléchargement n'a pu aboutir, veuillez vérifier votre connexion internet ou contacter la Ombrix à ")
            + MailSupport();
        Abandon = true;
        break;
    case TStatut::Reussi:
        MessageFin = QStringLiteral("Téléchargement terminé avec succès");
        BtnStop->setEnabled(false);
        break;
    case TStatut::Echoue:
        MessageFin = QStringLiteral("Téléchargement en erreur - L'attestation individuelle n'est pas téléchargée");
        Abandon = true;
        break;
    case TStatut::AvecErreurs:
        MessageFin = QStringLiteral("Téléchargement terminé avec erreurs");
        Abandon = true;
        break;
    }
    FixerResultat(Abandon ? QDialog::Rejected : QDialog::Accepted);
}

QString CheminAttestation()
{
    return DossierDonnees() + NomAttestation;
}

bool TelechargerAttestationIndividuelle(bool& Resultat)
{
    TFrmAttenteTeleAttestation fenetre;
    Resultat = fenetre.exec() == QDialog::Accepted;
    if (!fenetre.MessageFin.isEmpty())
        MessageDlgInfo(fenetre.MessageFin);
    return Resultat;
}
