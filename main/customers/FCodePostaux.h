#pragma once
// The list of the postcodes and towns ("Codes postaux" of the main menu), searched by the
// beginning of a postcode and by any part of a town.

#include "ListeReference.h"

class QLineEdit;
class TMdCodePostaux;

class TFrmCodePostaux : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmCodePostaux(QWidget* parent = nullptr);
    ~TFrmCodePostaux() override;

    // The list's data module, as its own type.
    TMdCodePostaux* const Module;
    QLineEdit* EdRechCP;
    QLineEdit* EdRechVille;

protected:
    // The rows the search texts select.
    void Ouvrir() override;
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;
};

inline TFrmCodePostaux* FrmCodePostaux = nullptr;
