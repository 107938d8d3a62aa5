/*
 * Enters one transfer between two accounts on the row the list has put in insert or edit state.
 * The accounts, amount and nature are bound to the module's fields, while the date travels by
 * hand: showEvent copies it into its control and the module reads it back through
 * TexteDateVirement when storing. Saving is left entirely to the module.
 */
#include "FVirement.h"

#include "FSelection.h"
#include "FieldBinder.h"
#include "MVirement.h"
#include "UClassesDates.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TFrmVirement::TFrmVirement(QWidget* AOwner, bool Creation)
    : TSaisieReference(QStringLiteral("FrmVirement"), QStringLiteral("Virement"), MdVirement,
        {QStringLiteral("ID_VIREMENT"), QStringLiteral("ID_EXERCICE")}, Creation ? 1 : 0, AOwner)
    , BtnValider(BtnEnregistrer)
{
    // Escape closes, as "Fermer" does.
    EchapAnnule = false;
    BtnValider->setObjectName(QStringLiteral("BtnValider"));
    // The accounts are opened before the two lookups that offer them are built.
    ExecuterCommande([] { MdVirement->OuvrirBanques(); }, MdVirement->QrBanque);

    // The module takes the date as typed when the transfer is stored.
    EdDateVirement = new TDateSaisie(ControleDate, this);
    EdDateVirement->setObjectName(QStringLiteral("EdDateVirement"));
    EdDateVirement->setMaxLength(10);
    EdDateVirement->setToolTip(QStringLiteral("Saisir la date du virement"));
    Ligne(QStringLiteral("Date *"), EdDateVirement);
    EdCptDeb = Compte("EdCptDeb", "RBA_NOM_DEB", QStringLiteral("Sélectionner le compte d'où part l'argent"));
    Ligne(QStringLiteral("Compte débiteur *"), EdCptDeb);
    EdCptCred = Compte("EdCptCred", "RBA_NOM_CRED", QStringLiteral("Sélectionner le compte où arrive l'argent"));
    Ligne(QStringLiteral("Compte créditeur *"), EdCptCred);

    EdVirMontant = new QLineEdit(this);
    EdVirMontant->setObjectName(QStringLiteral("EdVirMontant"));
    EdVirMontant->setToolTip(QStringLiteral("Saisir le montant du virement"));
    EdVirMontant->setAlignment(Qt::AlignRight);
    // The limit counts the separator and decimals too: 12345,67 just fits, whereas a whole amount
    // may use all eight digits. The pattern below accepts an empty text, so it does not make the
    // amount mandatory.
    EdVirMontant->setMaxLength(8);
    EdVirMontant->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}([.,][0-9]{0,2})?")), EdVirMontant));
    Binder->Bind(EdVirMontant, QStringLiteral("VIR_MONTANT"));
    auto* montant = new QHBoxLayout;
    montant->addWidget(EdVirMontant);
    montant->addWidget(new QLabel(QStringLiteral("€"), this));
    montant->addStretch();
    Ligne(QStringLiteral("Montant *"), montant);

    EdVirNature = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdVirNature"), QStringLiteral("Nature *"),
        QStringLiteral("VIR_NATURE"), 60, QStringLiteral("Saisir la nature du virement")));
}

TSDBLookupComboBox* TFrmVirement::Compte(const char* Nom, const char* Champ, const QString& Bulle)
{
    auto* compte = new TSDBLookupComboBox(this);
    compte->setObjectName(QLatin1String(Nom));
    compte->setToolTip(Bulle);
    compte->SetListSource(&MdVirement->DsBanque);
    // Key and displayed text are the same field, so the transfer receives the account's name
    // itself.
    compte->SetKeyField(QStringLiteral("RBA_NOM"));
    compte->SetListField(QStringLiteral("RBA_NOM"));
    compte->SetDataSource(&MdVirement->DsVirement);
    compte->SetDataField(QLatin1String(Champ));
    return compte;
}

QString TFrmVirement::TexteDateVirement() const
{
    return EdDateVirement->text();
}

void TFrmVirement::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    // The date has no binding, so it must be filled in from the row each time the form is shown.
    EdDateVirement->setText(MdVirement->TblVirement.FieldByName(QStringLiteral("DATE_VIR")).DisplayText());
    // Once stored, only the nature of a transfer changes.
    for (QWidget* fige : std::initializer_list<QWidget*>{EdDateVirement, EdCptDeb, EdCptCred, EdVirMontant})
        fige->setEnabled(Creation == 1);
    (Creation == 1 ? static_cast<QWidget*>(EdDateVirement) : EdVirNature)->setFocus(Qt::OtherFocusReason);
}

void TFrmVirement::Enregistrer()
{
    MdVirement->Enregistrer();
}
