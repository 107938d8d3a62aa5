#pragma once
// The entry of one transfer "Virement": date, accounts and amount on creation only, the nature
// always.

#include "SaisieReference.h"
#include "VueVirement.h"

class QLineEdit;
class TDateSaisie;
class TSDBLookupComboBox;

class TFrmVirement : public TSaisieReference, public TVueVirement {
    Q_OBJECT
public:
    // On the current row of MdVirement, which the list has put in insert (Creation) or edit state.
    TFrmVirement(QWidget* AOwner, bool Creation);

    TDateSaisie* EdDateVirement;
    TSDBLookupComboBox* EdCptDeb;
    TSDBLookupComboBox* EdCptCred;
    QLineEdit* EdVirMontant;
    QLineEdit* EdVirNature;
    QPushButton* const BtnValider;

    QString TexteDateVirement() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void Enregistrer() override;

private:
    TSDBLookupComboBox* Compte(const char* Nom, const char* Champ, const QString& Bulle);
};
