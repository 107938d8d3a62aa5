#pragma once
// The entry of one customer contact, as both contact windows show it: civility, name, function,
// e-mail, phones and the box of the documents sent by mail, all bound to the contact row that
// the opener put in insert or edit; "Enregistrer" posts it, "Annuler" (asked) and "Fermer" give
// an edited contact its values of the opening back and drop a new one.

#include "VueClient.h"

#include <QDialog>
#include <QVariant>

#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class TFieldBinder;
class TSQuery;

class TFicheContact : public QDialog, public TVueSaisieClient {
    Q_OBJECT
public:
    // Vue is the data module's slot for the open entry window, held while the window lives.
    TFicheContact(const QString& Nom, const QString& Titre, const QString& LibelleEnvoi, TSQuery& Contact, TVueSaisieClient*& Vue, QWidget* parent);
    ~TFicheContact() override;

    // 0 "Mle", 1 "Mme", 2 "M.".
    QButtonGroup* RgCivilite;
    QLineEdit *EdInterlocuteur, *EdFonction, *EdCliMail, *EdTelPref, *EdCliTel, *DBAdvEdit1, *EdPrefPort, *EdCliPort;
    QCheckBox* CbxEnvoiMail;
    QPushButton *BtnEnregistrer, *BtnAnnuler, *BtnFermer;

    void BtnEnregistrerClick();
    void BtnAnnulerClick();
    void BtnFermerClick();

    void MontrerControle(const QString& Page, const QString& Controle) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int Resultat) override;
    // The customer's rows above the contact's.
    QFormLayout* Lignes;
    TFieldBinder* Liaison;

private:
    // Writes back the values kept at the opening into an edited contact.
    void RestaurerValeurs();
    void Abandonner();

    TSQuery& contact_;
    TVueSaisieClient*& vue_;
    // A new contact whose write failed is held in the cache: leaving the window drops it too.
    bool nouveau_ = false;
    bool retenu_ = false;
    std::vector<std::pair<QString, QVariant>> lus_;
};
