#include "FStyleMenu.h"

#include "FPrincipale.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UStdCom1.h"
#include "VclDeriv.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

TFrmStyleMenu::TFrmStyleMenu(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmStyleMenu"));
    setWindowTitle(QStringLiteral("Style du menu"));
    setFixedSize(417, 516);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    ListeStyle = new QListWidget(this);
    ListeStyle->setObjectName(QStringLiteral("ListeStyle"));
    ListeStyle->addItems(NomsStylesMenu());
    BtnValider = new QPushButton(QStringLiteral("Valider"), this);
    BtnValider->setObjectName(QStringLiteral("BtnValider"));
    BtnAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnValider);
    boutons->addWidget(BtnAnnuler);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(ListeStyle);
    disposition->addLayout(boutons);
    connect(BtnValider, &QPushButton::clicked, this, &TFrmStyleMenu::BtnValiderClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListeStyle, &QListWidget::itemActivated, this, &TFrmStyleMenu::BtnValiderClick);

    QrParamGene.SetSQL(QStringLiteral("Select * From param_gene_appli"));
    QrParamGene.WriteThrough(UpdParamGene, QStringLiteral("PARAM_GENE_APPLI"), {QStringLiteral("ID")});
}

void TFrmStyleMenu::showEvent(QShowEvent* event)
{
    CouleurBoutonSurvol(BtnValider, 1330408);
    CouleurBoutonSurvol(BtnAnnuler, 14737632);
    ListeStyle->setCurrentRow(ParamGeneraux ? ParamGeneraux->WMenuStyle() : 0);
    QDialog::showEvent(event);
}

void TFrmStyleMenu::BtnValiderClick()
{
    const int style = ListeStyle->currentRow();
    if (style < 0)
        return;
    if (FrmPrincipale)
        AppliquerStyleMenu(FrmPrincipale->menuBar(), style);
    if (ParamGeneraux)
        ParamGeneraux->SetMenuStyle(style);
    // A failure is shown and the dialog stays open: the look applies to this run only.
    try {
        QrParamGene.Close();
        QrParamGene.Open();
        QrParamGene.Edit();
        QrParamGene.FieldByName(QStringLiteral("MENU_STYLE")).SetAsInteger(style);
        QrParamGene.Post();
        if (!ValiderMisesAJour(*BasePrincipale(), {&QrParamGene}))
            return;
    } catch (const std::exception& e) {
        const QString texte = TexteErreurMiseAJour(e, QrParamGene, {QStringLiteral("ID")}, TCle::Automatique);
        MessageDlgErreur(texte.isEmpty() ? QString::fromUtf8(e.what()) : texte);
        return;
    }
    accept();
}
