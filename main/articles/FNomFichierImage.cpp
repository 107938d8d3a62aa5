#include "FNomFichierImage.h"

#include "BoutonVerre.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TFrmNomFichierImage::TFrmNomFichierImage(QWidget* parent)
    : TDialogueCode(QStringLiteral("FrmNomFichierImage"), QStringLiteral("Saisir le nom du fichier de l'image article/prestation"),
        QStringLiteral("Saisir le <B> nom du fichier </B>"), QStringLiteral("EdNomFichier"), 7, parent)
{
    EdNomFichier = Saisie;
    BtnOui = BoutonVerre(this, QStringLiteral("BtnOui"), QStringLiteral("Valider"), RougeRepos, RougeSurvol, QStringLiteral("Valider votre saisie"));
    BtnNon = BoutonVerre(this, QStringLiteral("BtnNon"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre saisie"));
    connect(BtnOui, &QPushButton::clicked, this, &TFrmNomFichierImage::Valider);
    connect(BtnNon, &QPushButton::clicked, this, &QDialog::reject);
    auto* nom = new QHBoxLayout;
    nom->addWidget(EdNomFichier);
    nom->addWidget(new QLabel(QStringLiteral(".jpg"), this));
    Champs->addRow(nom);
    Boutons->addWidget(BtnOui);
    Boutons->addWidget(BtnNon);
}

void TFrmNomFichierImage::Valider()
{
    if (EdNomFichier->text().trimmed().isEmpty())
        return Refuser(QStringLiteral("Le nom du fichier est obligatoire"));
    accept();
}

bool SaisieNomFichierImage(QString& NomFichier)
{
    TFrmNomFichierImage dialogue;
    if (dialogue.exec() != QDialog::Accepted)
        return false;
    NomFichier = QFileInfo(dialogue.EdNomFichier->text().trimmed()).completeBaseName();
    return true;
}
