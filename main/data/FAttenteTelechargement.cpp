#include "FAttenteTelechargement.h"

#include "FSelection.h"
#include "FormatNombre.h"
#include "Messages.h"
#include "TransfertHTTP.h"
#include "UClasses.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Thousands grouped, two decimals.
QString Nombre(double Valeur)
{
    return FormatFloat(QStringLiteral("#,##0.00"), Valeur);
}

QPushButton* Bouton(const QString& Nom, const QString& Texte, QWidget* Parent)
{
    auto* bouton = new QPushButton(Texte, Parent);
    bouton->setObjectName(Nom);
    bouton->setAutoDefault(false);
    bouton->setMinimumSize(110, 32);
    return bouton;
}

} // namespace

TFrmAttenteTelechargement::TFrmAttenteTelechargement(const QString& NomInstallateur, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , nomInstallateur_(NomInstallateur)
{
    setObjectName(QStringLiteral("FrmAttenteTelechargement"));
    setWindowTitle(QStringLiteral("Téléchargement de la mise à jour en cours... veuillez patienter..."));

    LblTelechargement = new QLabel(QStringLiteral("Téléchargement du fichier en cours....."), this);
    LblTelechargement->setObjectName(QStringLiteral("LblTelechargement"));
    edtStatistic = new QLabel(this);
    edtStatistic->setObjectName(QStringLiteral("edtStatistic"));
    clProgressBar1 = new QProgressBar(this);
    clProgressBar1->setObjectName(QStringLiteral("clProgressBar1"));
    clProgressBar1->setRange(0, 100);
    clProgressBar1->setValue(0);
    BtnStop = Bouton(QStringLiteral("BtnStop"), QStringLiteral("Arrêter"), this);
    BtnStop->setToolTip(QStringLiteral("Arrêter le téléchargement"));
    BtnInstaller = Bouton(QStringLiteral("BtnInstaller"), QStringLiteral("Installer"), this);
    clDownLoader1 = new TTelechargeur(this);
    clDownLoader1->setObjectName(QStringLiteral("clDownLoader1"));
    clDownLoader1->UserAgent = QStringLiteral("Mozilla/4.0 (compatible; Clever Internet Suite)");

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnStop);
    boutons->addWidget(BtnInstaller);
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblTelechargement);
    page->addWidget(edtStatistic);
    page->addWidget(clProgressBar1);
    page->addLayout(boutons);
    setMinimumWidth(760);

    connect(BtnStop, &QPushButton::clicked, this, &TFrmAttenteTelechargement::BtnStopClick);
    connect(BtnInstaller, &QPushButton::clicked, this, [this] { FixerResultat(QDialog::Accepted); });
    connect(clDownLoader1, &TTelechargeur::Progression, this, &TFrmAttenteTelechargement::clDownLoader1Progress);
    connect(clDownLoader1, &TTelechargeur::Termine, this, &TFrmAttenteTelechargement::clDownLoader1Termine);
}

void TFrmAttenteTelechargement::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (demarre_)
        return;
    demarre_ = true;
    CouleursBoutonsSelection(BtnInstaller, BtnStop);
    BtnInstaller->setEnabled(false);
    Abandon = false;
    // A name the version file did not give leaves nothing to fetch: the downloader refuses it.
    if (!nomInstallateur_.isEmpty()) {
        clDownLoader1->FichierLocal = CheminInstallateur(nomInstallateur_);
        clDownLoader1->Url = AdresseInstallateur(nomInstallateur_);
    }
    clDownLoader1->Demarrer();
}

void TFrmAttenteTelechargement::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        BtnStopClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmAttenteTelechargement::closeEvent(QCloseEvent* event)
{
    if (clDownLoader1->Occupe()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFrmAttenteTelechargement::BtnStopClick()
{
    Abandon = true;
    clDownLoader1->Arreter();
    FixerResultat(QDialog::Rejected);
}

void TFrmAttenteTelechargement::clDownLoader1Progress(qint64 Recus, qint64 Taille, double Vitesse, double Ecoule, double Restant)
{
    edtStatistic->setText(
        QStringLiteral("%1 de %2 Ko téléchargés, vitesse %3 Ko/sec, temps passé %4 sec., temps restant %5 sec")
            .arg(Nombre(double(Recus) / 1024), Nombre(double(Taille) / 1024), Nombre(Vitesse / 1024), Nombre(Ecoule), Nombre(Restant)));
    clProgressBar1->setValue(Taille > 0 ? int(Recus * 100 / Taille) : 0);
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

void TFrmAttenteTelechargement::FixerResultat(int Resultat)
{
    if (!clDownLoader1->Occupe())
        done(Resultat);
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
