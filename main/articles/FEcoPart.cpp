/*
 * Lists the eco-participation codes, narrows them by code and label, and opens the window that
 * creates or changes one. Both windows work on the table TblEcoPart of the shared module
 * MdEcoPart. The list puts that table in insert or edit state first, and the entry window deduces
 * its mode from this state.
 */
#include "FEcoPart.h"

#include "MEcoPart.h"
#include "Messages.h"
#include "UClassesParam.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

// The module is created and stored in the global MdEcoPart while the base class's arguments are
// evaluated, so it exists before the body runs.
TFrmEcoPart::TFrmEcoPart(QWidget* parent)
    : TListeReference(QStringLiteral("FrmEcoPart"), QStringLiteral("Eco-participation"), QStringLiteral("DbgEcoPart"), MdEcoPart = new TMdEcoPart,
        {{QStringLiteral("CODE"), QStringLiteral("Code")}, {QStringLiteral("LIBELLE"), QStringLiteral("Libellé")},
            {QStringLiteral("MONTANT"), QStringLiteral("Montant")}},
        parent)
{
    EdRechEP = new QLineEdit(this);
    EdRechEP->setObjectName(QStringLiteral("EdRechEP"));
    EdRechEP->setMaxLength(7);
    EdRechEP->setToolTip(QStringLiteral("Saisir le code ou une partie du code éco-particpation recherché"));
    EdRechLibelle = new QLineEdit(this);
    EdRechLibelle->setObjectName(QStringLiteral("EdRechLibelle"));
    EdRechLibelle->setMaxLength(60);
    EdRechLibelle->setToolTip(QStringLiteral("Saisir le libellé ou une partie de celui-ci recherché"));
    auto* recherche = new QFormLayout;
    recherche->addRow(QStringLiteral("Code"), EdRechEP);
    recherche->addRow(QStringLiteral("Libellé"), EdRechLibelle);
    Entete->addLayout(recherche);
    // The search follows the typing: each change of either text reruns it with both criteria.
    for (QLineEdit* edit : {EdRechEP, EdRechLibelle})
        connect(edit, &QLineEdit::textChanged, this, &TFrmEcoPart::Rechercher);
}

void TFrmEcoPart::Ouvrir()
{
    MdEcoPart->Rechercher(EdRechEP->text(), EdRechLibelle->text());
}

void TFrmEcoPart::Rechercher()
{
    Relire();
}

void TFrmEcoPart::Creer()
{
    // Append must precede the window, whose constructor takes the dsInsert state as creation (1)
    // and any other state as modification (0).
    MdEcoPart->TblEcoPart.Append();
    TFrmAjoutModEcoPart(this).exec();
}

void TFrmEcoPart::Modifier()
{
    // The exact code "AUCUN" is turned away before Edit, so the table is not left in edit state.
    if (MdEcoPart->TblEcoPart.FieldByName(QStringLiteral("CODE")).AsString() == QStringLiteral("AUCUN")) {
        MessageDlgErreur(QStringLiteral("Vous ne pouvez pas modifier ce code"));
        return;
    }
    MdEcoPart->TblEcoPart.Edit();
    TFrmAjoutModEcoPart(this).exec();
}

void TFrmEcoPart::Supprimer()
{
    // Without ParamGeneraux, or with its confirmation option off, the deletion goes ahead unasked.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de ce code d'éco-participation ?")))
        return;
    MdEcoPart->TblEcoPart.Delete();
}

TFrmAjoutModEcoPart::TFrmAjoutModEcoPart(QWidget* parent)
    : TSaisieReference(QStringLiteral("FrmAjoutModEcoPart"), QStringLiteral("Eco-Participation"), MdEcoPart, {QStringLiteral("CODE")},
        MdEcoPart->TblEcoPart.State() == dsInsert ? 1 : 0, parent)
{
    EdCode = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdCode"), QStringLiteral("Code éco-part.*"), QStringLiteral("CODE"),
        10, QStringLiteral("Saisir le code éco-particpation")));
    EdLibelle = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdLibelle"), QStringLiteral("Libellé *"),
        QStringLiteral("LIBELLE"), 30, QStringLiteral("Saisir le libellé du code éco-participation")));
    EdMontant = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdMontant"), QStringLiteral("Montant *"),
        QStringLiteral("MONTANT"), 8, QStringLiteral("Saisir le montant de l'éco-participation")));
    EdMontant->setAlignment(Qt::AlignRight);
}

void TFrmAjoutModEcoPart::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    // In creation the three boxes are open. In modification the code is locked, and a reserved
    // code locks the label and the amount as well.
    const bool reserve = TMdEcoPart::CodeReserve(MdEcoPart->TblEcoPart.FieldByName(QStringLiteral("CODE")).AsString());
    EdCode->setEnabled(Creation == 1);
    EdLibelle->setEnabled(Creation == 1 || !reserve);
    EdMontant->setEnabled(Creation == 1 || !reserve);
}
