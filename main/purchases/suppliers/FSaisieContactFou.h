#pragma once
// The contact window "Saisie contact fournisseur": the entry of the current contact of the supplier
// card, inserted or edited; the contact stays in the card's cache until the card is saved.

#include "VueClient.h"

#include <QDialog>
#include <QVariant>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class TFieldBinder;

class TFrmSaisieContactFou : public QDialog, public TVueSaisieClient {
    Q_OBJECT
public:
    explicit TFrmSaisieContactFou(QWidget* parent = nullptr);
    ~TFrmSaisieContactFou() override;

    // 0 "Mle", 1 "Mme", 2 "M.".
    QButtonGroup* RgCivilite;
    QLineEdit *EdInterlocuteur, *EdFonction, *EdMail, *EdPrefTel, *EdTel, *EdFax, *EdPrefPort, *EdPort;
    QCheckBox* CbxEnvoiBdc;
    QPushButton *BtnEnregistrer, *BtnAnnuler, *BtnFermer;

    void BtnEnregistrerClick();
    void BtnAnnulerClick();
    void BtnFermerClick();

    void MontrerControle(const QString& Page, const QString& Controle) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int Resultat) override;

private:
    // Puts back the values read when the window opened into an edited contact, and closes.
    void Abandonner();

    TFieldBinder* contact_;
    std::vector<std::pair<QString, QVariant>> lus_;
};

// The open contact window, if any.
inline TFrmSaisieContactFou* FrmSaisieContactFou = nullptr;
