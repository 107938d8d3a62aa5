#include "FUnite.h"

#include "MUnite.h"
#include "Messages.h"
#include "UClassesParam.h"

#include <QLineEdit>
#include <QScopeGuard>

TFrmUnite::TFrmUnite(QWidget* parent)
    : TListeReference(QStringLiteral("FrmUnite"), QStringLiteral("Unités"), QStringLiteral("DbgUnite"), MdUnite = new TMdUnite,
        {{QStringLiteral("CODE"), QStringLiteral("Unité")}, {QStringLiteral("LIBELLE"), QStringLiteral("Libellé")}}, parent)
{
}

void TFrmUnite::Creer()
{
    MdUnite->QrUnite.Append();
    TFrmAjoutModUnite(1, this).exec();
}

void TFrmUnite::Modifier()
{
    MdUnite->QrUnite.Edit();
    TFrmAjoutModUnite(0, this).exec();
}

void AjouterUnite(QWidget* Appelant)
{
    TMdUnite module;
    TMdUnite* const liste = MdUnite;
    MdUnite = &module;
    const auto retour = qScopeGuard([liste] { MdUnite = liste; });
    module.QrUnite.Open();
    module.QrUnite.Append();
    TFrmAjoutModUnite(1, Appelant).exec();
}

void TFrmUnite::Supprimer()
{
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de cette unité ?")))
        return;
    MdUnite->QrUnite.Delete();
}

TFrmAjoutModUnite::TFrmAjoutModUnite(int Creation, QWidget* parent)
    : TSaisieReference(
        QStringLiteral("FrmAjoutModUnite"), QStringLiteral("Ajout / Modification d'une unité"), MdUnite, {QStringLiteral("CODE")}, Creation, parent)
{
    EdCode = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdCode"), QStringLiteral("Code *"), QStringLiteral("CODE"), 7));
    EdLibelle = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdLibelle"), QStringLiteral("Libellé *"), QStringLiteral("LIBELLE"), 30));
}

void TFrmAjoutModUnite::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    EdCode->setEnabled(Creation == 1);
    (Creation == 1 ? EdCode : EdLibelle)->setFocus(Qt::OtherFocusReason);
}
