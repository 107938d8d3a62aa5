#pragma once
// The list of eco-participation codes "Eco-participation", with its search, and
// its entry window.

#include "ListeReference.h"
#include "SaisieReference.h"

class QLineEdit;

class TFrmEcoPart : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmEcoPart(QWidget* parent = nullptr);
    QLineEdit* EdRechEP;
    QLineEdit* EdRechLibelle;

    void Rechercher();

protected:
    void Ouvrir() override;
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;
};

class TFrmAjoutModEcoPart : public TSaisieReference {
    Q_OBJECT
public:
    explicit TFrmAjoutModEcoPart(QWidget* parent = nullptr);
    QLineEdit* EdCode;
    QLineEdit* EdLibelle;
    QLineEdit* EdMontant;

protected:
    void showEvent(QShowEvent* event) override;
};

// The list opened from the main window.
inline TFrmEcoPart* FrmEcoPart = nullptr;
