#include "FenetreTelechargement.h"

#include "FormatNombre.h"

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

} // namespace

QPushButton* BoutonTelechargement(const QString& Nom, const QString& Texte, QWidget* Parent)
{
    auto* bouton = new QPushButton(Texte, Parent);
    bouton->setObjectName(Nom);
    bouton->setAutoDefault(false);
    bouton->setMinimumSize(110, 32);
    return bouton;
}

TFenetreTelechargement::TFenetreTelechargement(const QString& Titre, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(Titre);
    LblTelechargement = new QLabel(QStringLiteral("Téléchargement du fichier en cours....."), this);
    LblTelechargement->setObjectName(QStringLiteral("LblTelechargement"));
    edtStatistic = new QLabel(this);
    edtStatistic->setObjectName(QStringLiteral("edtStatistic"));
    clProgressBar1 = new QProgressBar(this);
    clProgressBar1->setObjectName(QStringLiteral("clProgressBar1"));
    clProgressBar1->setRange(0, 100);
    clProgressBar1->setValue(0);
    BtnStop = BoutonTelechargement(QStringLiteral("BtnStop"), QStringLiteral("Arrêter"), this);
    BtnStop->setToolTip(QStringLiteral("Arrêter le téléchargement"));
    clDownLoader1 = new TTelechargeur(this);
    clDownLoader1->setObjectName(QStringLiteral("clDownLoader1"));
    clDownLoader1->UserAgent = QStringLiteral("Mozilla/4.0 (compatible; Clever Internet Suite)");

    Boutons = new QHBoxLayout;
    Boutons->addStretch();
    Boutons->addWidget(BtnStop);
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblTelechargement);
    page->addWidget(edtStatistic);
    page->addWidget(clProgressBar1);
    page->addLayout(Boutons);
    setMinimumWidth(760);

    connect(BtnStop, &QPushButton::clicked, this, &TFenetreTelechargement::BtnStopClick);
    connect(clDownLoader1, &TTelechargeur::Progression, this, &TFenetreTelechargement::clDownLoader1Progress);
    connect(clDownLoader1, &TTelechargeur::Termine, this, [this](TTelechargeur::TStatut Statut) { clDownLoader1Termine(Statut); });
}

void TFenetreTelechargement::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (demarre_)
        return;
    demarre_ = true;
    Abandon = false;
    Preparer();
    clDownLoader1->Demarrer();
}

void TFenetreTelechargement::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        BtnStopClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFenetreTelechargement::closeEvent(QCloseEvent* event)
{
    if (clDownLoader1->Occupe()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFenetreTelechargement::BtnStopClick()
{
    Abandon = true;
    clDownLoader1->Arreter();
    FixerResultat(QDialog::Rejected);
}

void TFenetreTelechargement::clDownLoader1Progress(qint64 Recus, qint64 Taille, double Vitesse, double Ecoule, double Restant)
{
    edtStatistic->setText(
        QStringLiteral("%1 de %2 Ko téléchargés, vitesse %3 Ko/sec, temps passé %4 sec., temps restant %5 sec")
            .arg(Nombre(double(Recus) / 1024), Nombre(double(Taille) / 1024), Nombre(Vitesse / 1024), Nombre(Ecoule), Nombre(Restant)));
    clProgressBar1->setValue(Taille > 0 ? int(Recus * 100 / Taille) : 0);
}

void TFenetreTelechargement::FixerResultat(int Resultat)
{
    if (!clDownLoader1->Occupe())
        done(Resultat);
}
