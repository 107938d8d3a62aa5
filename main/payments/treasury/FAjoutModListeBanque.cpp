/*
 * Binds a single upper-case field to the bank name of a row being inserted in MdListeBanque, which
 * must exist beforehand.
 */
#include "FAjoutModListeBanque.h"

#include "FListeBanque.h"
#include "MListeBanque.h"
#include "Majuscules.h"

#include <QLineEdit>

TFrmAjoutModListeBanque::TFrmAjoutModListeBanque(QWidget* parent)
    : TSaisieReference(
        QStringLiteral("FrmAjoutModListeBanque"), QStringLiteral("Ajout d'une banque"), MdListeBanque, {QStringLiteral("BANQUE")}, 1, parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // An open list has already appended the row in its Creer. Otherwise it is inserted here,
    // before the field is bound to it.
    if (!FrmListeBanque) {
        MdListeBanque->Ouvrir();
        MdListeBanque->TblListeBanque.Append();
    }
    EdCode = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdCode"), QStringLiteral("Banque *"), QStringLiteral("BANQUE"), 30,
        QStringLiteral("Saisir la banque que vous souhaitez ajouter.")));
    SaisieMajuscules(EdCode);
    FrmAjoutModListeBanque = this;
}

TFrmAjoutModListeBanque::~TFrmAjoutModListeBanque()
{
    if (FrmAjoutModListeBanque == this)
        FrmAjoutModListeBanque = nullptr;
}
