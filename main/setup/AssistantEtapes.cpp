#include "AssistantEtapes.h"

#include "AnnulationSaisie.h"
#include "Controles.h"
#include "DataSet.h"
#include "Messages.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UStdCom1.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TAssistantEtapes::TAssistantEtapes(const QString& Nom, TDataSet& Donnees, QWidget* parent)
    : QDialog(parent)
    , donnees_(Donnees)
{
    setObjectName(Nom);
    Etapes = new QStackedWidget(this);
    Etapes->setObjectName(QStringLiteral("Etapes"));
    BtnPrec = new QPushButton(QStringLiteral("Etape Précédente"), this);
    BtnPrec->setObjectName(QStringLiteral("BtnPrec"));
    BtnAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    BtnSuivant = new QPushButton(QStringLiteral("Etape     Suivante"), this);
    BtnSuivant->setObjectName(QStringLiteral("BtnSuivant"));
    for (QPushButton* b : {BtnPrec, BtnAnnuler, BtnSuivant})
        b->setAutoDefault(false);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TAssistantEtapes::Annuler);
}

void TAssistantEtapes::Disposer()
{
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(BtnPrec);
    boutons->addStretch();
    boutons->addWidget(BtnAnnuler);
    boutons->addWidget(BtnSuivant);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(Etapes);
    colonne->addLayout(boutons);
    DefilerCorps(*this);
}

void TAssistantEtapes::Finir()
{
    donnees_.Post();
    termine_ = true;
    accept();
}

void TAssistantEtapes::Annuler()
{
    if (!AnnulationConfirmee())
        return;
    Abandonner();
    QDialog::reject();
}

void TAssistantEtapes::Abandonner()
{
    if (!termine_)
        ::Annuler({&donnees_});
    termine_ = true;
}

bool TAssistantEtapes::SortieDeChamp(QObject* Objet, QEvent* Event, QObject* Champ) const
{
    return Objet == Champ && isVisible() && ::SortieDeChamp(*Event);
}

void TAssistantEtapes::reject()
{
    Abandonner();
    QDialog::reject();
}

void TAssistantEtapes::closeEvent(QCloseEvent* event)
{
    Abandonner();
    QDialog::closeEvent(event);
}
