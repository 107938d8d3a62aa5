/*
 * Lets the user change the two names of an account while the rest of the row is only displayed.
 * Labels and edits alike are bound to the row of MdPlanComptable, which the list puts in edit
 * before opening the window.
 */
#include "FAjoutModPlanComptable.h"

#include "FieldBinder.h"
#include "MPlanComptable.h"

#include <QLabel>
#include <QLineEdit>

TFrmAjoutModPlanComptable::TFrmAjoutModPlanComptable(int Creation, QWidget* parent)
    : TSaisieReference(QStringLiteral("FrmAjoutModPlanComptable"), QStringLiteral("Modification Plan Comptable"), MdPlanComptable,
        {QStringLiteral("NUMERO")}, Creation, parent)
{
    // Escape closes, as "Fermer" does.
    EchapAnnule = false;
    // A field shown through this helper cannot be changed here, since a label takes no input. The
    // caption is decoded as UTF-8 for its accents, as in "Type détaillé"; object and field names
    // are plain ASCII.
    const auto lecture = [this](const char* nom, const char* libelle, const char* champ) {
        auto* texte = new QLabel(this);
        texte->setObjectName(QString::fromLatin1(nom));
        Binder->Bind(texte, QString::fromLatin1(champ));
        Ligne(QString::fromUtf8(libelle), texte);
        return texte;
    };
    LblNumero = lecture("LblNumero", "Compte", "NUMERO");
    EdNom = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdNom"), QStringLiteral("Libellé"), QStringLiteral("NOM"), 100));
    EdNomAfficher = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdNomAfficher"), QStringLiteral("Libellé à afficher"), QStringLiteral("NOM_A_AFFICHER"), 100));
    LblLieuOperation = lecture("LblLieuOperation", "Lieu de l'opération", "LIEU_OPERATION");
    LblTypeCompte = lecture("LblTypeCompte", "Type", "TYPE_COMPTE");
    LblTypeCompteDetaille = lecture("LblTypeCompteDetaille", "Type détaillé", "TYPE_COMPTE_DETAILLE");
    LblCodeJournaux = lecture("LblCodeJournaux", "Code journal", "CODE_JOURNAUX");
    LblTauxTva = lecture("LblTauxTva", "Taux de TVA", "TAUX_TVA");
    LblSolde = lecture("LblSolde", "Solde", "SOLDE_VARN");
    FrmAjoutModPlanComptable = this;
}

TFrmAjoutModPlanComptable::~TFrmAjoutModPlanComptable()
{
    // Cleared only when the pointer still names this window, in case a later one replaced it.
    if (FrmAjoutModPlanComptable == this)
        FrmAjoutModPlanComptable = nullptr;
}

void TFrmAjoutModPlanComptable::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    // Set after the base has handled the event, so that this choice of focus comes last.
    EdNom->setFocus(Qt::OtherFocusReason);
}
