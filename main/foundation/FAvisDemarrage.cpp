#include "FAvisDemarrage.h"

#include "AppSettings.h"
#include "TailleEcran.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAvisDemarrage::TFrmAvisDemarrage(const QString& Titre, const QString& Texte, const QString& Drapeau, QWidget* parent)
    : QDialog(parent)
    , drapeau_(Drapeau)
{
    setWindowTitle(Titre);
    LblTexte = new QLabel(Texte, this);
    LblTexte->setObjectName(QStringLiteral("LblTexte"));
    LblTexte->setWordWrap(true);
    CbxAfficher = new QCheckBox(QStringLiteral("Ne plus afficher à l'ouverture de l'application"), this);
    CbxAfficher->setObjectName(QStringLiteral("CbxAfficher"));
    BtnFermer = new QPushButton(QStringLiteral("Fermer"), this);
    BtnFermer->setObjectName(QStringLiteral("BtnFermer"));
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(LblTexte);
    disposition->addWidget(CbxAfficher);
    disposition->addWidget(BtnFermer, 0, Qt::AlignRight);
    TaillerFenetre(*this, {560, 260});
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::accept);
    connect(CbxAfficher, &QCheckBox::clicked, this,
        [this](bool coche) { OuvrirRegistre()->setValue(QStringLiteral("product_installation/") + drapeau_, coche); });
}

void TFrmAvisDemarrage::showEvent(QShowEvent* event)
{
    CbxAfficher->setChecked(OuvrirRegistre()->value(QStringLiteral("product_installation/") + drapeau_, false).toBool());
    QDialog::showEvent(event);
}
