#include "FSousFamille.h"

#include "BoutonVerre.h"
#include "FFamille.h"
#include "MFamille.h"
#include "MSousFamille.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "VclDerivControles.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

TFrmSousFamille::TFrmSousFamille(QWidget* parent)
    : TListeReference(QStringLiteral("FrmSousFamille"), QStringLiteral("Sous-Famille"), QStringLiteral("DbgExercice"),
        MdSousFamille = new TMdSousFamille,
        {{QStringLiteral("CODE_FAMILLE"), QStringLiteral("Famille")}, {QStringLiteral("CODE_SOUS_FAMILLE"), QStringLiteral("Sous-Famille")},
            {QStringLiteral("LIB_SOUS_FAM"), QStringLiteral("Libellé")}},
        parent)
{
}

void TFrmSousFamille::Creer()
{
    MdSousFamille->QrSousFamille.Append();
    TFrmAjoutModSousFamille(1, this).exec();
}

void TFrmSousFamille::Modifier()
{
    MdSousFamille->QrSousFamille.Edit();
    TFrmAjoutModSousFamille(0, this).exec();
}

void TFrmSousFamille::Supprimer()
{
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de la sous-famille "
                                             "sélectionnée dans le tableau ?")))
        return;
    MdSousFamille->QrSousFamille.Delete();
}

TFrmAjoutModSousFamille::TFrmAjoutModSousFamille(int Creation, QWidget* parent)
    : TFrmAjoutModSousFamille(Creation, QString(), parent)
{
}

TFrmAjoutModSousFamille::TFrmAjoutModSousFamille(int Creation, const QString& CodeFamille, QWidget* parent)
    : TSaisieReference(QStringLiteral("FrmAjoutModSousFamille"), QStringLiteral("Ajout / Modification sous-famille"), MdSousFamille,
        {QStringLiteral("CODE_FAMILLE"), QStringLiteral("CODE_SOUS_FAMILLE")}, Creation, parent)
{
    MdSousFamille->QrFamille.Close();
    MdSousFamille->QrFamille.Open();
    if (!CodeFamille.isEmpty() && MdSousFamille->QrSousFamille.State() == dsInsert)
        MdSousFamille->QrSousFamille.FieldByName(QStringLiteral("CODE_FAMILLE")).SetAsString(CodeFamille);
    EdCodeFamille = new TSDBLookupComboBox(this);
    EdCodeFamille->setObjectName(QStringLiteral("EdCodeFamille"));
    EdCodeFamille->setToolTip(QStringLiteral("Sélectionner la famille"));
    EdCodeFamille->SetListSource(&MdSousFamille->DsFamille);
    EdCodeFamille->SetKeyField(QStringLiteral("CODE_FAMILLE"));
    EdCodeFamille->SetListField(QStringLiteral("CODE_FAMILLE"));
    EdCodeFamille->SetDataSource(&MdSousFamille->DsSousFamille);
    EdCodeFamille->SetDataField(QStringLiteral("CODE_FAMILLE"));
    BtnAjoutUnite
        = BoutonVerre(this, QStringLiteral("BtnAjoutUnite"), QStringLiteral("+"), GrisRepos, GrisSurvol, QStringLiteral("Ajouter une famille"));
    BtnAjoutUnite->setMinimumSize(30, 30);
    connect(BtnAjoutUnite, &QPushButton::clicked, this, &TFrmAjoutModSousFamille::AjouterFamille);
    auto* famille = new QHBoxLayout;
    famille->addWidget(EdCodeFamille, 1);
    famille->addWidget(BtnAjoutUnite);
    Ligne(QStringLiteral("Code famille *"), famille);
    EdCodeSousFamille = static_cast<QLineEdit*>(Entree(
        new QLineEdit(this), QStringLiteral("EdCodeSousFamille"), QStringLiteral("Code sous-famille *"), QStringLiteral("CODE_SOUS_FAMILLE"), 7));
    EdLibSousFamille = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdLibSousFamille"), QStringLiteral("Libellé *"), QStringLiteral("LIB_SOUS_FAM"), 40));
}

void TFrmAjoutModSousFamille::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    EdCodeFamille->setEnabled(Creation == 1);
    EdCodeSousFamille->setEnabled(Creation == 1);
    BtnAjoutUnite->setEnabled(Creation == 1);
    if (Creation == 1)
        EdCodeFamille->setFocus(Qt::OtherFocusReason);
    else
        EdLibSousFamille->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModSousFamille::AjouterFamille()
{
    {
        TMdFamille familles(this);
        MdFamille = &familles;
        familles.Ouvrir();
        familles.QrFamille.Append();
        TFrmAjoutModFamille(1, this).exec();
    }
    MdSousFamille->QrFamille.Close();
    MdSousFamille->QrFamille.Open();
    EdCodeFamille->setFocus(Qt::OtherFocusReason);
}
