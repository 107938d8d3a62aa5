#pragma once
// The entry of one legal category, from the list or from the "+" of a customer or supplier card.

#include "SaisieReference.h"

class QLineEdit;
class QRadioButton;

class TFrmAjoutModCatJur : public TSaisieReference {
    Q_OBJECT
public:
    // Creation 1 enters a new category, 0 modifies the current row.
    TFrmAjoutModCatJur(QWidget* AOwner, int Creation);

    QLineEdit* EdCode;
    QLineEdit* EdLibelle;
    QRadioButton* RbOui;
    QRadioButton* RbNon;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ChoisirIndemnite(int CivPro);
};

// The "+" beside a legal-category box: a data module of its own, owned by the calling card, the
// entry of a new category, then the module freed. The caller reopens its own list of categories.
void AjouterCategorieJuridique(QWidget* Appelant);
