#pragma once
// The application password prompt of both programs, shown by the start-up before the main window
// when the general parameters ask for it. Three tries; a wrong third one, "Fermer" or Escape end
// the program.
//
// The prompt knows nothing of digests nor of the settings tables: each program hands it the test
// of a typed password (its digest compared with PWD of PARAM_GENE_APPLI, read again for each try)
// and, if it likes, its own styling of the window.

#include "Programme.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// True when the typed text is the application's password.
using TVerifMotDePasse = std::function<bool(const QString& Saisie)>;
// Styles the prompt when it is shown: button colours, help bubbles.
using THabillage = std::function<void(QDialog& Fiche)>;

class TFrmLoginAE : public QDialog {
    Q_OBJECT
public:
    TFrmLoginAE(Programme Prog, TVerifMotDePasse MotDePasseAccepte, THabillage Habillage = {}, QWidget* parent = nullptr);

    QLineEdit* EdMdp;
    QPushButton* BtnEnregistrer;
    QPushButton* BtnAnnuler;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BtnEnregistrerClick();
    void Secouer();

    TVerifMotDePasse motDePasseAccepte_;
    THabillage habillage_;
    int Nb_Essai = 1;
};

// Shows the prompt modally and destroys it. True only when the password was accepted; on false
// the start-up creates no main window and ends the program.
bool Connexion(Programme Prog, const TVerifMotDePasse& MotDePasseAccepte, const THabillage& Habillage = {});
