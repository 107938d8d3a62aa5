/*
 * Asks which kind of goods the company sells and hands the matching one-letter code to a stored
 * procedure when "Terminer" is pressed. The radio button's id links the two halves: the
 * constructor takes it from the label's position, and Terminer uses it as the index of the code.
 * For a mixed activity, Terminer then moves on to FrmParamComp3, where the articles are classified
 * one by one.
 */
#include "FParamComp2.h"

#include "FParamComp3.h"
#include "DeclarationModule.h"
#include "FSelection.h"
#include "MParamComp.h"
#include "UStdCom1Fiche.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmParamComp2::TFrmParamComp2(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmParamComp2"));
    setWindowTitle(QStringLiteral("Sélection du type de produits vendus"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(new QLabel(QStringLiteral("<b>Paramétrage complémentaire - Gestion des articles</b>"), this));
    auto* texte = new QLabel(QStringLiteral("Choisissez ce qui décrit votre fichier article : des prestations de services uniquement, uniquement des "
                                            "produits que vous fabriquez, uniquement des produits achetés puis revendus, ou à la fois des produits "
                                            "fabriqués et des produits revendus (activité mixte, vous préciserez alors chaque article)."),
        this);
    texte->setWordWrap(true);
    colonne->addWidget(texte);
    auto* cadre = new QGroupBox(QStringLiteral("Typologie de vos produits dans votre fichier article"), this);
    auto* v = new QVBoxLayout(cadre);
    RGTypeProduit = new QButtonGroup(cadre);
    RGTypeProduit->setObjectName(QStringLiteral("RGTypeProduit"));
    const QStringList choix{QStringLiteral("Prestations de services"), QStringLiteral("Ventes de produits finis uniquement (fabrication)"),
        QStringLiteral("Achat/Revente de produits uniquement"), QStringLiteral("Activité mixte ")};
    // The id is the rank in choix and must follow the order of types in Terminer: moving a label
    // without its code would save the wrong kind.
    for (int i = 0; i < choix.size(); ++i) {
        auto* r = new QRadioButton(choix[i], cadre);
        r->setObjectName(QStringLiteral("RGTypeProduit") + QString::number(i));
        RGTypeProduit->addButton(r, i);
        v->addWidget(r);
    }
    RGTypeProduit->button(1)->setChecked(true);
    colonne->addWidget(cadre);
    BtnSuivant = new QPushButton(QStringLiteral("Terminer"), this);
    BtnSuivant->setObjectName(QStringLiteral("BtnSuivant"));
    colonne->addWidget(BtnSuivant, 0, Qt::AlignRight);
    connect(BtnSuivant, &QPushButton::clicked, this, &TFrmParamComp2::Terminer);
}

void TFrmParamComp2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ColorerBouton(BtnSuivant, 14737632, 10921638);
}

void TFrmParamComp2::Terminer()
{
    // Indexed by the button id: "Achat/Revente de produits uniquement" is button 2 and gives "M".
    static const char* const types[] = {"S", "P", "M", "X"};
    const int choix = RGTypeProduit->checkedId();
    // checkedId gives -1 when no button is checked, which would read before the array.
    if (choix < 0)
        return;
    ExecuterProcedure(MdParamComp->SpMajArticles, {{"TYPE_BIENS", QLatin1String(types[choix])}});
    // Only button 3, code "X", needs the detail. The query is closed and reopened after the
    // procedure so that its rows are read afresh, and the list window is skipped when there are
    // none.
    if (choix == 3) {
        TSQuery& articles = MdParamComp->QrArticles;
        articles.Close();
        articles.Open();
        if (!articles.IsEmpty())
            CreerFicheSelect(FrmParamComp3);
    }
    close();
}
