#pragma once
// The entry of one contact, as every contact window shows it (customers' and suppliers'):
// civility, name, function, e-mail, phones and the box of the documents sent by mail, all bound
// to the contact row that the opener put in insert or edit; "Enregistrer" posts it, "Annuler"
// (asked), "Fermer" and Escape give an edited contact its values of the opening back and drop a
// new one.

#include "VueClient.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>

#include <array>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class TDataSet;
class TFieldBinder;

// What tells one kind of contact from another: its columns, the names of its controls and its box
// of the documents sent by mail.
struct TGenreContact {
    // Before CIVILITE, INTERLOCUTEUR, FONCTION, MAIL, PREF_TEL, TEL, FAX, PREF_PORT and PORT.
    QString Prefixe;
    // The edits of the name, function, e-mail, landline prefix and number, fax, mobile prefix and
    // number.
    std::array<const char*, 8> Edits;
    const char* CaseEnvoi;
    const char* ColonneEnvoi;
    QString LibelleEnvoi;
    // The columns that name the contact in a database error.
    QStringList Cles;
    // Whether the edits explain the French numbers in their hints.
    bool Bulles;
};

// The customers' contacts, as the customer card, the contacts list and a sales document enter them.
TGenreContact ContactClient(const QString& LibelleEnvoi);

class TFicheContact : public QDialog, public TVueSaisieClient {
    Q_OBJECT
public:
    // Vue is the data module's slot for the open entry window, held while the window lives.
    TFicheContact(const QString& Nom, const QString& Titre, const TGenreContact& Genre, TDataSet& Contact, TVueSaisieClient*& Vue, QWidget* parent);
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

    TDataSet& contact_;
    TVueSaisieClient*& vue_;
    const QString prefixe_;
    const QStringList cles_;
    // A new contact whose write failed is held in the cache: leaving the window drops it too.
    bool nouveau_ = false;
    bool retenu_ = false;
    std::vector<std::pair<QString, QVariant>> lus_;
};
