#pragma once
// The list of the postcodes and towns ("Codes postaux" of the main menu), searched by the
// beginning of a postcode and by any part of a town.

#include "ListeReference.h"

class QLineEdit;
class TMdCodePostaux;

class TFrmCodePostaux : public TFrmListeReference {
    Q_OBJECT
public:
    explicit TFrmCodePostaux(QWidget* parent = nullptr);
    ~TFrmCodePostaux() override;

    TMdCodePostaux* Module;
    QLineEdit* EdRechCP;
    QLineEdit* EdRechVille;

protected:
    void showEvent(QShowEvent* event) override;
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;

private:
    void Selectionner();
    // "Modifier" and "Supprimer" exactly when the list has rows.
    void MajBoutons();
};

inline TFrmCodePostaux* FrmCodePostaux = nullptr;
