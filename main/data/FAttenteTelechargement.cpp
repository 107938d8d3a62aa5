#include "FAttenteTelechargement.h"

#include "FSelection.h"
#include "Messages.h"
#include "TransfertHTTP.h"
#include "UClasses.h"

#include <QHBoxLayout>
#include <QPushButton>

TFrmAttenteTelechargement::TFrmAttenteTelechargement(const QString& NomInstallateur, QWidget* parent)
    : TFenetreTelechargement(QStringLiteral("Téléchargement de la mise à jour en cours... veuillez patienter..."), parent)
    , nomInstallateur_(NomInstallateur)
{
    setObjectName(QStringLiteral("FrmAttenteTelechargement"));
    BtnInstaller = BoutonTelechargement(QStringLiteral("BtnInstaller"), QStringLiteral("Installer"), this);
    Boutons->addWidget(BtnInstaller);
    connect(BtnInstaller, &QPushButton::clicked, this, [this] { FixerResultat(QDialog::Accepted); });
}

void TFrmAttenteTelechargement::Preparer()
{
    CouleursBoutonsSelection(BtnInstaller, BtnStop);
    BtnInstaller->setEnabled(false);
    // A name the version file did not give leaves nothing to fetch: the downloader refuses it.
    if (!nomInstallateur_.isEmpty()) {
        clDownLoader1->FichierLocal = CheminInstallateur(nomInstallateur_);
        clDownLoader1->Url = AdresseInstallateur(nomInstallateur_);
    }
}

void TFrmAttenteTelechargement::clDownLoader1Termine(TTelechargeur::TStatut Statut)
{
    using TStatut = TTelechargeur::TStatut;
    if (Abandon) {
        MessageFin = QStringLiteral("Vous pourrez installer la mise à jour à la prochaine ouverture de l'application");
        MessageDlgInfo(QStringLiteral("Téléchargement abandonné"));
    } else {
        switch (Statut) {
        case TStatut::Indetermine:
            FinEnErreur(QStringLiteral("Le téléchargement n'a pu aboutir, veuillez vérifier votre connexion internet ou contacter la Ombrix à ")
                + MailSupport());
            break;
        case TStatut::Reussi:
            MessageFin = QStringLiteral("Téléchargement terminé avec succès - L'installation va démarrer automatiquement");
            BtnInstaller->setEnabled(true);
            BtnStop->setEnabled(false);
            break;
        case TStatut::Echoue:
            FinEnErreur(QStringLiteral("Téléchargement en erreur - La mise à jour ne sera pas installée"));
            break;
        case TStatut::AvecErreurs:
            FinEnErreur(QStringLiteral("Téléchargement terminé avec erreurs"));
            break;
        }
    }
    FixerResultat(Abandon ? QDialog::Rejected : QDialog::Accepted);
}

void TFrmAttenteTelechargement::FinEnErreur(const QString& Texte)
{
    MessageFin = Texte;
    Abandon = true;
    BtnInstaller->setEnabled(false);
    BtnInstaller->setText(QStringLiteral("Fermer"));
}

QString AdresseInstallateur(const QString& NomInstallateur)
{
    return QString::fromUtf8(AdresseTelechargement(NomInstallateur + QStringLiteral(".exe")));
}

bool TelechargerMiseAJour(bool& Resultat)
{
    Resultat = false;
    QString DateVersion;
    QString NomInstallateur;
    LireFichierVersion(DateVersion, NomInstallateur);
    TFrmAttenteTelechargement fenetre(NomInstallateur);
    Resultat = fenetre.exec() == QDialog::Accepted;
    MessageDlgInfo(fenetre.MessageFin);
    return Resultat;
}
